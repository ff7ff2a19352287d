// Cost of one frame of the real store scene, headless, with 3 to 500 customers
// strolling, taking products and queueing, the player at the counter; beside it
// the bare physics step and crowd update of as many agents (bench_physics'
// shop), so "x_bare" reads as the overhead of the customers over the crowd.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <new>

#include "bench/physics/BareShop.h"
#include "bench/store/FullStore.h"
#include "customers/PembNPC.h"
#include "platform/Platform.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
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
std::map<int, double> g_bareMicros;  // per round, by agents

double MicrosPer(Clock::time_point since, benchmark::IterationCount n) {
  return std::chrono::duration<double, std::micro>(Clock::now() - since).count() / double(n);
}

void BM_BareCrowd(benchmark::State& state) {
  BareShop::Shop shop(int(state.range(0)));
  const auto t0 = Clock::now();
  for (auto _ : state) shop.StepAndCrowd();
  g_bareMicros[int(state.range(0))] = MicrosPer(t0, state.iterations());
  state.counters["agents"] = double(state.range(0));
}
BENCHMARK(BM_BareCrowd)->Arg(3)->Arg(20)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond)->MinTime(1);

void BM_StoreFrameWithCustomers(benchmark::State& state) {
  const int n = int(state.range(0));
  Engine::RuntimeOptions o;
  Engine::Runtime rt(std::move(o));
  Engine::InstallPlatform(rt, {true, ""});
  Scenes::RegisterAll();
  Engine::Prefs::SetString("PembLauncher", "done");
  Engine::Prefs::SetString("GamePlayContainers", FullStore::ShelfRecords(12));
  rt.LoadScene("MainShopScene");
  for (int i = 0; i < 30; ++i) rt.Frame(1.f / 60);
  PembNPC* spawner = FullStore::LetCustomersIn(rt, n);
  const long allocs0 = g_allocations.load();
  const auto t0 = Clock::now();
  for (auto _ : state) {
    if (spawner->TotalItems < n) spawner->TimeBtw = 0;
    rt.Frame(1.f / 60);
  }
  const double micros = MicrosPer(t0, state.iterations());
  state.counters["allocs_per_frame"] = double(g_allocations.load() - allocs0) / double(state.iterations());
  state.counters["customers"] = double(spawner->TotalItems);
  if (auto bare = g_bareMicros.find(n); bare != g_bareMicros.end()) state.counters["x_bare"] = micros / bare->second;
  state.counters["us_per_customer"] = micros / std::max(1, spawner->TotalItems);
}
BENCHMARK(BM_StoreFrameWithCustomers)->Arg(3)->Arg(20)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace
