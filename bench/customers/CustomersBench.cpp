// Cost of one frame of the real store scene, headless, with 3 to 500 customers
// let in (the store admits what its line and waiting spots hold), strolling,
// taking products and queueing, the player serving at the counter; beside it the bare
// crowd of the same customers on the store's own navigation mesh: as many agents
// as were walking, with their speeds, from where they stood to where they went,
// stepped as a 60 Hz frame steps the physics and the crowd. "x_store" on the
// crowd's row reads as the cost of the customers over the crowd they walk in.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <new>
#include <vector>

#include "bench/store/FullStore.h"
#include "customers/CashRegister.h"
#include "customers/PembNPC.h"
#include "platform/Platform.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/PembCharacter.h"
#include "scenes/Scenes.h"

// Every allocation of the process is counted, so a frame's share can be read.
namespace {
std::atomic<long> g_allocations{0};
}  // namespace
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;
using Engine::Vector3;

double MicrosPer(Clock::time_point since, benchmark::IterationCount n) {
  return std::chrono::duration<double, std::micro>(Clock::now() - since).count() / double(n);
}

// A walking customer as the crowd sees it.
struct Walker {
  Vector3 At, To;
  float Speed;
};

// What a store run leaves for its crowd: its frame, the agents walking at a
// sample of moments and how many walked on average.
struct StoreRun {
  double Micros = 0;
  std::vector<Walker> Walkers;
  int Crowd = 0;
};
std::map<int, StoreRun> g_store;  // by customers asked for

// The store as both rows load it: a dozen stocked units, the scene settled.
std::unique_ptr<Engine::Runtime> LoadStore() {
  auto rt = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{});
  Engine::InstallPlatform(*rt, {true, ""});
  Scenes::RegisterAll();
  Engine::Prefs::SetString("PembLauncher", "done");
  Engine::Prefs::SetString("GamePlayContainers", FullStore::ShelfRecords(12));
  rt->LoadScene("MainShopScene");
  return rt;
}

// Samples the customers walking: where they stand, where they go, how fast.
void SampleWalkers(StoreRun& run, long& walking) {
  for (auto* npc : Engine::FindObjectsOfType<PembNPC::NPC>()) {
    Engine::NavMeshAgent* a = npc->Agent.Get();
    if (!a || !a->IsActiveAndEnabled()) continue;
    ++walking;
    run.Walkers.push_back({npc->Owner()->Position(), a->Destination(), a->Speed});
  }
}

// Only the frame is timed: the player's serving, the restocking and the
// samples (each second) fall outside it.
void BM_StoreFrameWithCustomers(benchmark::State& state) {
  const int n = int(state.range(0));
  auto rt = LoadStore();
  for (int i = 0; i < 30; ++i) rt->Frame(1.f / 60);
  PembNPC* spawner = FullStore::LetCustomersIn(*rt, n);
  auto* counter = Engine::FindObjectOfType<CashRegister>();
  auto* player = Engine::FindObjectOfType<PembCharacter>();
  StoreRun& run = g_store[n];
  run = {};
  long frames = 0, allocs = 0, walking = 0, samples = 0, customers = 0;
  double micros = 0;
  for (auto _ : state) {
    spawner->LimitCharacter = n;  // sales raise the level, and the level the cap
    if (spawner->TotalItems < n) spawner->TimeBtw = 0;
    FullStore::Serve(*counter, *player);
    if (frames % 600 == 0) FullStore::Stock();
    const long allocs0 = g_allocations.load();
    const auto t0 = Clock::now();
    rt->Frame(1.f / 60);
    const double took = std::chrono::duration<double>(Clock::now() - t0).count();
    allocs += g_allocations.load() - allocs0;
    micros += took * 1e6;
    state.SetIterationTime(took);
    customers += spawner->TotalItems;
    if (frames++ % 60 == 0) ++samples, SampleWalkers(run, walking);
  }
  run.Micros = micros / double(frames);
  run.Crowd = int((walking + samples / 2) / std::max(1L, samples));
  state.counters["allocs_per_frame"] = double(allocs) / double(frames);
  state.counters["customers"] = double(customers) / double(frames);
  state.counters["walking"] = double(walking) / double(std::max(1L, samples));
  state.counters["us_per_customer"] = run.Micros / std::max(1.0, double(customers) / double(frames));
}
BENCHMARK(BM_StoreFrameWithCustomers)
    ->Arg(3)->Arg(20)->Arg(100)->Arg(200)->Arg(500)
    ->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(3);

// The store's crowd alone: the same scene with no customer let in, and bare
// agents shaped as the customers are, each starting where a sampled customer
// stood, at its speed, towards where it was going; an agent that arrives
// takes the next sampled goal. Without a store run first, `n` agents.
void BM_StoreCrowd(benchmark::State& state) {
  const int n = int(state.range(0));
  const StoreRun* run = g_store.count(n) ? &g_store[n] : nullptr;
  auto rt = LoadStore();
  auto* spawner = Engine::FindObjectOfType<PembNPC>();
  spawner->LimitCharacter = 0;
  for (int i = 0; i < 30; ++i) rt->Frame(1.f / 60);
  std::vector<Walker> walkers = run ? run->Walkers : std::vector<Walker>{};
  const int agents = run ? run->Crowd : n;
  if (walkers.empty())
    for (int i = 0; i < agents; ++i) walkers.push_back({{20.f + float(i % 8), 0, -4.f + float(i / 8 % 8)}, {24, 0, 2}, 1.75f});
  std::vector<Engine::NavMeshAgent*> crowd;
  for (int i = 0; i < agents; ++i) {
    // Spread over the samples, so the crowd is a cross-section of the day.
    const Walker& w = walkers[size_t(i) * walkers.size() / size_t(std::max(1, agents))];
    auto* o = Engine::GameObject::Create("Walker");
    o->SetPosition(w.At);
    auto* a = o->AddComponent<Engine::NavMeshAgent>();
    a->Radius = 0.3f;  // as the customer's template
    a->Height = 1.8f;
    a->StoppingDistance = 0.05f;
    a->Speed = w.Speed;
    a->SetDestination(w.To);
    crowd.push_back(a);
  }
  for (int i = 0; i < 60; ++i) rt->Frame(1.f / 60);
  Engine::PhysicsWorld* world = Engine::PhysicsWorld::Get();
  const double fixed = Engine::Time::FixedDeltaTime();
  double due = 0;
  size_t next = 0, goal = 0;
  const auto t0 = Clock::now();
  for (auto _ : state) {
    for (due += 1.0 / 60; due >= fixed; due -= fixed) world->FixedStep();
    world->AfterUpdate();
    if (crowd.empty()) continue;
    Engine::NavMeshAgent* a = crowd[next++ % crowd.size()];
    if (a->RemainingDistance() < 0.5f) a->SetDestination(walkers[goal++ % walkers.size()].To);
  }
  const double micros = MicrosPer(t0, state.iterations());
  state.counters["agents"] = double(agents);
  if (run && micros > 0) state.counters["x_store"] = run->Micros / micros;
}
BENCHMARK(BM_StoreCrowd)->Arg(3)->Arg(20)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond)->MinTime(1);

}  // namespace
