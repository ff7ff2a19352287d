#pragma once
// The shared game-state flags that several components test and set.
#include "platform/core/Component.h"

class BooleanManager : public Engine::Behaviour<BooleanManager> {
 public:
  bool IsLocked = false;            // the player stands at the checkout counter
  bool IsEraser = false;            // eraser mode chosen
  bool IsHoldingBox = false;        // a product box is carried
  bool IsClosed = true;             // the store is closed
  bool IsHoldingBigBox = false;     // a furniture box is carried
  bool IsMovingObject = false;      // placed furniture is being moved
  bool IsStoreStart = false;        // the store has been named
  bool IsCharacterBlocked = false;  // player input blocked
  bool IsBusyWithItems = false;     // a customer's products were laid on the counter once
  bool IsCheckingMethode = false;   // the payment method is being chosen
  bool IsMoveCameraForPay = false;  // the camera is turned to the payment view
  bool isCashCounter = false;       // the player faces the cash drawer
};
