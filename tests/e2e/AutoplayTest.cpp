// The autoplay bot on a fresh save: it plays the real game through the
// script actions, and what it leaves must add up, in its account and in the save.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/ScriptedPlay.h"

namespace {

// The numbers of one summary line: "autoplay end cash 450.50 level 1 shelves 27 ...".
std::map<std::string, double> Summary(const std::string& output, const std::string& label) {
  std::map<std::string, double> out;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("autoplay " + label + " ", 0) != 0) continue;
    static const std::regex pair(R"(([a-z-]+) (-?[0-9]+(\.[0-9]+)?))");
    for (std::sregex_iterator it(line.begin(), line.end(), pair), end; it != end; ++it)
      out[(*it)[1]] = std::stod((*it)[2]);
  }
  return out;
}

std::vector<std::string> SummaryLines(const std::string& output) {
  std::vector<std::string> out;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("autoplay ", 0) == 0) out.push_back(line);
  return out;
}

class AutoplayTest : public ScriptedPlayTest {
 protected:
  // Product units a dump holds on shelf slots ("Row2Slot3") and in box slots ("Slots/Slot4"),
  // shown or not: a slot with a child is a unit.
  static std::pair<int, int> Units(const nlohmann::json& dump) {
    static const std::regex shelfSlot(R"(.*/Row[0-9]+Slot[0-9]+/[^/]+)"), boxSlot(R"(.*/Slots/Slot[0-9]+/[^/]+)");
    int shelves = 0, boxes = 0;
    for (auto& o : dump["objects"]) {
      const std::string path = o["path"];
      if (std::regex_match(path, shelfSlot)) ++shelves;
      else if (std::regex_match(path, boxSlot)) ++boxes;
    }
    return {shelves, boxes};
  }
  // Shoppers a dump shows, each of whom may hold up to four units on the way to the counter.
  static int Shoppers(const nlohmann::json& dump) {
    int n = 0;
    for (auto& o : dump["objects"])
      for (auto& c : o["components"]) n += c == "NPC";
    return n;
  }
  // Units a customer laid on the counter, not yet scanned or not yet bagged.
  static int OnTheCounter(const nlohmann::json& dump) {
    static const std::regex slot(R"(.*CheckOut/(CounterSlot|EndSlot)[0-9]+/[^/]+)");
    int n = 0;
    for (auto& o : dump["objects"]) n += std::regex_match(std::string(o["path"]), slot);
    return n;
  }
  // The bot's account and the save agree, and no delivered unit went missing.
  void CheckBooks(const std::string& out, const nlohmann::json& dump, double start = 500) {
    auto end = Summary(out, "end");
    ASSERT_FALSE(end.empty()) << out;
    EXPECT_DOUBLE_EQ(end["start"], start);
    EXPECT_NEAR(end["cash"], end["start"] + end["sales"] + end["employee"] - end["purchases"], 0.005) << out;
    EXPECT_NEAR(std::stod(Key("CashValue")), end["cash"], 0.005) << "the save holds what the HUD showed";
    const auto [shelves, boxes] = Units(dump);
    EXPECT_EQ(shelves, int(end["shelves"]));
    EXPECT_EQ(boxes, int(end["boxes"]));
    const int elsewhere = int(end["delivered"]) - shelves - boxes - int(end["sold"]);
    EXPECT_GE(elsewhere, 0) << "more units in the store than were delivered\n" << out;
    EXPECT_LE(elsewhere, 4 * Shoppers(dump) + OnTheCounter(dump)) << "delivered units went missing\n" << out;
    CheckFigures(end, out);
  }
  // The store's own figures, counted where the money moved, agree with the bot's books to the cent.
  void CheckFigures(std::map<std::string, double>& end, const std::string& out) {
    const std::string text = Key("StatsTotal");
    ASSERT_FALSE(text.empty()) << out;
    const auto total = nlohmann::json::parse(text);
    auto cents = [](double dollars) { return std::llround(dollars * 100); };
    EXPECT_EQ(total["revenue"].get<long long>(), cents(end["sales"] + end["employee"])) << text << "\n" << out;
    EXPECT_EQ(total["cost"].get<long long>(), cents(end["orders"])) << text;
    EXPECT_EQ(total["served"], nlohmann::json::array({int(end["by-card"]), int(end["by-cash"]),
                                                      int(end["employee-served"])}))
        << text;
    int units = 0;
    for (auto& u : total["units"]) {
      units += u[1].get<int>();
      // Counted as the product, whether the unit came in a delivered box or was rebuilt from the save.
      EXPECT_EQ(u[0].get<std::string>().find("Box"), std::string::npos) << text;
      EXPECT_EQ(u[0].get<std::string>().find("Crate"), std::string::npos) << text;
    }
    // The bot counts a unit as it lands on an employee counter, before the sale closes.
    EXPECT_LE(units, int(end["sold"])) << text;
    EXPECT_GE(units + 4, int(end["sold"])) << text;
    // While the history still holds every day, the days add up to the totals.
    const auto days = nlohmann::json::parse(Key("StatsDays").empty() ? "[]" : Key("StatsDays"));
    EXPECT_EQ(int(days.size()), int(end["days"]));
    if (days.size() < 7) {
      auto all = days;
      all.push_back(nlohmann::json::parse(Key("StatsToday")));
      long long revenue = 0, cost = 0;
      int served = 0;
      for (auto& d : all) {
        revenue += d["revenue"].get<long long>();
        cost += d["cost"].get<long long>();
        for (auto& s : d["served"]) served += s.get<int>();
      }
      EXPECT_EQ(revenue, total["revenue"].get<long long>());
      EXPECT_EQ(cost, total["cost"].get<long long>());
      EXPECT_EQ(served, int(end["served"]) + int(end["employee-served"]));
    }
  }
};

TEST_F(AutoplayTest, AFewMinutesFromAFreshSaveStockTheStoreAndAddUp) {
  std::string out;
  ASSERT_EQ(Run("--autoplay --seconds 240 --seed 3 --dump " + (dir / "end.json").string(), &out), 0) << out;
  const auto lines = SummaryLines(out);
  ASSERT_EQ(lines.size(), 5u) << "one line a game minute and one at the end\n" << out;
  const auto dump = Dump("end.json");
  CheckBooks(out, dump);
  auto end = Summary(out, "end");
  EXPECT_GT(end["purchases"], 0) << "it bought stock";
  EXPECT_GE(end["shelves"] + end["sold"], 12) << "it stocked the shelves\n" << out;
  EXPECT_EQ(Key("storeName"), "Autoplay Mart");
  EXPECT_EQ(Object(dump, "World/Entrance/DoorSign"), nullptr) << "the sign was turned to open";
  for (auto& o : dump["objects"]) EXPECT_NE(o["name"], "doorclose") << o["path"];

  // The save reopens with every unit where the bot left it; a unit still on
  // its way from a box to a row when the game ended is saved on the row, and
  // one a shopper had taken but not paid for is back on its row (shoppers are
  // not saved), never more than they held.
  ASSERT_EQ(Run("--scene MainShopScene --seconds 1 --dump " + (dir / "again.json").string(), &out), 0) << out;
  const auto [shelves, boxes] = Units(Dump("again.json"));
  const int unpaid = int(end["delivered"]) - int(end["shelves"]) - int(end["boxes"]) - int(end["sold"]);
  EXPECT_GE(shelves, int(end["shelves"]));
  EXPECT_GE(boxes + shelves, int(end["boxes"]) + int(end["shelves"]));
  EXPECT_LE(boxes + shelves, int(end["boxes"]) + int(end["shelves"]) + unpaid);

  // The same seed on a fresh save plays the same game.
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string again;
  ASSERT_EQ(Run("--autoplay --seconds 240 --seed 3", &again), 0) << again;
  EXPECT_EQ(SummaryLines(again), lines);
}

// Past the first day's 450 s the bot starts the next day and puts the report
// away; the closed day and the one under way share the bot's books between them.
TEST_F(AutoplayTest, PastTheFirstDayTheFiguresSplitIntoDaysAndStillAddUp) {
  std::string out;
  ASSERT_EQ(Run("--autoplay --seconds 540 --seed 2 --dump " + (dir / "end.json").string(), &out), 0) << out;
  auto end = Summary(out, "end");
  ASSERT_EQ(end["days"], 1) << out;
  const auto dump = Dump("end.json");
  CheckBooks(out, dump);
  const auto closed = nlohmann::json::parse(Key("StatsDays"));
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0]["day"], 1);
  EXPECT_GT(closed[0]["revenue"].get<long long>(), 0) << "the first day sold";
  EXPECT_EQ(nlohmann::json::parse(Key("StatsToday"))["day"], 2);
  const auto* card = Object(dump, "HUD/PanelDayReport");
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE((*card)["activeInHierarchy"]) << "the report was put away";
}

TEST_F(AutoplayTest, AutoplayOptionsThatCannotWorkAreRefused) {
  std::string out;
  EXPECT_EQ(Run("--autoplay", &out), 2) << out;  // headless without an end
  EXPECT_NE(out.find("--autoplay needs --seconds"), std::string::npos) << out;
  std::ofstream(dir / "play.txt") << "wait 1\n";
  EXPECT_EQ(Run("--autoplay --seconds 5 --script " + (dir / "play.txt").string(), &out), 2) << out;
}

// Where the pieces of furniture of a name stand (not ghosts, not the hidden copy a purchase is made from).
std::vector<nlohmann::json> Standing(const nlohmann::json& dump, const std::string& name) {
  std::vector<nlohmann::json> out;
  for (auto& o : dump["objects"])
    if (o["path"] == name && o["activeInHierarchy"]) out.push_back(o["position"]);
  return out;
}

// Units standing on the rows of a shelf that stands at `at`.
int UnitsOnShelfAt(const nlohmann::json& dump, const nlohmann::json& at) {
  static const std::regex slot(R"([^/]+/Row[0-9]+/Row[0-9]+Slot[0-9]+/[^/]+)");
  int n = 0;
  for (auto& o : dump["objects"]) {
    if (!std::regex_match(std::string(o["path"]), slot)) continue;
    const double dx = double(o["position"][0]) - double(at[0]), dz = double(o["position"][2]) - double(at[2]);
    n += dx * dx + dz * dz < 0.8 * 0.8;
  }
  return n;
}

// A store named and stocked with its two starter pieces, then given what a case needs.
struct Prepared {
  const char* Name;
  int Level, Licence;
  double Cash;
  std::string Containers;  // records added to the starter pieces
  int Seconds;
  std::function<void(const nlohmann::json& dump, std::map<std::string, double>& end, const std::string& out)> Check;
};

const std::string kStarters =
    "Shelf - Single/Single-Shelf/single_shelf/1/0/(22.61, 0.15, -4.411)/(0, 180, 0)\n"
    "Fruit - Single/Fruit-Shelf/single_shelf/1/0/(23.91, 0.15, 0.53)/(0, 90, 0)";
std::string CerealBox(int id, int units, const std::string& at) {
  return "\nInteractive Box/Cereal General Shelf Box/cereal/0/" + std::to_string(units) + "/" + at +
         "/(0, 0, 0)/#" + std::to_string(id);
}
// The sales floor, inside the walls: furniture placed here is in the shoppers' reach and out of the doorways.
void OnTheSalesFloor(const nlohmann::json& at) {
  EXPECT_GT(double(at[0]), 16.5);
  EXPECT_LT(double(at[0]), 29.5);
  EXPECT_GT(double(at[2]), -7.5);
  EXPECT_LT(double(at[2]), 3.5);
  EXPECT_LT(double(at[1]), 0.3) << "it stands on the floor";
}

// From a prepared store the bot carries each of its later flows through to the end.
TEST_F(AutoplayTest, FromAPreparedStoreTheBotAddsAShelfAnEmployeeCounterAndSweeps) {
  const Prepared cases[] = {
      // Four boxes of cereal for a shelf of eighteen slots: it buys a second
      // shelf, carries it in, places it and stocks it.
      {"shelf", 2, 0, 2000,
       CerealBox(50, 12, "(28, 0.3, -6)") + CerealBox(51, 12, "(28, 0.3, -4.5)") +
           CerealBox(52, 12, "(26.5, 0.3, -6)") + CerealBox(53, 12, "(26.5, 0.3, -4.5)"),
       220,
       [](const nlohmann::json& dump, std::map<std::string, double>&, const std::string& out) {
         const auto shelves = Standing(dump, "Shelf - Single");
         ASSERT_EQ(shelves.size(), 2u) << out;
         OnTheSalesFloor(shelves[1]);
         // Not into another piece, nor onto a spot shoppers stroll to.
         auto apart = [&](const nlohmann::json& a) {
           return std::hypot(double(a[0]) - double(shelves[1][0]), double(a[2]) - double(shelves[1][2]));
         };
         EXPECT_GT(apart(shelves[0]), 1.5);
         for (const auto& fruit : Standing(dump, "Fruit - Single")) EXPECT_GT(apart(fruit), 1.5);
         for (int k = 0; k <= 3; ++k) {
           const auto* point = Object(dump, "World/Customers/CustomerPoints/TargetWayPoint" + std::to_string(k));
           ASSERT_NE(point, nullptr);
           EXPECT_GT(apart((*point)["position"]), 1.0) << "on strolling point " << k;
         }
         EXPECT_GT(UnitsOnShelfAt(dump, shelves[1]), 0) << "the new shelf was stocked\n" << out;
       }},
      // Licence 3 and savings: the employee counter is bought, placed, and sells.
      {"counter", 3, 3, 2000, CerealBox(50, 12, "(28, 0.3, -6)") + CerealBox(51, 12, "(28, 0.3, -4.5)"), 150,
       [](const nlohmann::json& dump, std::map<std::string, double>& end, const std::string& out) {
         const auto counters = Standing(dump, "SideCashier");
         ASSERT_EQ(counters.size(), 1u) << out;
         OnTheSalesFloor(counters[0]);
         EXPECT_GT(end["employee"], 0) << "the employee sold\n" << out;
       }},
      // An empty box in the closed-off expansion, where no walk reaches: the paid sweep takes it.
      {"sweep", 3, 0, 2000, CerealBox(60, 0, "(23, 0.3, 8)"), 150,
        [](const nlohmann::json& dump, std::map<std::string, double>& end, const std::string& out) {
         EXPECT_GE(end["purchases"], 50) << "the sweep was paid for";
         for (auto& o : dump["objects"])
           if (o["path"] == "Interactive Box") {
             const double dx = double(o["position"][0]) - 23, dz = double(o["position"][2]) - 8;
             EXPECT_GT(dx * dx + dz * dz, 1) << "the box out of reach is still there\n" << out;
           }
       }},
  };
  for (const Prepared& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string out;
    std::ofstream(dir / "name.txt")
        << "wait 0.5\ntype fieldValue \"Corner Shop\"\nwait 0.1\npress BtnVerifie\nwait 0.2\n";
    ASSERT_EQ(Run("--scene MainShopScene --script " + (dir / "name.txt").string(), &out), 0) << out;
    SetKey("LevelStore", "float", c.Level);
    SetKey("LiscenseNo", "int", c.Licence);
    SetKey("CashValue", "float", c.Cash);
    SetText("GamePlayContainers", kStarters + c.Containers);
    const std::string file = (dir / "end.json").string();
    ASSERT_EQ(Run("--autoplay --seconds " + std::to_string(c.Seconds) + " --seed 1 --dump " + file, &out), 0) << out;
    const auto dump = Dump("end.json");
    CheckBooks(out, dump, c.Cash);
    auto end = Summary(out, "end");
    c.Check(dump, end, out);
  }
}

// One game hour on each of three seeds, with the long run's checks every game
// minute: opt-in (`make autoplay`), too long for every test run.
TEST_F(AutoplayTest, DISABLED_OneGameHourServesCardAndCashCustomersAtAProfit) {
  ::setenv("SHOPFRONT_AUTOPLAY_CHECK", "1", 1);
  for (int seed : {1, 2, 3}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string out;
    const std::string file = (dir / "hour.json").string();
    ASSERT_EQ(Run("--autoplay --seconds 3600 --seed " + std::to_string(seed) + " --dump " + file, &out), 0) << out;
    std::cout << "seed " << seed << ": " << SummaryLines(out).back() << "\n";
    CheckBooks(out, Dump("hour.json"));
    auto end = Summary(out, "end");
    EXPECT_GT(end["cash"], end["start"]) << out;
    EXPECT_GE(end["by-card"], 20) << out;
    EXPECT_GE(end["by-cash"], 20) << out;
    EXPECT_EQ(end["faults"], 0) << out;
    EXPECT_GE(end["days"], 5) << "a day is 450 s, then 600 s";
  }
  ::unsetenv("SHOPFRONT_AUTOPLAY_CHECK");
}

}  // namespace
