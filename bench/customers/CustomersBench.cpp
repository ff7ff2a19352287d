// Cost of one frame of the real store scene, headless, with 3 to 500 customers
// strolling, taking products and queueing, the player at the counter; beside it
// the bare physics step and crowd update of as many agents (bench_physics'
// shop), so "x_bare" reads as the overhead of the customers over the crowd.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

#include "bench/physics/BareShop.h"
#include "core/PembController.h"
#include "customers/PembNPC.h"
#include "platform/Platform.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "player/PembCharacter.h"
#include "scenes/Scenes.h"
#include "stocking/ItemInfo.h"
#include "stocking/TriggerShelf.h"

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

void Stock() {
  for (auto* row : Engine::FindObjectsOfType<TriggerShelf>())
    for (auto& slot : row->SlotsMenu) {
      if (!slot || slot->ChildCount() > 0) continue;
      Engine::GameObject* unit = Engine::GameObject::Create("Cereal", slot.Get());
      unit->Tag = "Product";
      auto* info = unit->AddComponent<ItemInfo>();
      info->ItemName = "Cereal";
      info->Priceitem = info->MarketPrice = 2.5f;
      row->IconNameItem = row->TypeShelf = "cereal";
      row->SetPriceLabels("2.5");
      row->UpdateShelfData();
    }
}

void BM_StoreFrameWithCustomers(benchmark::State& state) {
  const int n = int(state.range(0));
  Engine::RuntimeOptions o;
  Engine::Runtime rt(std::move(o));
  Engine::InstallPlatform(rt, {true, ""});
  Scenes::RegisterAll();
  Engine::Prefs::SetString("PembLauncher", "done");
  Engine::Prefs::SetString("GamePlayContainers",
                           "Shelf - Single/Single-Shelf/single_shelf/1/0/(22.61, 0.15, -4.411)/(0, 180, 0)\n"
                           "Fruit - Single/Fruit-Shelf/single_shelf/1/0/(23.91, 0.15, 0.53)/(0, 90, 0)");
  rt.LoadScene("MainShopScene");
  for (int i = 0; i < 30; ++i) rt.Frame(1.f / 60);
  auto* player = Engine::FindObjectOfType<PembCharacter>();
  auto* spawner = Engine::FindObjectOfType<PembNPC>();
  player->_PembController->SetStoreClosed(false);
  player->EnterCashCounter();
  spawner->LimitCharacter = spawner->RandomTotalBuyers = n;
  // Let them all come in: one is admitted per frame once the pause is over.
  for (int i = 0; i < 600 && spawner->TotalItems < n; ++i) {
    spawner->TimeBtw = 0;
    Stock();
    rt.Frame(1.f / 60);
  }
  const auto t0 = Clock::now();
  for (auto _ : state) {
    if (spawner->TotalItems < n) spawner->TimeBtw = 0;
    rt.Frame(1.f / 60);
  }
  const double micros = MicrosPer(t0, state.iterations());
  state.counters["customers"] = double(spawner->TotalItems);
  if (auto bare = g_bareMicros.find(n); bare != g_bareMicros.end()) state.counters["x_bare"] = micros / bare->second;
  state.counters["us_per_customer"] = micros / std::max(1, spawner->TotalItems);
}
BENCHMARK(BM_StoreFrameWithCustomers)->Arg(3)->Arg(20)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace
