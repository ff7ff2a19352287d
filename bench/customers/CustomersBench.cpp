// Cost of one frame of the real store scene, headless, with 3, 20 and 100
// customers strolling, taking products and queueing, the player at the counter.
#include <benchmark/benchmark.h>

#include "core/BooleanManager.h"
#include "customers/PembNPC.h"
#include "platform/Platform.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "player/PembCharacter.h"
#include "scenes/Scenes.h"
#include "stocking/ItemInfo.h"
#include "stocking/TriggerShelf.h"

namespace {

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
  player->BOOL->IsClosed = false;
  player->EnterCashCounter();
  spawner->LimitCharacter = spawner->RandomTotalBuyers = n;
  // Let them all come in: one is admitted per frame once the pause is over.
  for (int i = 0; i < 600 && spawner->TotalItems < n; ++i) {
    spawner->TimeBtw = 0;
    Stock();
    rt.Frame(1.f / 60);
  }
  for (auto _ : state) {
    if (spawner->TotalItems < n) spawner->TimeBtw = 0;
    rt.Frame(1.f / 60);
  }
  state.counters["customers"] = double(spawner->TotalItems);
}
BENCHMARK(BM_StoreFrameWithCustomers)->Arg(3)->Arg(20)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace
