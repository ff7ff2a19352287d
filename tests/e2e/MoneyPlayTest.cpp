// The store's money as a player meets it, in the real store scene: paying
// exactly, prices in cents, garbage fees, licences, and a paid delivery that
// survives the game being killed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Opens the store-room door and the shop computer behind it, from where a game starts.
const char* kToTheComputer =
    "walk-to doorStoreRoom\n"
    "aim doorStoreRoom\n"
    "wait 0.2\n"
    "press BtnInteract\n"
    "wait 1.5\n"
    "walk-to InteractComputer\n"
    "aim InteractComputer\n"
    "wait 0.2\n"
    "press BtnInteract\n"
    "wait 0.2\n";

// On the open computer: one box of cereal, 12 at 2.2, into the basket and paid.
const char* kOrderCereal =
    "press +\n"
    "press AddToCart\n"
    "press OrderBtn\n";

class MoneyPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("shopfront-money-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A first launch sets the store up; naming it is the only step left.
    ASSERT_EQ(Play("wait 0.1\n"), 0) << Output();
    Sql("INSERT OR REPLACE INTO prefs VALUES('storeName', 'text', 'Corner Shop')");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs a statement on the save while no game has it open.
  void Sql(const std::string& statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error);
    const std::string why = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << why << "\n" << statement;
  }
  // What the save holds under a key ("" when nothing), read while the game may run.
  std::string Saved(const std::string& key) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2((dir / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db, 200);
      const std::string q = "SELECT value FROM prefs WHERE key = '" + key + "'";
      sqlite3_exec(
          db, q.c_str(),
          [](void* out, int, char** cols, char**) {
            *static_cast<std::string*>(out) = cols[0] ? cols[0] : "";
            return 0;
          },
          &value, nullptr);
    }
    sqlite3_close(db);
    return value;
  }

  // Starts the store on the save, playing `script`; its output goes to a log.
  pid_t Start(const std::string& script) {
    const fs::path file = dir / ("play" + std::to_string(++runs) + ".txt");
    std::ofstream(file) << script;
    log = dir / ("play" + std::to_string(runs) + ".log");
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(out, 2);
      ::execl(SHOPFRONT_BIN, SHOPFRONT_BIN, "--headless", "--scene", "MainShopScene", "--save-dir", dir.c_str(),
              "--script", file.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    return pid;
  }
  // The exit code, or -signal when a signal ended it.
  static int Wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
  int Play(const std::string& script) { return Wait(Start(script)); }
  std::string Output() {
    std::stringstream s;
    s << std::ifstream(log).rdbuf();
    return s.str();
  }
  nlohmann::json Dump(const std::string& name) { return nlohmann::json::parse(std::ifstream(dir / name)); }
  std::string DumpAt(const std::string& name) { return "dump " + (dir / name).string() + "\n"; }
  // The objects a player could see: active, and every parent active (the dump lists parents first).
  static std::vector<const nlohmann::json*> ShownObjects(const nlohmann::json& dump) {
    std::vector<const nlohmann::json*> out;
    std::vector<bool> activeAt;  // by depth, the last object seen there
    for (auto& o : dump["objects"]) {
      const std::string path = o["path"];
      const size_t depth = size_t(std::count(path.begin(), path.end(), '/'));
      activeAt.resize(depth + 1);
      activeAt[depth] = o["active"] && (depth == 0 || activeAt[depth - 1]);
      if (activeAt[depth]) out.push_back(&o);
    }
    return out;
  }
  static std::string TextAt(const nlohmann::json& dump, const std::string& path) {
    for (auto* o : ShownObjects(dump))
      if ((*o)["path"] == path) return (*o)["fields"].value("text", "");
    return "<not shown>";
  }
  static int Shown(const nlohmann::json& dump, const std::string& name) {
    int n = 0;
    for (auto* o : ShownObjects(dump)) n += (*o)["name"] == name;
    return n;
  }
  // A stored float as a number; the save holds it as a double's text.
  double SavedNumber(const std::string& key) {
    const std::string text = Saved(key);
    return text.empty() ? -1 : std::stod(text);
  }

  fs::path dir, log;
  int runs = 0;
};

// 12 x 2.2 in floats is more than 26.4, so paying exactly was refused; and
// 9 x 0.9 showed as 8.099999.
TEST_F(MoneyPlayTest, PricesAreExactCentsAndPayingExactlyTheTotalIsAccepted) {
  Sql("UPDATE prefs SET value = 26.4 WHERE key = 'CashValue'");
  ASSERT_EQ(Play(std::string(kToTheComputer) +
                 "press TabFreshButton\n"
                 "wait 0.1\n"
                 "press +\n"  // Apples: 9 at 0.9
                 "wait 0.1\n"
                 "expect-text All 8.1\n"
                 "press AddToCart\n"
                 "wait 0.1\n" +
                 DumpAt("apples.json") +
                 "press ClearBasket\n"
                 "press TabGroceryButton\n"
                 "wait 0.1\n"
                 "press +\n"  // Cereal: 12 at 2.2
                 "wait 0.1\n"
                 "expect-text All 26.4\n"
                 "press AddToCart\n"
                 "wait 0.1\n"
                 "press OrderBtn\n"
                 "wait 0.2\n"
                 "expect-key CashValue 0\n"
                 "expect-text PriceCash \"Shop Balance: $0.00\"\n" +
                 DumpAt("paid.json")),
            0)
      << Output();
  auto apples = Dump("apples.json");
  EXPECT_EQ(TextAt(apples, "HUD/PanelComputer/PanelBasket/Lines/BasketSall/Price"), "8.1$");
  EXPECT_EQ(TextAt(apples, "HUD/PanelComputer/PanelBasket/TotalPrice"), "<color=#14EE00> $</color> 8.1");
  auto paid = Dump("paid.json");
  EXPECT_EQ(TextAt(paid, "HUD/StoreCard/CashValue"), "0.00$");
  EXPECT_EQ(Shown(paid, "NoEnoughMoney"), 0);
  EXPECT_EQ(TextAt(paid, "HUD/PanelDeliveryTime/Deliverytimer").rfind("Next Delivery in:", 0), 0u);
}

// The garbage panel charged for a sweep that removed nothing, and took its
// fee from cash a purchase had spent during its wait, below zero.
TEST_F(MoneyPlayTest, TheGarbageFeeIsTakenOnlyForBoxesRemovedAndNeverBelowZero) {
  const std::string box = "Interactive Box/Cereal General Shelf Box/cereal/0/";
  Sql("UPDATE prefs SET value = 3 WHERE key = 'LevelStore'");
  Sql("UPDATE prefs SET value = 60 WHERE key = 'CashValue'");
  Sql("UPDATE prefs SET value = value || char(10) || '" + box + "5/(24.00, 0.20, -3.00)/(0.00, 0.00, 0.00)' "
      "WHERE key = 'GamePlayContainers'");
  ASSERT_EQ(Play("wait 0.5\n"
                 "press GarbageOpenBtn\n"
                 "press BtnGarbage\n"
                 "wait 4.5\n"
                 "expect-key CashValue 60\n" +
                 DumpAt("full.json")),
            0)
      << Output();
  EXPECT_EQ(TextAt(Dump("full.json"), "HUD/GarbageMessage/Text"), "No Garbage found");

  // Now an emptied box, and an order paid while the sweep waits.
  Sql("UPDATE prefs SET value = replace(value, '" + box + "5/', '" + box + "0/') WHERE key = 'GamePlayContainers'");
  ASSERT_EQ(Play(std::string(kToTheComputer) +
                 "press TurnOff\n"
                 "press GarbageOpenBtn\n"
                 "press BtnGarbage\n"
                 "press CloseGarbage\n"
                 "press BtnInteract\n"
                 "wait 0.1\n" +
                 kOrderCereal +
                 "wait 4.5\n"
                 "expect-key CashValue 33.6\n" +
                 DumpAt("spent.json")),
            0)
      << Output();
  auto spent = Dump("spent.json");
  EXPECT_EQ(TextAt(spent, "HUD/GarbageMessage/Text"), "Not Enough cash");
  EXPECT_EQ(Shown(spent, "Interactive Box"), 1) << "an unpaid sweep removes nothing";
}

// Buying a licence closed the computer and put its basket away for the rest of the visit.
TEST_F(MoneyPlayTest, AfterBuyingALicenceTheBasketOrdersAgain) {
  Sql("UPDATE prefs SET value = 2 WHERE key = 'LevelStore'");
  ASSERT_EQ(Play(std::string(kToTheComputer) +
                 "press LicenseBtn\n"
                 "wait 0.1\n"
                 "press purchaseLicense\n"  // the starter is owned: this is Product License 1
                 "wait 0.2\n"
                 "expect-key LiscenseNo 1\n"
                 "expect-key CashValue 350\n"
                 "press BtnInteract\n"
                 "wait 0.2\n" +
                 kOrderCereal +
                 "wait 0.2\n"
                 "expect-key CashValue 323.6\n"),
            0)
      << Output();
}

// The wait for a paid order lived only in memory: killed during the
// countdown, the game had taken the cash and never delivered.
TEST_F(MoneyPlayTest, APaidOrderArrivesAfterTheGameIsKilledDuringItsCountdown) {
  const pid_t game = Start(std::string(kToTheComputer) + kOrderCereal + "wait 300\n");
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int status = 0;
  while (std::abs(SavedNumber("CashValue") - 473.6) > 0.001 && std::chrono::steady_clock::now() < give_up &&
         ::waitpid(game, &status, WNOHANG) == 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ::kill(game, SIGKILL);
  ASSERT_EQ(Wait(game), -SIGKILL) << Output();
  ASSERT_NEAR(SavedNumber("CashValue"), 473.6, 0.001) << "paid before the kill\n" << Output();
  ASSERT_EQ(Saved("GamePlayContainers").find("Cereal"), std::string::npos) << "killed before the goods arrived";

  ASSERT_EQ(Play("wait 62\n" + DumpAt("after.json")), 0) << Output();
  auto after = Dump("after.json");
  EXPECT_EQ(Shown(after, "Interactive Box"), 1);
  EXPECT_NE(Saved("GamePlayContainers").find("Interactive Box/Cereal General Shelf Box/cereal/0/12/"),
            std::string::npos);
  EXPECT_EQ(Saved("PendingDelivery"), "") << "delivered once";
  EXPECT_NEAR(SavedNumber("CashValue"), 473.6, 0.001) << "and paid once";

  // Another start builds the box from its record alone.
  ASSERT_EQ(Play("wait 2\n" + DumpAt("again.json")), 0) << Output();
  EXPECT_EQ(Shown(Dump("again.json"), "Interactive Box"), 1);
}

}  // namespace
