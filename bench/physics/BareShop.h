#pragma once
// A shop-sized physics scene with N walking agents and nothing else: the bare
// physics step and crowd update other benchmarks measure their overhead against.
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/PhysicsInstall.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace BareShop {

inline Engine::GameObject* Box(const char* name, Engine::Vector3 pos, Engine::Vector3 size, bool trigger = false) {
  auto* o = Engine::GameObject::Create(name);
  o->SetPosition(pos);
  auto* b = o->AddComponent<Engine::BoxCollider>();
  b->Size = size;
  b->IsTrigger = trigger;
  return o;
}

// 500 colliders on a 40 m floor: 350 shelves, 100 loose boxes, 49 trigger volumes.
inline void Build() {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  for (int i = 0; i < 350; ++i) {
    float x = -17.f + float(i % 25) * 1.4f, z = -17.f + float(i / 25) * 2.5f;
    Box("Shelf", {x, 0.75f, z}, {1, 1.5f, 0.4f});
  }
  for (int i = 0; i < 100; ++i) {
    float x = -17.f + float(i % 25) * 1.4f + 0.7f, z = -16.f + float(i / 25) * 2.5f;
    Box("Box", {x, 0.25f, z}, {0.4f, 0.4f, 0.4f})->AddComponent<Engine::Rigidbody>();
  }
  for (int i = 0; i < 49; ++i) Box("Trigger", {-18.f + float(i % 7) * 6, 1, -18.f + float(i / 7) * 6}, {1, 2, 1}, true);
}

struct Shop {
  std::unique_ptr<Engine::Runtime> Rt;
  std::vector<Engine::NavMeshAgent*> Agents;
  std::mt19937 Rng{7};
  size_t Next = 0;
  Engine::Vector3 RandomSpot() {
    std::uniform_real_distribution<float> d(-18, 18);
    return {d(Rng), 0, d(Rng)};
  }
  explicit Shop(int agents) {
    Engine::Log::SetEnabled(false);
    Rt = std::make_unique<Engine::Runtime>();
    Rt->AddService(std::make_unique<Engine::InputState>());
    Engine::InstallPhysics(*Rt);
    Engine::Runtime::RegisterScene("BenchShop", [this, agents] {
      Build();
      for (int i = 0; i < agents; ++i) {
        auto* c = Engine::GameObject::Create("Customer");
        c->SetPosition(RandomSpot());
        Agents.push_back(c->AddComponent<Engine::NavMeshAgent>());
      }
    });
    Rt->LoadScene("BenchShop");
    for (auto* a : Agents) a->SetDestination(RandomSpot());
    for (int i = 0; i < 60; ++i) Rt->Frame(1.f / 60.f);
  }
  ~Shop() {
    Rt.reset();
    Engine::Log::SetEnabled(true);
  }
  // One physics step and one crowd update; one agent picks a new goal each round.
  void StepAndCrowd() {
    Engine::PhysicsWorld* w = Engine::PhysicsWorld::Get();
    w->FixedStep();
    w->AfterUpdate();
    if (Agents.empty()) return;
    Engine::NavMeshAgent* a = Agents[Next++ % Agents.size()];
    if (a->RemainingDistance() < 0.5f) a->SetDestination(RandomSpot());
  }
};

}  // namespace BareShop
