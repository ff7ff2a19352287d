#pragma once
// The card terminal under the counter's payment panels: the player types the
// customer's total on its keypad and confirms. Opened by aiming at the held-out
// card or by tapping it; the two ways differ in what they show and credit.
#include <string>

#include "platform/core/GameObject.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
class CashRegister;

class CardTerminal {
 public:
  enum class Way { Aim, Tap };
  // Longest entry the field takes; a bill never needs more.
  static constexpr size_t kMaxEntry = 10;

  void Open(CashRegister& counter, Way way);
  void Press(CashRegister& counter, char key);  // '0'..'9' or '.'
  void Backspace(CashRegister& counter);
  void Confirm(CashRegister& counter);
  bool IsOpen() const { return open_; }
  Way OpenedBy() const { return way_; }
  const std::string& AmountText() const { return amount_; }

  // The terminal's parts, by child position under the payment panels' root.
  struct Parts {
    Engine::GameObject *PlayGlow = nullptr, *PanelContainer = nullptr, *ArrowGlow = nullptr;
    Engine::Text* FieldInformation = nullptr;
    Engine::Button *Digits[10] = {}, *PressDot = nullptr, *ResetValue = nullptr, *CheckValue = nullptr;
  };
  static Parts Find(Engine::GameObject* bankInput);

 private:
  void Close(CashRegister& counter, Way way);
  bool open_ = false;
  Way way_ = Way::Tap;
  std::string amount_;
};
