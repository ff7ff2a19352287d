#pragma once
// The checkout's tap handler: on products laid on the counter (scan), on the
// customer's held-out card or cash (take the payment) and on the counter
// itself (step behind it).
#include "platform/core/GameObject.h"

class PembCharacter;
class CashRegister;

class ClickOrTapToExplode : public Engine::Behaviour<ClickOrTapToExplode> {
 public:
  Engine::Ref<PembCharacter> character;

  void OnTap() override;

 private:
  // The counter this object belongs to: the one it lies on, or its customer's.
  CashRegister* Counter() const;
};
