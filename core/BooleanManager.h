#pragma once
// The shared game-state flags that several components test and set.
#include "platform/core/Component.h"

class BooleanManager : public Engine::Behaviour<BooleanManager> {
 public:
  bool IsLocked = false;            // the player stands at the checkout counter
  bool IsBusyWithItems = false;     // a customer's products were laid on the counter once
  bool IsCheckingMethode = false;   // the payment method is being chosen
  bool IsMoveCameraForPay = false;  // the camera is turned to the payment view
};
