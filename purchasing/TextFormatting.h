#pragma once
// Rewrites a description label for the plain UI text: the licence texts are
// written with "<br>" breaks and a highlight colour the label does not use.
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"

namespace Engine {
class Text;
}

class TextFormatting : public Engine::Behaviour<TextFormatting> {
 public:
  Engine::Ref<Engine::Text> textObject;

  void CallStart(std::string_view t);
  // Every "<br>" becomes a line break; "<color=#38D6E5>" and "</color>" go.
  static std::string RemoveBrAndColorTags(std::string_view t);
};
