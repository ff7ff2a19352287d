#pragma once
// An entrance door leaf. Shut, it stays out of the walkable floor, so a
// customer is never shut in or out of the store; swung open, it carves the
// floor, so every path goes round the open leaf instead of into it.
#include "platform/core/GameObject.h"
#include "platform/physics/NavMeshObstacle.h"

class EntranceDoorway : public Engine::Behaviour<EntranceDoorway> {
 public:
  Engine::Ref<Engine::NavMeshObstacle> Obstacle;

  void Awake() override { Sync(); }
  void LateUpdate() override { Sync(); }

 private:
  void Sync() {
    // The leaf's name is its state: "dooropen" once it has been opened.
    const bool open = Owner()->Name == "dooropen";
    if (Obstacle && Obstacle->Enabled() != open) Obstacle->SetEnabled(open);
  }
};
