// Cost of a physics step plus a crowd update, and of ray casts, in a shop-sized scene.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsInstall.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace Engine;

namespace {

GameObject* Box(const char* name, Vector3 pos, Vector3 size, bool trigger = false) {
  auto* o = GameObject::Create(name);
  o->SetPosition(pos);
  auto* b = o->AddComponent<BoxCollider>();
  b->Size = size;
  b->IsTrigger = trigger;
  return o;
}

// 500 colliders on a 40 m floor: 350 shelves, 100 loose boxes, 49 trigger volumes.
void BuildShop() {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  for (int i = 0; i < 350; ++i) {
    float x = -17.f + float(i % 25) * 1.4f, z = -17.f + float(i / 25) * 2.5f;
    Box("Shelf", {x, 0.75f, z}, {1, 1.5f, 0.4f});
  }
  for (int i = 0; i < 100; ++i) {
    float x = -17.f + float(i % 25) * 1.4f + 0.7f, z = -16.f + float(i / 25) * 2.5f;
    Box("Box", {x, 0.25f, z}, {0.4f, 0.4f, 0.4f})->AddComponent<Rigidbody>();
  }
  for (int i = 0; i < 49; ++i) Box("Trigger", {-18.f + float(i % 7) * 6, 1, -18.f + float(i / 7) * 6}, {1, 2, 1}, true);
}

struct Shop {
  std::unique_ptr<Runtime> Rt;
  std::vector<NavMeshAgent*> Agents;
  std::mt19937 Rng{7};
  Vector3 RandomSpot() {
    std::uniform_real_distribution<float> d(-18, 18);
    return {d(Rng), 0, d(Rng)};
  }
  explicit Shop(int agents) {
    Log::SetEnabled(false);
    Rt = std::make_unique<Runtime>();
    Rt->AddService(std::make_unique<InputState>());
    InstallPhysics(*Rt);
    Runtime::RegisterScene("BenchShop", [this, agents] {
      BuildShop();
      for (int i = 0; i < agents; ++i) {
        auto* c = GameObject::Create("Customer");
        c->SetPosition(RandomSpot());
        Agents.push_back(c->AddComponent<NavMeshAgent>());
      }
    });
    Rt->LoadScene("BenchShop");
    for (auto* a : Agents) a->SetDestination(RandomSpot());
    for (int i = 0; i < 60; ++i) Rt->Frame(1.f / 60.f);
  }
  ~Shop() {
    Rt.reset();
    Log::SetEnabled(true);
  }
};

void BM_StepAndCrowd(benchmark::State& state) {
  Shop shop(int(state.range(0)));
  PhysicsWorld* w = PhysicsWorld::Get();
  size_t next = 0;
  for (auto _ : state) {
    w->FixedStep();
    w->AfterUpdate();
    // Keep everyone walking: one agent picks a new goal each round.
    if (shop.Agents.empty()) continue;
    NavMeshAgent* a = shop.Agents[next++ % shop.Agents.size()];
    if (a->RemainingDistance() < 0.5f) a->SetDestination(shop.RandomSpot());
  }
  state.counters["agents"] = double(state.range(0));
}
BENCHMARK(BM_StepAndCrowd)->Arg(0)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_TenThousandRays(benchmark::State& state) {
  Shop shop(20);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> pos(-18, 18), ang(0, 6.2831853f);
  std::vector<std::pair<Vector3, Vector3>> rays;
  for (int i = 0; i < 10000; ++i) {
    float a = ang(rng);
    rays.push_back({{pos(rng), 1.2f, pos(rng)}, {std::sin(a), -0.05f, std::cos(a)}});
  }
  int hits = 0;
  for (auto _ : state) {
    for (auto& [o, d] : rays) {
      RaycastHit hit;
      hits += Physics::Raycast(o, d, hit, 20, LayerBit(0)) ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_TenThousandRays)->Unit(benchmark::kMillisecond);

}  // namespace
