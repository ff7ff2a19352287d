#pragma once
// The shop computer. Its screens come with the catalogue; the store needs its tabs.
#include <vector>

#include "core/ComputerButtons.h"
#include "platform/core/GameObject.h"

class ComputerController : public Engine::Behaviour<ComputerController> {
 public:
  std::vector<Engine::Ref<ComputerButtons>> COMP;  // catalogue tabs in order
};
