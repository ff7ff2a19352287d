// Cost of one frame of the engine itself, and of a frame that writes the store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/Input.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "platform/store/SqlitePrefs.h"

namespace {

class Spinner : public Engine::Behaviour<Spinner> {
 public:
  float Angle = 0;
  void Update() override {
    Angle += 90.f * 0.016f;
    Owner()->SetLocalEulerAngles({0, Angle, 0});
  }
};

void BM_FrameWithComponents(benchmark::State& state) {
  const int n = int(state.range(0));
  Engine::Runtime rt;
  rt.AddService(std::make_unique<Engine::InputState>());
  Engine::Runtime::RegisterScene("Bench", [n] {
    // Ten objects per parent, like shelves holding units.
    Engine::GameObject* parent = nullptr;
    for (int i = 0; i < n; ++i) {
      if (i % 10 == 0) parent = Engine::GameObject::Create("Shelf");
      Engine::GameObject::Create("Unit", parent)->AddComponent<Spinner>();
    }
  });
  rt.LoadScene("Bench");
  rt.Frame(1.f / 60);
  for (auto _ : state) rt.Frame(1.f / 60);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWriting100Keys(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("shopfront-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    Engine::RuntimeOptions o;
    o.Store = Engine::OpenSqlitePrefs((dir / "prefs.sqlite3").string());
    Engine::Runtime rt(std::move(o));
    Engine::Runtime::RegisterScene("Empty", [] {});
    rt.LoadScene("Empty");
    std::vector<std::string> keys;
    for (int k = 0; k < 100; ++k) keys.push_back("key" + std::to_string(k));
    int frame = 0;
    for (auto _ : state) {
      ++frame;
      for (auto& k : keys) Engine::Prefs::SetInt(k, frame);
      rt.Frame(1.f / 60);
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWriting100Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
