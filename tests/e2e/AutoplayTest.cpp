// The autoplay bot on a fresh save: it plays the real game through the
// script actions, and what it leaves must add up, in its account and in the save.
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
  void CheckBooks(const std::string& out, const nlohmann::json& dump) {
    auto end = Summary(out, "end");
    ASSERT_FALSE(end.empty()) << out;
    EXPECT_DOUBLE_EQ(end["start"], 500);
    EXPECT_NEAR(end["cash"], end["start"] + end["sales"] - end["purchases"], 0.005) << out;
    EXPECT_NEAR(std::stod(Key("CashValue")), end["cash"], 0.005) << "the save holds what the HUD showed";
    const auto [shelves, boxes] = Units(dump);
    EXPECT_EQ(shelves, int(end["shelves"]));
    EXPECT_EQ(boxes, int(end["boxes"]));
    const int elsewhere = int(end["delivered"]) - shelves - boxes - int(end["sold"]);
    EXPECT_GE(elsewhere, 0) << "more units in the store than were delivered\n" << out;
    EXPECT_LE(elsewhere, 4 * Shoppers(dump) + OnTheCounter(dump)) << "delivered units went missing\n" << out;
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
  // its way from a box to a row when the game ended is saved on the row.
  ASSERT_EQ(Run("--scene MainShopScene --seconds 1 --dump " + (dir / "again.json").string(), &out), 0) << out;
  const auto [shelves, boxes] = Units(Dump("again.json"));
  EXPECT_GE(shelves, int(end["shelves"]));
  EXPECT_EQ(boxes + shelves, int(end["boxes"]) + int(end["shelves"]));

  // The same seed on a fresh save plays the same game.
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string again;
  ASSERT_EQ(Run("--autoplay --seconds 240 --seed 3", &again), 0) << again;
  EXPECT_EQ(SummaryLines(again), lines);
}

TEST_F(AutoplayTest, AutoplayOptionsThatCannotWorkAreRefused) {
  std::string out;
  EXPECT_EQ(Run("--autoplay", &out), 2) << out;  // headless without an end
  EXPECT_NE(out.find("--autoplay needs --seconds"), std::string::npos) << out;
  std::ofstream(dir / "play.txt") << "wait 1\n";
  EXPECT_EQ(Run("--autoplay --seconds 5 --script " + (dir / "play.txt").string(), &out), 2) << out;
}

// One game hour: opt-in (`make autoplay`), too long for every test run.
TEST_F(AutoplayTest, DISABLED_OneGameHourServesCardAndCashCustomersAtAProfit) {
  std::string out;
  ASSERT_EQ(Run("--autoplay --seconds 3600 --seed 1 --dump " + (dir / "hour.json").string(), &out), 0) << out;
  std::cout << SummaryLines(out).back() << "\n";
  CheckBooks(out, Dump("hour.json"));
  auto end = Summary(out, "end");
  EXPECT_GT(end["cash"], end["start"]) << out;
  EXPECT_GE(end["by-card"], 20) << out;
  EXPECT_GE(end["by-cash"], 20) << out;
}

}  // namespace
