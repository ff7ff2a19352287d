// Whole runs of the game: first and later launches, and opening the store by script.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

class ScriptedPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("shopfront-e2e-" + std::to_string(::getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::string& args, std::string* output = nullptr) {
    std::string cmd = std::string(SHOPFRONT_BIN) + " --headless --save-dir " + dir.string() + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    int status = p ? ::pclose(p) : -1;
    if (output) *output = out;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int Script(const std::string& text, std::string* output = nullptr) {
    std::ofstream(dir / "play.txt") << text;
    return Run("--script " + (dir / "play.txt").string(), output);
  }
  nlohmann::json Dump(const std::string& name) {
    std::ifstream f(dir / name);
    return nlohmann::json::parse(f);
  }
  static const nlohmann::json* Object(const nlohmann::json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
      if (o["path"] == path) return &o;
    return nullptr;
  }
  // What the save holds under a key, as text.
  std::string Key(const std::string& key) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open((dir / "prefs.sqlite3").string().c_str(), &db) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
  }
  void SetKey(const std::string& key, const char* kind, double value) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, kind, -1, SQLITE_STATIC);
    sqlite3_bind_double(st, 3, value);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  fs::path dir;
};

TEST_F(ScriptedPlayTest, FirstLaunchThenLaterLaunchesOfTheStore) {
  ASSERT_EQ(Run("--scene MainShopScene --seconds 2 --dump " + (dir / "first.json").string()), 0);
  EXPECT_EQ(Key("CashValue"), "500.0");
  EXPECT_EQ(Key("LevelStore"), "1.0");
  EXPECT_EQ(Key("PembLauncher"), "done");
  EXPECT_EQ(Key("PembMusic"), "on");
  EXPECT_EQ(Key("GamePlayContainers"),
            "Shelf - Single/Single-Shelf/single_shelf/1/0/(22.61, 0.15, -4.411)/(0, 180, 0)\n"
            "Fruit - Single/Fruit-Shelf/single_shelf/1/0/(23.91, 0.15, 0.53)/(0, 90, 0)");
  for (const char* k : {"resolution", "LookXValue", "LookYValue", "CashierLook"}) EXPECT_EQ(Key(k), "0.5") << k;
  auto first = Dump("first.json");
  EXPECT_EQ((*Object(first, "HUD/StoreCard/CashValue"))["fields"]["text"], "500.00$");
  EXPECT_EQ((*Object(first, "HUD/StoreCard/StoreLevel"))["fields"]["text"], "STORE LEVEL 1");
  EXPECT_TRUE((*Object(first, "HUD/PanelLoginName"))["active"]);

  SetKey("LevelPicker", "float", 2.5);
  ASSERT_EQ(Run("--scene MainShopScene --seconds 2 --dump " + (dir / "later.json").string()), 0);
  auto later = Dump("later.json");
  EXPECT_FALSE((*Object(later, "HUD/PanelLoginName"))["active"]) << "a later launch does not ask for a name";
  EXPECT_EQ((*Object(later, "HUD/StoreCard/StoreLevel"))["fields"]["text"], "STORE LEVEL 2");
  EXPECT_EQ(Key("LevelPicker"), "0.0");
  int shelves = 0;
  for (auto& o : later["objects"]) shelves += o["name"] == "Shelf - Single" || o["name"] == "Fruit - Single";
  EXPECT_EQ(shelves, 2) << "restarting never duplicates furniture";
}

TEST_F(ScriptedPlayTest, ConsentNameAndTheSignOpenAndCloseTheStore) {
  std::string out;
  ASSERT_EQ(Script("wait 0.5\n"
                   "press Accept\n"
                   "wait 11\n"
                   "type fieldValue \"Corner Shop\"\n"
                   "wait 0.1\n"
                   "press BtnVerifie\n"
                   "walk-to \"Fruit - Single\"\n"
                   "walk-to DoorSign\n"
                   "aim DoorSign\n"
                   "wait 0.2\n"
                   "press BtnInteract\n"
                   "wait 1\n"
                   "dump " + (dir / "open.json").string() + "\n"
                   "press BtnInteract\n"
                   "wait 1\n"
                   "dump " + (dir / "closed.json").string() + "\n",
                   &out),
            0)
      << out;
  EXPECT_EQ(Key("storeName"), "Corner Shop");
  EXPECT_EQ(Key("Privacy"), "1");
  EXPECT_NE(Object(Dump("open.json"), "World/Entrance/dooropen"), nullptr) << "the store is open";
  EXPECT_NE(Object(Dump("closed.json"), "World/Entrance/doorclose"), nullptr) << "and closed again";

  // A later launch goes straight through the splash.
  ASSERT_EQ(Script("wait 11\nexpect-text CashValue \"500.00$\"\n", &out), 0) << out;
}

TEST_F(ScriptedPlayTest, WalkToFailsForAnUnknownObject) {
  std::string out;
  EXPECT_EQ(Script("wait 0.2\nwalk-to Nowhere\n", &out), 1);
  EXPECT_NE(out.find("script line 2"), std::string::npos) << out;
}

}  // namespace

namespace {

// ---- advertisements, on a named store opened straight from its scene

// Opens the store room, orders one box of the first product on the computer
// (473.60 left of 500) and walks away from the screen.
const char* const kOrderOneBox =
    "wait 1\n"
    "walk-to doorStoreRoom\n"
    "aim doorStoreRoom\n"
    "wait 0.2\n"
    "press BtnInteract\n"
    "wait 1.5\n"
    "walk-to InteractComputer\n"
    "aim InteractComputer\n"
    "wait 0.2\n"
    "press BtnInteract\n"
    "wait 0.5\n"
    "press +\n"
    "wait 0.1\n"
    "press AddToCart\n"
    "wait 0.2\n"
    "press OrderBtn\n"
    "wait 0.5\n"
    "press TurnOff\n"
    "wait 0.5\n"
    "expect-key CashValue 473.6\n";

class AdScriptTest : public ScriptedPlayTest {
 protected:
  void SetUp() override {
    ScriptedPlayTest::SetUp();
    std::string out;
    ASSERT_EQ(Script("wait 0.5\npress Accept\nwait 11\ntype fieldValue \"Ad Shop\"\nwait 0.1\npress BtnVerifie\n"
                     "wait 0.5\n",
                     &out),
              0)
        << out;
  }
  int Store(const std::string& ads, const std::string& text, std::string* out) {
    std::ofstream(dir / "ads.txt") << text;
    return Run("--scene MainShopScene --ads " + ads + " --script " + (dir / "ads.txt").string(), out);
  }
};

TEST_F(ScriptedPlayTest, ABadAdNetworkSettingIsRefused) {
  std::string out;
  EXPECT_EQ(Run("--seconds 1 --ads fill=sometimes", &out), 2);
  EXPECT_NE(out.find("bad value \"sometimes\" for ad network setting \"fill\""), std::string::npos) << out;
}

TEST_F(AdScriptTest, WithAdsAlwaysTheSpeedUpDeliversAtOnceAndLaterAdsPayOnlyTheirOwn) {
  std::string out;
  ASSERT_EQ(Store("fill=always,latency=0.5",
                  std::string(kOrderOneBox) +
                      "press SpeedUp\n"
                      "ad-watch\n"
                      "wait 1.1\n"
                      "expect-text NotifyUser \"Pick up the ordered items and put them in your store.\"\n"
                      "expect-key CashValue 473.6\n"
                      // The computer's cash reward: watched to the end, then one closed early.
                      "walk-to InteractComputer\n"
                      "aim InteractComputer\n"
                      "wait 0.2\n"
                      "press BtnInteract\n"
                      "wait 0.5\n"
                      "press BtnReward\n"
                      "ad-watch\n"
                      "wait 0.5\n"
                      "expect-key CashValue 533.6\n"
                      "press BtnReward\n"
                      "wait 2\n"
                      "ad-close\n"
                      "wait 1\n"
                      "expect-key CashValue 533.6\n",
                  &out),
            0)
      << out;
}

TEST_F(AdScriptTest, ComingBackFromTheBackgroundShowsTheAppOpenAd) {
  std::string out;
  // ad-close fails when no advertisement comes up.
  EXPECT_EQ(Store("fill=always", "wait 2\nbackground 60\nad-close\nwait 0.5\n", &out), 0) << out;
  EXPECT_EQ(Store("fill=never", "wait 2\nbackground 60\nad-close\n", &out), 1) << out;
}

TEST_F(AdScriptTest, WithAdsNeverTheDeliveryKeepsItsCountdownAndTheNoticeShows) {
  std::string out;
  ASSERT_EQ(Store("fill=never",
                  std::string(kOrderOneBox) +
                      "press SpeedUp\n"
                      "wait 7.5\n"
                      "expect-text AdnotAvailable \"No advertisement available right now. Try again later.\"\n"
                      "dump " + (dir / "noads.json").string() + "\n",
                  &out),
            0)
      << out;
  auto dump = Dump("noads.json");
  ASSERT_NE(Object(dump, "HUD/AdnotAvailable"), nullptr);
  EXPECT_TRUE((*Object(dump, "HUD/AdnotAvailable"))["active"]);
  EXPECT_TRUE((*Object(dump, "HUD/PanelDeliveryTime"))["active"]) << "the delivery still counts down";
  EXPECT_TRUE((*Object(dump, "HUD/SpeedUp"))["active"]);
  EXPECT_EQ(Object(dump, "AdCanvas/AdFullScreen"), nullptr) << "no advertisement was ever shown";
}

}  // namespace
