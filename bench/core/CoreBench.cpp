// Cost of one frame of the engine itself, and of a frame that writes the store.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "platform/store/SqlitePrefs.h"

namespace {

// Times the engine with Google Benchmark in two parts: frames of a scene full of small updating
// components, and the SQLite-backed store as it is written, committed and opened. The frame
// benchmarks register a scene, load it and call Frame in the timed loop. The store benchmarks each
// work in a temporary directory named by process id, which they fill, use and remove. The commit
// through the store and the one on bare SQLite take the same keys and text, so their times can be
// set side by side.
class Spinner : public Engine::Behaviour<Spinner> {
 public:
  float Angle = 0;
  void Update() override {
    // A fixed step of 1.44 degrees per Update, whatever the frame's delta, so each frame does the
    // same work and writes a new rotation.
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
    // The parent changes at i = 0, 10, 20 and so on, so it is set before the first unit needs it;
    // n = 1000 gives 100 shelves and 1000 units.
    for (int i = 0; i < n; ++i) {
      if (i % 10 == 0) parent = Engine::GameObject::Create("Shelf");
      Engine::GameObject::Create("Unit", parent)->AddComponent<Spinner>();
    }
  });
  rt.LoadScene("Bench");
  // One frame runs before the loop, which keeps first-frame work out of the timing.
  rt.Frame(1.f / 60);
  for (auto _ : state) rt.Frame(1.f / 60);
  // The rate is per unit; the shelves are not counted as items.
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
      // The frame number rises each time, so every key gets a value it did not hold before.
      for (auto& k : keys) Engine::Prefs::SetInt(k, frame);
      rt.Frame(1.f / 60);
    }
  }
  // The runtime's block has ended by now. Removing the directory lets the next call, which the
  // library makes with another iteration count, start from an empty save.
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWriting100Keys)->Unit(benchmark::kMicrosecond);

// The store's commit of a frame that changed 100 ints and one 80 kB text (a
// thousand box records), beside SQLite doing the same upserts by hand: the
// ratio of the two is what the store adds.
constexpr int kKeys = 100;
// The frame shifts the numbering: frame 1 ends its lines in #1 to #1000, frame 2 in #2 to #1001,
// so the text differs at each commit.
std::string BigText(int frame) {
  std::string t;
  for (int i = 0; i < 1000; ++i)
    t += "Interactive Box/Cereal General Shelf Box/cereal/0/8/(1.00, 0.20, 2.00)/(0.00, 0.00, 0.00)/#" +
         std::to_string(i + frame) + "\n";
  return t;
}

void BM_CommitThroughTheStore(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("shopfront-bench-c-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    Engine::PrefsStore store(Engine::OpenSqlitePrefs((dir / "prefs.sqlite3").string()));
    std::vector<std::string> keys;
    for (int k = 0; k < kKeys; ++k) keys.push_back("key" + std::to_string(k));
    int frame = 0;
    for (auto _ : state) {
      // Building the text is kept out of the time; only the sets and the commit count.
      state.PauseTiming();
      ++frame;
      const std::string text = BigText(frame);
      state.ResumeTiming();
      for (auto& k : keys) store.SetInt(k, frame);
      store.SetString("GamePlayContainers", text);
      store.Commit();
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CommitThroughTheStore)->Unit(benchmark::kMicrosecond);

void BM_CommitBareSqlite(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("shopfront-bench-s-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  sqlite3* db = nullptr;
  sqlite3_open((dir / "bare.sqlite3").string().c_str(), &db);
  // With WAL and synchronous NORMAL, SQLite syncs at checkpoints rather than at every commit,
  // which weighs heavily on the result.
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  // The save's own table, constraint included.
  sqlite3_exec(db,
               "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
               "CHECK(kind IN ('int','float','text')), value)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* up = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     -1, &up, nullptr);
  std::vector<std::string> keys;
  for (int k = 0; k < kKeys; ++k) keys.push_back("key" + std::to_string(k));
  int frame = 0;
  auto put = [&](const std::string& key, const char* kind, auto bind) {
    // A stepped statement must be reset before it takes new bindings. SQLITE_STATIC means SQLite
    // keeps the pointers without copying, so key and value must live until the step is done.
    sqlite3_reset(up);
    sqlite3_bind_text(up, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(up, 2, kind, -1, SQLITE_STATIC);
    bind();
    sqlite3_step(up);
  };
  for (auto _ : state) {
    state.PauseTiming();
    ++frame;
    const std::string text = BigText(frame);
    state.ResumeTiming();
    // One transaction holds all 101 upserts; without it each would commit on its own.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto& k : keys) put(k, "int", [&] { sqlite3_bind_int(up, 3, frame); });
    put("GamePlayContainers", "text", [&] { sqlite3_bind_text(up, 3, text.data(), int(text.size()), SQLITE_STATIC); });
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  // The statement goes first, since sqlite3_close refuses a connection that still has one open.
  sqlite3_finalize(up);
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CommitBareSqlite)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Opening a save of N box records and N shelf slots: the full check of the
// file (every index against its table) and the read, as a launch does.
void BM_OpenSave(benchmark::State& state) {
  const int n = int(state.range(0));
  auto dir = std::filesystem::temp_directory_path() / ("shopfront-bench-o-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "prefs.sqlite3").string();
  {
    Engine::PrefsStore store(Engine::OpenSqlitePrefs(path));
    std::string records;
    for (int i = 0; i < n; ++i) {
      records += "Interactive Box/Cereal General Shelf Box/cereal/0/8/(1.00, 0.20, 2.00)/(0.00, 0.00, 0.00)/#" +
                 std::to_string(i) + "\n";
      // The shelf number keeps keys distinct though slots repeat: i = 9 gives Single9 with Slot1.
      // With the records text, the save holds n + 1 keys.
      store.SetString("Shelf - Single" + std::to_string(i) + "/Row0/Slot" + std::to_string(i % 8),
                      "Cereal/2.50/cereal");
    }
    store.SetString("GamePlayContainers", records);
    store.Commit();
  }
  // The opened store is a temporary, so its destruction at the end of the statement is timed too.
  for (auto _ : state) benchmark::DoNotOptimize(Engine::OpenSqlitePrefs(path)->LoadAll().size());
  state.counters["bytes"] = double(std::filesystem::file_size(path));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenSave)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
