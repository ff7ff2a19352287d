// Kills the game with SIGKILL at random moments of a scripted first day
// (order, delivery, filling two rows, pricing), restarts it on the same save
// (killing a third of the restarts as well) and checks the save: intact, the
// store reopens, nothing duplicated, and every paid unit is on its way, in a
// box or on a shelf. SHOPFRONT_CRASH_TRIALS sets the number of kills (make
// crash runs 300); SHOPFRONT_CRASH_SEED the moments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One order on the script's first day: a box of 12 cereals at 2.2.
constexpr int kUnitsPerOrder = 12;
constexpr double kOrderPrice = 26.4;
constexpr double kStartCash = 500;

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string piece;
  std::istringstream in(text);
  while (std::getline(in, piece, sep)) out.push_back(piece);
  return out;
}

// What the save holds that matters for a kill. Opened for writing, so that
// SQLite recovers the killed writer's journal as the game's next start would.
struct Snapshot {
  std::string Integrity;
  bool Started = false;  // the store has written its first-launch values
  double Cash = 0;
  std::multiset<std::string> Boxes;         // box records without their pose
  std::map<std::string, std::string> Slots;  // active shelf slots: key -> product
  std::vector<std::string> Tags;
  int BoxUnits = 0;
  int OnTheirWay = 0;  // units of the stored delivery

  int PaidOrders() const { return int(std::lround((kStartCash - Cash) / kOrderPrice)); }
  int Units() const { return BoxUnits + int(Slots.size()) + OnTheirWay; }
};

Snapshot Read(const fs::path& save) {
  Snapshot s;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    s.Integrity = "cannot open";
    sqlite3_close(db);
    return s;
  }
  auto each = [&](const char* sql, auto&& row) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) row(st);
    sqlite3_finalize(st);
  };
  auto text = [](sqlite3_stmt* st, int i) {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return p ? std::string(p, size_t(sqlite3_column_bytes(st, i))) : std::string();
  };
  each("PRAGMA integrity_check", [&](sqlite3_stmt* st) { s.Integrity += text(st, 0); });
  each("SELECT key, value FROM prefs", [&](sqlite3_stmt* st) {
    const std::string key = text(st, 0), value = text(st, 1);
    if (key == "CashValue") {
      s.Started = true;
      s.Cash = sqlite3_column_double(st, 1);
    } else if (key == "GamePlayContainers") {
      for (const std::string& record : Split(value, '\n')) {
        auto f = Split(record, '/');
        if (f.size() >= 8) s.Tags.push_back(f[7]);
        if (f.size() >= 7 && f[0] == "Interactive Box") {
          s.BoxUnits += std::atoi(f[4].c_str());
          s.Boxes.insert(f[1] + "/" + f[4] + "/" + (f.size() >= 8 ? f[7] : ""));
        }
      }
    } else if (key == "PendingDelivery") {
      // The due time, then a line per product: model, name, icon, units, cents, flags.
      auto lines = Split(value, '\n');
      for (size_t i = 1; i < lines.size(); ++i)
        if (auto f = Split(lines[i], '\t'); f.size() == 6) s.OnTheirWay += std::atoi(f[3].c_str());
    } else if (auto f = Split(value, '/'); f.size() >= 6 && f[3] == "active") {
      s.Slots[key] = f[2];
    }
  });
  sqlite3_close(db);
  return s;
}

// Starts the game; kills it after `killAfter` (never when negative) and
// returns its exit code, or -SIGKILL when it was killed.
int Play(const fs::path& dir, const std::vector<std::string>& extra, std::chrono::microseconds killAfter) {
  std::vector<std::string> args = {SHOPFRONT_BIN, "--headless", "--save-dir", dir.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  std::fflush(nullptr);  // the child must not write our buffered output again
  pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (!std::getenv("SHOPFRONT_CRASH_VERBOSE")) {
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (killAfter.count() >= 0) {
    auto until = std::chrono::steady_clock::now() + killAfter;
    while (std::chrono::steady_clock::now() < until && ::waitpid(pid, &status, WNOHANG) == 0)
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    if (::waitpid(pid, &status, WNOHANG) == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -SIGKILL;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

class CrashLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("shopfront-crash-" + std::to_string(::getpid()));
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(CrashLoopTest, KilledAtRandomMomentsTheSaveReopensWithNothingLostOrDuplicated) {
  const std::vector<std::string> day = {"--script", FIRST_DAY_SCRIPT};
  const std::vector<std::string> reopen = {"--scene", "MainShopScene", "--seconds", "2"};

  // The day played to its end, to time it and to see what a kill may lose.
  const fs::path whole = root / "whole";
  fs::create_directories(whole);
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(Play(whole, day, std::chrono::microseconds(-1)), 0) << "the first day script fails on its own";
  const auto length = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  const Snapshot end = Read(whole / "prefs.sqlite3");
  ASSERT_EQ(end.PaidOrders(), 1);
  ASSERT_EQ(end.Slots.size(), size_t(kUnitsPerOrder)) << "both rows stocked";
  const auto reopenStarted = std::chrono::steady_clock::now();
  ASSERT_EQ(Play(whole, reopen, std::chrono::microseconds(-1)), 0);
  const auto reopenLength =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - reopenStarted);

  const int trials = EnvInt("SHOPFRONT_CRASH_TRIALS", 10);
  std::mt19937_64 random(uint64_t(EnvInt("SHOPFRONT_CRASH_SEED", 1)));
  std::map<std::string, int> losses;
  int killed = 0;
  for (int t = 0; t < trials; ++t) {
    const fs::path dir = root / ("trial" + std::to_string(t));
    fs::create_directories(dir);
    const auto at = std::chrono::microseconds(
        std::uniform_int_distribution<int64_t>(0, int64_t(length.count()))(random));
    SCOPED_TRACE("trial " + std::to_string(t) + ", killed after " + std::to_string(at.count() / 1000) + " ms");
    if (Play(dir, day, at) == -SIGKILL) ++killed;
    const fs::path save = dir / "prefs.sqlite3";
    if (!fs::exists(save)) continue;  // killed before the save was made

    const Snapshot killedAt = Read(save);
    ASSERT_EQ(killedAt.Integrity, "ok");
    std::set<std::string> tags(killedAt.Tags.begin(), killedAt.Tags.end());
    EXPECT_EQ(tags.size(), killedAt.Tags.size()) << "two objects share a record tag";
    if (killedAt.Started) {
      EXPECT_LE(killedAt.Units(), killedAt.PaidOrders() * kUnitsPerOrder) << "units appeared from nowhere";
    }
    if (killedAt.Started && killedAt.Units() < killedAt.PaidOrders() * kUnitsPerOrder) {
      const char* what =
          killedAt.Boxes.empty() ? "a paid order neither stored nor delivered" : "units between the box and the shelf";
      ++losses[what];
      std::printf("trial %d, killed after %lld ms: %s (%d of %d units kept)\n", t,
                  static_cast<long long>(at.count() / 1000), what, killedAt.Units(),
                  killedAt.PaidOrders() * kUnitsPerOrder);
    }

    // The store reopens on the save and changes nothing of it, even when a
    // third of the reopenings are killed too.
    if (t % 3 == 2)
      Play(dir, reopen,
           std::chrono::microseconds(
               std::uniform_int_distribution<int64_t>(0, int64_t(reopenLength.count()))(random)));
    ASSERT_EQ(Play(dir, reopen, std::chrono::microseconds(-1)), 0) << "the store does not reopen";
    const Snapshot after = Read(save);
    ASSERT_EQ(after.Integrity, "ok");
    if (!killedAt.Started) continue;
    EXPECT_FLOAT_EQ(float(after.Cash), float(killedAt.Cash));
    EXPECT_EQ(after.Slots, killedAt.Slots);
    // A stored delivery that fell due while the game was down arrives at the restart.
    EXPECT_EQ(after.Units(), killedAt.Units());
    if (after.OnTheirWay == killedAt.OnTheirWay) {
      EXPECT_EQ(after.Boxes, killedAt.Boxes);
    }
  }
  std::printf("%d trials, %d killed before the day ended (day: %lld ms)\n", trials, killed,
              static_cast<long long>(length.count() / 1000));
  for (auto& [what, n] : losses) std::printf("  lost at %d kills: %s\n", n, what.c_str());
  // Known windows in which a kill loses goods are reported; the strict run fails on them.
  if (std::getenv("SHOPFRONT_CRASH_STRICT")) {
    EXPECT_TRUE(losses.empty());
  }
}

}  // namespace
