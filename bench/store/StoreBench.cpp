// The store scene as the game runs it, headless: a launch with N saved boxes to
// its first frame, a launch taking up a stored delivery of N lines, a steady frame of a store holding N boxes, and the full
// store's frame (1,000 boxes, 12 stocked shelf units, 20 customers) beside bare
// Bullet stepping that same world, so "x_bare_step" reads as what the game adds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "bench/store/FullStore.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletScene.h"
#include "platform/Platform.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "platform/core/Script.h"
#include "scenes/Scenes.h"
#include "stocking/PembBox.h"

namespace {

using Clock = std::chrono::steady_clock;
using Save = std::map<std::string, Engine::PrefValue, std::less<>>;

// Bytes of text committed, over every backend of the process.
size_t g_committedBytes = 0;

class MemoryBackend final : public Engine::PrefsBackend {
 public:
  explicit MemoryBackend(Save s) : save_(std::move(s)) {}
  Save LoadAll() override { return save_; }
  bool Commit(const Save& changed) override {
    for (auto& [k, v] : changed) {
      if (auto* text = std::get_if<std::string>(&v)) g_committedBytes += text->size();
      save_[k] = v;
    }
    return true;
  }

 private:
  Save save_;
};

// A later launch of a store with `boxes` cereal boxes standing apart on the
// ground behind the store (a real store piles them; piles only add contacts).
Save StoreWithBoxes(int boxes, int shelves = 0) {
  Save s;
  s["PembLauncher"] = std::string("done");
  s["storeName"] = std::string("Bench");
  s["CashValue"] = 500.f;
  std::string records = shelves > 0 ? FullStore::ShelfRecords(shelves)
                                    : "Shelf/Shelf - Single/null/0/0/(22.00, 0.15, 2.50)/(0, 180, 0)\n"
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

// A later launch of a store whose `boxes` were all saved at one spot by the
// door (an edited or damaged save).
Save StoreWithPile(int boxes) {
  Save s = StoreWithBoxes(0);
  std::string records = std::get<std::string>(s["GamePlayContainers"]);
  for (int i = 0; i < boxes; ++i)
    records += "\nInteractive Box/Cereal General Shelf Box/cereal/0/8/(24.00, 0.30, -2.00)/(0.00, 0.00, 0.00)/#" +
               std::to_string(i + 1);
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

double MicrosPer(Clock::time_point since, benchmark::IterationCount n) {
  return std::chrono::duration<double, std::micro>(Clock::now() - since).count() / double(n);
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

// A launch that takes up a stored delivery of N lines, to its boxes at the door:
// past the ten a delivery holds, more lines cost nothing more.
void BM_LaunchWithStoredDelivery(benchmark::State& state) {
  Save save = StoreWithBoxes(0);
  std::string pending = "0";
  for (int i = 0; i < state.range(0); ++i) pending += "\nCereal\tCereal General Shelf Box\tcereal\t12\t220\t0";
  save["PendingDelivery"] = pending;
  for (auto _ : state) {
    auto rt = Launch(save);
    for (int i = 0; i < 3; ++i) rt->Frame(1.f / 60);  // taken up the frame after the start, delivered at once
    state.PauseTiming();
    rt.reset();
    state.ResumeTiming();
  }
  state.counters["lines"] = double(state.range(0));
}
BENCHMARK(BM_LaunchWithStoredDelivery)->Arg(5)->Arg(10)->Arg(4000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_StoreFrame(benchmark::State& state) {
  auto rt = Launch(StoreWithBoxes(int(state.range(0))));
  for (int i = 0; i < 300; ++i) rt->Frame(1.f / 60);  // settle: bodies asleep (after 2 s at rest), records written
  for (auto _ : state) rt->Frame(1.f / 60);
  state.counters["boxes"] = double(state.range(0));
}
BENCHMARK(BM_StoreFrame)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 1,000 boxes, 12 stocked shelf units, 20 customers in, settled.
std::unique_ptr<Engine::Runtime> FullStoreRunning() {
  auto rt = Launch(StoreWithBoxes(1000, 12));
  FullStore::Stock();
  FullStore::LetCustomersIn(*rt, 20);
  for (int i = 0; i < 300; ++i) rt->Frame(1.f / 60);
  return rt;
}

double g_bareStepMicros = 0;

// Bullet alone stepping the full store's world (its own pair pass included), as
// often as a 60 Hz frame does at the 50 Hz physics step.
void BM_BareStoreStep(benchmark::State& state) {
  auto rt = FullStoreRunning();
  btDiscreteDynamicsWorld& world = Engine::PhysicsWorld::Get()->Bodies().World();
  const auto t0 = Clock::now();
  for (auto _ : state) world.stepSimulation(1.f / 50, 0, 1.f / 50);
  g_bareStepMicros = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / double(state.iterations());
  state.counters["objects"] = double(world.getNumCollisionObjects());
}
BENCHMARK(BM_BareStoreStep)->Unit(benchmark::kMicrosecond);

void BM_FullStoreFrame(benchmark::State& state) {
  auto rt = FullStoreRunning();
  const auto t0 = Clock::now();
  for (auto _ : state) rt->Frame(1.f / 60);
  const double micros =
      std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / double(state.iterations());
  if (g_bareStepMicros > 0) state.counters["x_bare_step"] = micros / (g_bareStepMicros * 50 / 60);
}
// A fixed 100 s of the day: the customers' comings and goings make the cost of
// a frame vary by a third from one stretch of the day to the next.
BENCHMARK(BM_FullStoreFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// The pile's launch to its first physics steps, when its boxes are tightest;
// "pairs" is what the contact search holds then (every two boxes of a pile
// left standing inside one another would be one).
void BM_LaunchPile(benchmark::State& state) {
  const Save save = StoreWithPile(int(state.range(0)));
  for (auto _ : state) {
    auto rt = Launch(save);
    for (int i = 0; i < 3; ++i) rt->Frame(1.f / 60);
    state.PauseTiming();
    state.counters["pairs"] = double(Engine::PhysicsWorld::Get()->Contacts().Pairs);
    rt.reset();
    state.ResumeTiming();
  }
  state.counters["boxes"] = double(state.range(0));
}
BENCHMARK(BM_LaunchPile)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// ---- boxes at scale: "x_empty" reads as the boxes' cost over the same
// measure of the empty store (the Arg(0) row, run first).

// Dynamic bodies the last step moved.
int AwakeBodies() {
  int n = 0;
  auto& listed = Engine::PhysicsWorld::Get()->Bodies().World().getNonStaticRigidBodies();
  for (int i = 0; i < listed.size(); ++i) n += listed[i]->isActive() && !listed[i]->isKinematicObject() ? 1 : 0;
  return n;
}

double g_emptyLaunchQuitMillis = 0, g_emptyFrameMicros = 0;

// A later launch of a store whose `boxes` lie where they came to rest on the
// ground round the store (off the kerb's edge), 4 cm apart (StoreWithBoxes leaves most of its boxes
// off the edge of the ground, falling).
Save StoreWithBoxesAtRest(int boxes) {
  Save s = StoreWithBoxes(0);
  std::string records = std::get<std::string>(s["GamePlayContainers"]);
  for (int spot = 0, made = 0; made < boxes; ++spot) {
    const float x = -17.5f + float(spot % 119) * 0.66f, z = -31.5f + float(spot / 119) * 0.5f;
    if ((x > 7 && x < 40 && z > -14 && z < 13) || (z > -12.6f && z < -7.4f)) continue;  // the store, the kerb
    char pos[64];
    std::snprintf(pos, sizeof pos, "(%.2f, 0.00, %.2f)", x, z);
    records += "\nInteractive Box/Cereal General Shelf Box/cereal/0/8/" + std::string(pos) + "/(0.00, 0.00, 0.00)/#" +
               std::to_string(++made);
  }
  s["GamePlayContainers"] = records;
  return s;
}

// A launch of N saved boxes and its quit together, as a player starting and
// closing the game waits for both ("quit_ms": the quit's part).
void BM_LaunchAndQuit(benchmark::State& state) {
  const Save save = StoreWithBoxesAtRest(int(state.range(0)));
  const auto t0 = Clock::now();
  double quitMillis = 0;
  for (auto _ : state) {
    auto rt = Launch(save);
    const auto quit = Clock::now();
    rt.reset();
    quitMillis += std::chrono::duration<double, std::milli>(Clock::now() - quit).count();
  }
  const double millis = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / double(state.iterations());
  state.counters["quit_ms"] = quitMillis / double(state.iterations());
  if (state.range(0) == 0) g_emptyLaunchQuitMillis = millis;
  else if (g_emptyLaunchQuitMillis > 0) state.counters["x_empty"] = millis / g_emptyLaunchQuitMillis;
  state.counters["boxes"] = double(state.range(0));
}
BENCHMARK(BM_LaunchAndQuit)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// N restored boxes: game seconds until every body is asleep ("settled_s", 60
// when they never are), then the cost of a frame.
void BM_BoxesSettled(benchmark::State& state) {
  auto rt = Launch(StoreWithBoxesAtRest(int(state.range(0))));
  int frames = 0;
  for (; frames < 60 * 60 && (frames < 2 || AwakeBodies() > 0); ++frames) rt->Frame(1.f / 60);
  for (int i = 0; i < 60; ++i) rt->Frame(1.f / 60);  // records written, components asleep
  const auto t0 = Clock::now();
  for (auto _ : state) rt->Frame(1.f / 60);
  const double micros = MicrosPer(t0, state.iterations());
  if (state.range(0) == 0) g_emptyFrameMicros = micros;
  else if (g_emptyFrameMicros > 0) state.counters["x_empty"] = micros / g_emptyFrameMicros;
  state.counters["settled_s"] = double(frames) / 60;
  state.counters["awake"] = double(AwakeBodies());
}
// Run once each: every run settles its store afresh.
BENCHMARK(BM_BoxesSettled)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(600);

// One box of N lifted a little each frame: what a frame commits
// ("bytes_per_frame"), against the length of that box's own record.
void BM_OneBoxMoving(benchmark::State& state) {
  auto rt = Launch(StoreWithBoxesAtRest(int(state.range(0))));
  for (int i = 0; i < 60 * 60 && (i < 2 || AwakeBodies() > 0); ++i) rt->Frame(1.f / 60);
  for (int i = 0; i < 60; ++i) rt->Frame(1.f / 60);
  Engine::GameObject* box = nullptr;
  for (auto* b : Engine::FindObjectsOfType<PembBox>())
    if (!box || b->Owner()->Position().x < box->Position().x) box = b->Owner();
  const Engine::Vector3 start = box->Position();
  const size_t record = box->GetComponent<PembBox>()->IDInformation().size();
  size_t bytes = 0;
  long frames = 0;
  const auto t0 = Clock::now();
  for (auto _ : state) {
    box->SetPosition(start + Engine::Vector3(0, 0.01f * float(frames % 50), 0));  // clear of its neighbours
    const size_t before = g_committedBytes;
    rt->Frame(1.f / 60);
    bytes += g_committedBytes - before;
    ++frames;
  }
  state.counters["frame_us"] = MicrosPer(t0, state.iterations());
  state.counters["bytes_per_frame"] = double(bytes) / double(frames);
  state.counters["record_bytes"] = double(record);
}
BENCHMARK(BM_OneBoxMoving)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
