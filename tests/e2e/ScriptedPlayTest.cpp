// Whole runs of the game: first and later launches, and opening the store by script.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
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

// The whole road of a sale in the real store: order, stock and price a shelf,
// serve a cash and a card customer at the counter, then buy an employee counter.
TEST_F(ScriptedPlayTest, StockAShelfServeACashAndACardCustomerThenAnEmployeeSells) {
  const std::string scripts = SHOPFRONT_E2E_SCRIPTS;
  std::string out;
  ASSERT_EQ(Run("--script " + scripts + "/stock-a-shelf.txt", &out), 0) << out;
  EXPECT_EQ(float(std::stod(Key("CashValue"))), 473.60f) << "the box of cereal was paid for";
  ASSERT_EQ(Run("--scene MainShopScene --script " + scripts + "/serve-at-the-counter.txt", &out), 0) << out;
  // Exactly the two bills, 5.00 and 2.50, to the cent.
  EXPECT_EQ(float(std::stod(Key("CashValue"))), 481.10f);
  EXPECT_EQ(Key("LevelPicker"), "5.0");

  // Later: an employee counter bought, placed and selling while nobody mans the main one.
  SetKey("LevelStore", "float", 3);
  SetKey("CashValue", "float", 1000);
  SetKey("LiscenseNo", "int", 3);
  ASSERT_EQ(Run("--scene MainShopScene --script " + scripts + "/employee-counter.txt", &out), 0) << out;
  const double sold = std::stod(Key("CashValue")) - 550;  // after paying 450 for the counter
  EXPECT_GE(sold, 2.5) << "the employee sold at least one cereal";
  EXPECT_NEAR(std::fmod(sold, 2.5), 0, 1e-3) << "at the shelf price";
  EXPECT_EQ(Key("LevelPicker"), "0.0") << "an employee's sales raise no progress";
}

TEST_F(ScriptedPlayTest, WalkToFailsForAnUnknownObject) {
  std::string out;
  EXPECT_EQ(Script("wait 0.2\nwalk-to Nowhere\n", &out), 1);
  EXPECT_NE(out.find("script line 2"), std::string::npos) << out;
}

}  // namespace
