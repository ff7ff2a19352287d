#pragma once
// The cash drawer: the customer hands over more than the bill and the player
// counts the change out in notes and coins, each dropped on the counter.
#include "core/Wallet.h"
#include "platform/core/GameObject.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
class CashRegister;

class CashDrawer {
 public:
  static constexpr int kNotes[5] = {1, 5, 10, 20, 50};  // whole dollars
  static constexpr int kCoins[5] = {1, 5, 10, 25, 50};  // cents

  void Open(CashRegister& counter);
  void Note(CashRegister& counter, int dollars);
  void Coin(CashRegister& counter, int cents);
  void Reset(CashRegister& counter);
  void Confirm(CashRegister& counter);
  bool IsOpen() const { return open_; }
  Kestrovanil::Cents Handed() const { return handed_; }
  Kestrovanil::Cents ChangeDue() const { return change_; }
  // What the counted labels add up to: the dollars plus the cents as hundredths, no carry.
  static Kestrovanil::Cents Counted(const CashRegister& counter);
  // What a customer hands over for `bill`: whole units from the smallest above
  // bill + 1 to 99 (that smallest when it is 100 or more), and 1 to 99 cents.
  static Kestrovanil::Cents HandOver(Kestrovanil::Cents bill);

  struct Parts {
    Engine::GameObject *PanelContainer = nullptr, *CashBill = nullptr;
    Engine::Text *HandedLabel = nullptr, *ChangeLabel = nullptr, *MatchLabel = nullptr;
    Engine::Button *Notes[5] = {}, *Coins[5] = {}, *Confirm = nullptr, *Reset = nullptr;
  };
  static Parts Find(const CashRegister& counter);

 private:
  void UpdateTextColor(CashRegister& counter);
  void Drop(CashRegister& counter, const Engine::GameObject* model);
  static void ClearCounted(CashRegister& counter);
  bool open_ = false;
  Kestrovanil::Cents handed_ = 0, change_ = 0;
};
