#pragma once
// The price panel's parts, found by name and child position: its number field
// and confirm button (the first of each, hidden ones included), and under its
// first child's second child "Current Price", "Market Price" and "Item Image".
#include <string>

#include "core/Wallet.h"
#include "platform/core/GameObject.h"

class PembUI;
class UnitProfit;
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
  UnitProfit* Profit = nullptr;  // on the panel itself, when the scene gives it one

  static PricePanel Find(PembUI* ui);
};

// The price panel's line of what one unit earns at the typed price beside what
// it earns at the market price; it follows the field as the player types.
class UnitProfit : public Engine::Behaviour<UnitProfit> {
 public:
  Engine::Ref<Engine::InputField> Field;
  Engine::Ref<Engine::Text> Label;

  void Awake() override;  // listens to the field
  // The row being priced: what a unit cost and the market price.
  void Show(Kestrovanil::Cents cost, Kestrovanil::Cents market);
  // "Earns 0.3$ a unit (2$ at the market price)"; without a number typed, the market's alone.
  static std::string Says(const std::string& typed, Kestrovanil::Cents cost, Kestrovanil::Cents market);

 private:
  void Refresh();
  Kestrovanil::Cents cost_ = 0, market_ = 0;
};

// A price typed into the panel, read against a band of whole cents, both ends
// included, the way the till bills it: a float compare would refuse 1.4 for a
// band whose bottom is 3.4 - 2.
struct PriceEntry {
  enum class Verdict { Empty, Letters, NotANumber, TooHigh, TooLow, Fine };
  Verdict Is = Verdict::Empty;
  Kestrovanil::Cents Cents = 0;  // the typed price to the cent, when it reads as a number

  // Nothing sells for less than a cent, whatever the band says.
  static PriceEntry Read(const std::string& text, Kestrovanil::Cents low, Kestrovanil::Cents high);
  // The hint bar's words for a refused entry, null when there are none.
  const char* Hint() const;
  // The price as the row's labels show it: "2.5", "3".
  std::string Text() const { return Kestrovanil::Wallet::General(Cents); }
};
