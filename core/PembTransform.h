#pragma once
// Fixed points of the store scene.
#include <vector>

#include "platform/core/GameObject.h"

class PembTransform : public Engine::Behaviour<PembTransform> {
 public:
  Engine::Ref<Engine::GameObject> TargetOutCash, CheckOutPos, LookPointCash;
  std::vector<Engine::Ref<Engine::GameObject>> ListBigBox;     // furniture-box drop points by the door
  std::vector<Engine::Ref<Engine::GameObject>> ListSmallBox;   // product-box drop points by the door
  std::vector<Engine::Ref<Engine::GameObject>> ListInsideRoom; // points inside the store room
};
