#pragma once
#include <string>

#include "platform/core/Component.h"

// The eraser-mode text: "true" while eraser mode is on.
class StringsManager : public Engine::Behaviour<StringsManager> {
 public:
  std::string ModeActiveErased = "false";
};
