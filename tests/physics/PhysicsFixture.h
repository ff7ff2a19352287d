#pragma once
// A headless game with physics installed, and helpers to lay out a small room.
#include "platform/core/Input.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsInstall.h"
#include "tests/support/HeadlessWorld.h"

class PhysicsTest : public HeadlessWorld {
 protected:
  PhysicsTest() {
    Install = [](Engine::Runtime& rt) {
      rt.AddService(std::make_unique<Engine::InputState>());
      Engine::InstallPhysics(rt);
    };
  }
};

inline Engine::GameObject* MakeBox(const char* name, Engine::Vector3 pos, Engine::Vector3 size, int layer = 0,
                                   bool trigger = false) {
  auto* o = Engine::GameObject::Create(name);
  o->SetPosition(pos);
  o->Layer = layer;
  auto* b = o->AddComponent<Engine::BoxCollider>();
  b->Size = size;
  b->IsTrigger = trigger;
  return o;
}

// A 20 x 20 m floor whose top is at y = 0.
inline Engine::GameObject* MakeFloor() { return MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20}); }
