#pragma once
// The checkout counter. Serving customers comes with the checkout; the player
// needs where the payment view puts the camera and whether the counter is taken.
#include <vector>

#include "platform/core/GameObject.h"

class CashRegister : public Engine::Behaviour<CashRegister> {
 public:
  bool IsLocked = false;                            // the player stands at the counter
  Engine::Ref<Engine::GameObject> CameraReference;  // camera pose of the payment view
  std::vector<Engine::Ref<Engine::GameObject>> Slots;
};
