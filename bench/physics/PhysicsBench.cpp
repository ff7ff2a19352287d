// Cost of a physics step plus a crowd update, and of ray casts, in a shop-sized scene.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "bench/physics/BareShop.h"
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

using BareShop::Shop;

// The shop, with its 60 warm-up frames, is built before the loop and stays out of the timing. With
// 0 agents StepAndCrowd returns after the two world calls, which gives the cost of the scene
// without walkers.
void BM_StepAndCrowd(benchmark::State& state) {
  Shop shop(int(state.range(0)));
  for (auto _ : state) shop.StepAndCrowd();
  state.counters["agents"] = double(state.range(0));
}
BENCHMARK(BM_StepAndCrowd)->Arg(0)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// The rays are drawn once from a fixed seed, so each iteration casts the same 10,000 and times
// only the casts: 1 ms reads as 100 ns a ray.
void BM_TenThousandRays(benchmark::State& state) {
  Shop shop(20);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> pos(-18, 18), ang(0, 6.2831853f);
  std::vector<std::pair<Vector3, Vector3>> rays;
  for (int i = 0; i < 10000; ++i) {
    float a = ang(rng);
    // Slopes down slightly: over 20 m a ray sinks from 1.2 to about 0.2, so it can meet shelves
    // but ends above the floor's top at 0.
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
