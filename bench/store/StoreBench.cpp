// The store scene as the game runs it, headless: a launch with N saved boxes to
// its first frame, and a steady frame of a store holding N boxes.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "platform/core/Script.h"
#include "scenes/Scenes.h"

namespace {

using Save = std::map<std::string, Engine::PrefValue, std::less<>>;

class MemoryBackend final : public Engine::PrefsBackend {
 public:
  explicit MemoryBackend(Save s) : save_(std::move(s)) {}
  Save LoadAll() override { return save_; }
  bool Commit(const Save& changed) override {
    for (auto& [k, v] : changed) save_[k] = v;
    return true;
  }

 private:
  Save save_;
};

// A later launch of a store with `boxes` cereal boxes standing apart on the
// ground behind the store (a real store piles them; piles only add contacts).
Save StoreWithBoxes(int boxes) {
  Save s;
  s["PembLauncher"] = std::string("done");
  s["storeName"] = std::string("Bench");
  s["CashValue"] = 500.f;
  std::string records =
      "Shelf/Shelf - Single/null/0/0/(22.00, 0.15, 2.50)/(0, 180, 0)\n"
      "Shelf/Fruit - Single/null/0/0/(24.00, 0.15, 2.50)/(0, 180, 0)";
  for (int i = 0; i < boxes; ++i) {
    char pos[64];
    std::snprintf(pos, sizeof pos, "(%.2f, 0.20, %.2f)", -15 + (i % 100) * 0.7, 12 + (i / 100) * 0.7);
    records += "\nInteractive Box/Cereal General Shelf Box/cereal/0/8/" + std::string(pos) + "/(0.00, 0.00, 0.00)/#" +
               std::to_string(i + 1);
  }
  s["GamePlayContainers"] = records;
  return s;
}

std::unique_ptr<Engine::Runtime> Launch(const Save& save) {
  Engine::Script::RegisterCoreActions();
  Engine::RuntimeOptions o;
  o.Headless = true;
  o.Store = std::make_unique<MemoryBackend>(save);
  auto rt = std::make_unique<Engine::Runtime>(std::move(o));
  Engine::InstallPlatform(*rt, {true, ""});
  Scenes::RegisterAll();
  rt->LoadScene("MainShopScene");
  rt->Frame(1.f / 60);
  return rt;
}

void BM_LaunchStore(benchmark::State& state) {
  const Save save = StoreWithBoxes(int(state.range(0)));
  for (auto _ : state) {
    auto rt = Launch(save);
    benchmark::DoNotOptimize(rt.get());
    state.PauseTiming();
    rt.reset();
    state.ResumeTiming();
  }
  state.counters["boxes"] = double(state.range(0));
}
BENCHMARK(BM_LaunchStore)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_StoreFrame(benchmark::State& state) {
  auto rt = Launch(StoreWithBoxes(int(state.range(0))));
  for (int i = 0; i < 300; ++i) rt->Frame(1.f / 60);  // settle: bodies asleep (after 2 s at rest), records written
  for (auto _ : state) rt->Frame(1.f / 60);
  state.counters["boxes"] = double(state.range(0));
}
BENCHMARK(BM_StoreFrame)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
