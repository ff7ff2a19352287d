// The day's report, played: a day with a paid order and two served customers
// ends with NEXT DAY, and the card shows that day's figures; the computer's
// REPORT shows it again.
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/ScriptedPlay.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST_F(ScriptedPlayTest, NextDayShowsTheDaysReportAndTheComputerShowsItAgain) {
  const std::string scripts = SHOPFRONT_E2E_SCRIPTS;
  std::string out;
  // The first run orders a box of cereal (26.40); the second sells 5.00 in cash and 2.50 by card.
  ASSERT_EQ(Run("--script " + scripts + "/stock-a-shelf.txt", &out), 0) << out;
  const std::string served = Read(scripts + "/serve-at-the-counter.txt");
  std::ofstream(dir / "day.txt") << served << R"(
# The first day of a run lasts 450 s.
wait 390
ad-fill always
press dayEndButton
# The new day's advertisement comes first; the report waits under it.
ad-close
wait 0.5
expect-text ReportTitle "DAY 1 REPORT"
expect-text ReportServed 2
expect-text ReportServedCard 1
expect-text ReportServedCash 1
expect-text ReportServedEmployee 0
expect-text ReportRevenue 7.50$
expect-text ReportCost 26.40$
expect-text ReportProfit -18.90$
# The 5 progress of the two sales turned into a level during the day.
expect-key LevelStore 2
expect-text ReportLevels 1
expect-text ReportUnits 3
expect-text ReportProduct0Caption Cereal
expect-text ReportProduct0 3
expect-text ReportChartDay0 "DAY 1"
expect-layout
press CloseDayReport
wait 0.2
ad-fill never
press LeaveCash
wait 1
walk-to doorStoreRoom
aim doorStoreRoom
wait 0.1
press BtnInteract
wait 2
walk-to InteractComputer
aim InteractComputer
wait 0.1
press BtnInteract
wait 0.5
press BtnDayReport
wait 0.2
expect-text ReportTitle "DAY 1 REPORT"
expect-text ReportRevenue 7.50$
expect-layout
press CloseDayReport
press TurnOff
)";
  ASSERT_EQ(Run("--scene MainShopScene --script " + (dir / "day.txt").string(), &out), 0) << out;

  // What the card showed is what the store keeps, and the next day begins empty.
  const auto days = nlohmann::json::parse(Key("StatsDays"));
  ASSERT_EQ(days.size(), 1u);
  EXPECT_EQ(days[0]["served"], nlohmann::json::array({1, 1, 0}));
  EXPECT_EQ(days[0]["revenue"], 750);
  EXPECT_EQ(days[0]["cost"], 2640);
  EXPECT_EQ(days[0]["units"], nlohmann::json::parse(R"([["Cereal", 3]])"));
  const auto today = nlohmann::json::parse(Key("StatsToday"));
  EXPECT_EQ(today["day"], 2);
  EXPECT_EQ(today["revenue"], 0);
  EXPECT_EQ(float(std::stod(Key("CashValue"))), 481.10f) << "the report moved no money";
}

}  // namespace
