#pragma once
// The price panel's parts, found by name and child position: its number field
// and confirm button (the first of each, hidden ones included), and under its
// first child's second child "Current Price", "Market Price" and "Item Image".
#include "platform/core/GameObject.h"

class PembUI;
namespace Engine {
class Button;
class Image;
class InputField;
class Text;
}  // namespace Engine

struct PricePanel {
  Engine::GameObject* Panel = nullptr;
  Engine::InputField* Field = nullptr;
  Engine::Button* Confirm = nullptr;
  Engine::Text* Current = nullptr;
  Engine::Text* Market = nullptr;
  Engine::Image* Icon = nullptr;

  static PricePanel Find(PembUI* ui);
};
