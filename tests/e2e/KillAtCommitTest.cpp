// The game killed at a commit it has just made, found by reading the save as
// it plays: right after furniture is placed, and while a fill's units glide.
// Every commit seen holds each piece and each unit once, and so does the
// restarted store.
#include <fcntl.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/e2e/ScriptedPlay.h"

namespace {

const std::string kStarters =
    "Shelf - Single/Single-Shelf/single_shelf/1/0/(22.61, 0.15, -4.411)/(0, 180, 0)\n"
    "Fruit - Single/Fruit-Shelf/single_shelf/1/0/(23.91, 0.15, 0.53)/(0, 90, 0)";

// Records of the store list whose object name is `name`.
int RecordsOf(const std::string& container, const std::string& name) {
  int n = 0;
  std::istringstream in(container);
  for (std::string line; std::getline(in, line);) n += line.rfind(name + "/", 0) == 0;
  return n;
}

using Saved = std::map<std::string, std::string>;  // key -> value, as text

// Cereal units the save holds in boxes and in slot records a restart rebuilds.
int CerealSaved(const Saved& s) {
  int n = 0;
  for (auto& [key, value] : s) {
    std::vector<std::string> f;
    std::istringstream in(value);
    if (key == "GamePlayContainers") {
      for (std::string line; std::getline(in, line);) {
        f.clear();
        std::istringstream fields(line);
        for (std::string x; std::getline(fields, x, '/');) f.push_back(x);
        if (f.size() >= 7 && f[0] == "Interactive Box" && f[2] == "cereal") n += std::stoi(f[4]);
      }
      continue;
    }
    for (std::string x; std::getline(in, x, '/');) f.push_back(x);
    n += f.size() == 6 && f[1] == "cereal" && f[3] == "active";
  }
  return n;
}

class KillAtCommitTest : public ScriptedPlayTest {
 protected:
  // Plays `text` in the store, to its end.
  int Play(const std::string& text, std::string* out) {
    std::ofstream(dir / "play.txt") << text;
    return Run("--scene MainShopScene --script " + (dir / "play.txt").string(), out);
  }
  // A named store with one furniture box of `item` on the sales floor.
  void StoreWithBigBox(const std::string& item, const std::string& icon) {
    std::string out;
    ASSERT_EQ(Play("wait 0.5\ntype fieldValue \"Corner Shop\"\nwait 0.1\npress BtnVerifie\nwait 0.2\n", &out), 0)
        << out;
    SetText("GamePlayContainers", kStarters + "\nBigBox/" + item + "/" + icon + "/0/0/(25, 0.3, -6)/(0, 0, 0)/#51");
  }
  // Unpacks the box, aims its ghost at the floor below the shelf's top row and places it.
  static std::string PlaceScript() {
    return "wait 0.5\n"
           "walk-to BigBox\n"
           "aim BigBox\n"
           "wait 0.2\n"
           "press UnpackItem\n"
           "wait 0.2\n"
           "aim Row3\n"
           "wait 0.3\n"
           "press PlaceBtn\n";
  }
  // Plays `text` in the store and, from its start, reads the save after every
  // commit it catches: `check` sees each one, and the run is killed (SIGKILL)
  // at the first for which `killNow` holds.
  void KillWhenSaved(const std::string& text, const std::function<void(const Saved&)>& check,
                     const std::function<bool(const Saved&)>& killNow) {
    std::ofstream(dir / "play.txt") << text;
    std::vector<std::string> words{SHOPFRONT_BIN, "--headless",          "--save-dir", dir.string(),
                                   "--scene",     "MainShopScene", "--script",   (dir / "play.txt").string()};
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2((dir / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 200);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr);
    bool seen = false;
    int status = 0;
    Saved last;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (!seen && std::chrono::steady_clock::now() < until && ::waitpid(pid, &status, WNOHANG) == 0) {
      Saved now;
      while (st && sqlite3_step(st) == SQLITE_ROW) {
        auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        if (k && v) now[k] = v;
      }
      if (st) sqlite3_reset(st);
      if (!now.empty() && now != last) {
        last = now;
        check(now);
        seen = killNow(now);
      }
      if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const bool running = ::waitpid(pid, &status, WNOHANG) == 0;
    if (running) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    ASSERT_TRUE(seen) << "the save never showed the moment to kill at";
    ASSERT_TRUE(running) << "the run ended before it was killed";
  }
  // The store as a fresh start on the save rebuilds it, and its list.
  nlohmann::json Restarted(std::string& container) {
    std::string out;
    EXPECT_EQ(Play("wait 0.5\ndump " + (dir / "after.json").string() + "\n", &out), 0) << out;
    container = Key("GamePlayContainers");
    return Dump("after.json");
  }
};

struct Piece {
  const char* Name;  // the furniture model
  const char* Item;
  const char* Icon;
  bool Kill;  // SIGKILL at the first commit without the box; else quit the frame after PLACE
};

class PlacedPiece : public KillAtCommitTest, public ::testing::WithParamInterface<Piece> {};

TEST_P(PlacedPiece, IsSavedInTheFrameItsBoxGoes) {
  const Piece& c = GetParam();
  StoreWithBigBox(c.Item, c.Icon);
  if (c.Kill) {
    // Every commit caught holds the piece in its box or placed, never neither.
    KillWhenSaved(
        PlaceScript() + "wait 600\n",
        [&](const Saved& s) {
          const std::string& v = s.at("GamePlayContainers");
          EXPECT_EQ(RecordsOf(v, "BigBox") + RecordsOf(v, c.Name), 1) << v;
        },
        [](const Saved& s) { return RecordsOf(s.at("GamePlayContainers"), "BigBox") == 0; });
  } else {
    std::string out;
    ASSERT_EQ(Play(PlaceScript() + "quit\n", &out), 0) << out;
  }
  std::string container;
  const auto after = Restarted(container);
  EXPECT_EQ(RecordsOf(container, "BigBox"), 0) << container;
  EXPECT_EQ(RecordsOf(container, c.Name), 1) << container;
  int pieces = 0, boxes = 0;
  for (auto& o : after["objects"]) {
    pieces += o["name"] == c.Name && o["active"] == true;
    boxes += o["name"] == "BigBox";
  }
  EXPECT_EQ(pieces, 1);
  EXPECT_EQ(boxes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Furniture, PlacedPiece,
    ::testing::Values(Piece{"Fridge - Double", "Double-Fridge", "fridge", false},
                      Piece{"Fridge - Double", "Double-Fridge", "fridge", true},
                      Piece{"SideCashier", "Side-Cashier", "side_cashier", false},
                      Piece{"SideCashier", "Side-Cashier", "side_cashier", true}),
    [](const auto& info) {
      std::string name = info.param.Icon;
      std::erase(name, '_');
      return name + (info.param.Kill ? "Killed" : "Quit");
    });

// The player puts the box down while its units still glide to the row and
// changes the row's price: the row is saved then with slots whose units have
// not landed yet. Killed at that commit, the store keeps every unit.
TEST_F(KillAtCommitTest, ARowRepricedWhileAFillGlidesKeepsItsUnitsOnAKill) {
  std::string out;
  ASSERT_EQ(Play("wait 0.5\ntype fieldValue \"Corner Shop\"\nwait 0.1\npress BtnVerifie\nwait 0.2\n", &out), 0)
      << out;
  SetText("GamePlayContainers",
          kStarters + "\nInteractive Box/Cereal General Shelf Box/cereal/0/12/(24, 0.3, -2)/(0, 0, 0)/#50");
  // One unit stands on the row already, priced 3.
  SetText("Shelf - Single/Single-Shelf/single_shelf/1/0Row2Slot1Shelf - Single",
          "Row2Slot1/cereal/Cereal General Shelf Box/active/3/4.2");
  constexpr int kUnits = 13;
  auto repriced = [](const Saved& s) {
    for (auto& [key, value] : s)
      if (value.find("/cereal/Cereal General Shelf Box/active/3.5/") != std::string::npos) return true;
    return false;
  };
  KillWhenSaved(
      "wait 0.5\n"
      "walk-to \"Interactive Box\"\n"
      "aim \"Interactive Box\"\n"
      "wait 0.2\n"
      "press PickUp\n"
      "wait 0.2\n"
      "walk-to CheckOut\n"
      "walk-to PointTarget\n"
      "aim Row2\n"
      "wait 0.3\n"
      "press FillShelfBtn\n"
      "aim StoreFloor\n"
      "wait 0.1\n"
      "press DropBtn\n"
      "wait 1.1\n"
      "aim \"Shelf - Single/Row2/PriceBG/PriceTag\"\n"
      "wait 0.2\n"
      "press ChangePriceBtn\n"
      "type PriceInput 3.5\n"
      "press BtnConfirmPrice\n"
      "wait 600\n",
      [&](const Saved& s) { EXPECT_EQ(CerealSaved(s), kUnits); }, repriced);
  std::string container;
  const auto after = Restarted(container);
  int shelved = 0, boxed = 0;
  for (auto& o : after["objects"]) {
    if (o["name"] != "Cereal") continue;
    const std::string path = o["path"];
    shelved += path.find("Shelf - Single/Row2/") == 0;
    boxed += path.find("Interactive Box/") != std::string::npos;
  }
  EXPECT_EQ(shelved, 6);
  EXPECT_EQ(shelved + boxed, kUnits);
}

}  // namespace
