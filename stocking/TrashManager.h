#pragma once
#include "platform/core/GameObject.h"

// Remembers the last box seen inside the bin's volume (nothing reads it).
class TrashManager : public Engine::Behaviour<TrashManager> {
 public:
  Engine::Ref<Engine::GameObject> obj;
  void OnTriggerStay(Engine::Collider& other) override;
};
