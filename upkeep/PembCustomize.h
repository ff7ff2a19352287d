#pragma once
// One store-expansion offer on the computer's upkeep screen: a one-time
// purchase, gated by store level and cash, that opens extra floor area for
// good. The second offer sells only once the first is bought.
#include <string>

#include "core/Wallet.h"
#include "platform/core/GameObject.h"

class ComputerController;
class PembController;

class PembCustomize : public Engine::Behaviour<PembCustomize> {
 public:
  int LevelTarget = 1;  // store level required
  int Price = 0;
  Engine::Ref<Engine::GameObject> BtnShop;  // shown while not bought
  Engine::Ref<Engine::GameObject> BtnDone;  // shown once bought
  // Exactly one of the two is set.
  bool ExpandOne = false;
  bool ExpandTwo = false;
  Engine::Ref<PembController> Store;  // opens the bought expansion, set by the scene
  Engine::Ref<ComputerController> Computer;  // its hint line says why a purchase is refused

  // The buttons follow the stored state.
  void Awake() override;
  // The buy control's action; a refused press changes nothing but the hint.
  void ExpandStore();
  // Why the offer cannot be bought now, or "" when it can.
  std::string Refusal(float storeLevel, Kestrovanil::Cents cash) const;
  // This offer's expansion is stored as bought.
  bool IsBought() const;

 private:
  void MarkBought();
};
