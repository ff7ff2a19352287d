// The store's goals: what reaches each, once for good; the reward claimed once;
// saves from before goals; the purchases that reach one cost what they did.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/StoreProgress.h"
#include "core/StoreStats.h"
#include "platform/ui/Image.h"
#include "tests/goals/GoalsWorld.h"

namespace {

using Kestrovanil::Cents;

// Adds nothing to the base; it gives these tests their suite name, while launching, stepping and
// the save come from GoalsWorld.
class GoalsTest : public GoalsWorld {};

Cents RewardOf(const Milestones& m, const std::string& id) {
  for (const auto& g : m.Goals())
    if (g.Id == id) return g.Reward;
  // An unknown id gives -1, so the check for a reward above 0 catches a misspelt goal as well as
  // one that pays nothing.
  return -1;
}

// Each event is sent three times: once to reach the goal, once more before the claim and once
// after a restart. The repeats must bring neither a second toast nor a second reward.
TEST_F(GoalsTest, EachGoalIsReachedOnceAndItsRewardClaimedOnceAcrossRestarts) {
  struct Case {
    const char* Goal;
    const char* Toast;
    std::function<void(Milestones&)> Event;
  };
  const Case cases[] = {
      {"FirstSale", "GOAL: First sale", [](Milestones& m) { m.OnCustomerServed(); }},
      {"FirstFridge", "GOAL: First fridge placed", [](Milestones& m) { m.OnFurniturePlaced("Fridge - Double"); }},
      {"EmployeeCounter", "GOAL: Employee counter placed", [](Milestones& m) { m.OnFurniturePlaced("SideCashier"); }},
      {"Licence3", "GOAL: Licence 3 bought", [](Milestones& m) { m.OnLicenceBought(3); }},
      {"SideHall", "GOAL: Side hall opened", [](Milestones& m) { m.OnHallOpened(1); }},
      {"BackHall", "GOAL: Back hall opened", [](Milestones& m) { m.OnHallOpened(2); }},
      {"Profit500", "GOAL: A day's profit of 500$", [](Milestones& m) { m.OnDayProfit(500'00); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Goal);
    // A new save for each case keeps a goal reached in one from counting as reached in the next.
    save = std::make_shared<Save>();
    LaunchStore(2, 500);
    const Cents start = Cash();
    EXPECT_FALSE(Goals().Reached(c.Goal));
    EXPECT_FALSE(Goals().Claim(c.Goal)) << "nothing to claim before it is reached";
    c.Event(Goals());
    // Toasts appear as time passes in the game, so the world has to be stepped before they are
    // read.
    StepSeconds(0.4);
    EXPECT_TRUE(Goals().Reached(c.Goal));
    EXPECT_NE(Toasts().find(c.Toast), std::string::npos) << Toasts();
    EXPECT_EQ(Cash(), start) << "reaching pays nothing by itself";
    c.Event(Goals());
    // The key is "Goal" followed by the id, as in GoalFirstSale. It must still be 1 after the
    // second event, so it marks the goal and does not count events.
    EXPECT_EQ(Engine::Prefs::GetInt("Goal" + std::string(c.Goal)), 1);

    const Cents reward = RewardOf(Goals(), c.Goal);
    ASSERT_GT(reward, 0);
    EXPECT_TRUE(Goals().Claim(c.Goal));
    EXPECT_FALSE(Goals().Claim(c.Goal));
    EXPECT_EQ(Cash(), start + reward);

    Restart();
    StepSeconds(2);
    EXPECT_TRUE(Goals().Reached(c.Goal)) << "kept by the save";
    c.Event(Goals());
    StepSeconds(0.4);
    EXPECT_EQ(Toasts().find("GOAL:"), std::string::npos) << "shown once only: " << Toasts();
    // The claim has to be in the save along with the goal, or every restart would let the player
    // collect the reward again.
    EXPECT_FALSE(Goals().Claim(c.Goal)) << "claimed before the restart";
    EXPECT_EQ(Cash(), start + reward);
  }
}

// A sale as the counters tell it: the day's figures first, then the goals.
static void sell(Milestones& m, Kestrovanil::Cents amount) {
  // The order matters because OnCustomerServed checks the day's profit too. With sales of 60.00
  // and 40.00 the other way round, the second check would still see 60.00 and miss Profit100.
  Kestrovanil::StoreStats::Sale(Kestrovanil::Till::Card, amount, {});
  m.OnCustomerServed();
}

TEST_F(GoalsTest, ThresholdsCountAndOtherThingsDoNot) {
  struct Case {
    const char* Why;
    std::function<void(Milestones&)> Events;
    std::vector<std::string> Reached, NotReached;
  };
  // Builds an event that serves n customers. n is captured by value, since the returned function
  // runs long after serve has returned.
  auto serve = [](int n) {
    return [n](Milestones& m) {
      for (int i = 0; i < n; ++i) m.OnCustomerServed();
    };
  };
  // Amounts are in cents, with the quote mark before the last two digits: 99'99 is 99.99$, one
  // cent short, while exactly 100.00$ is enough. Licence counts tick every licence up to the
  // number given, and a huge number must stop at the licences there are.
  const Case cases[] = {
      {"99 customers", serve(99), {"FirstSale"}, {"Served100"}},
      {"100 customers", serve(100), {"FirstSale", "Served100"}, {"Served500"}},
      {"a profit a cent short", [](Milestones& m) { m.OnDayProfit(99'99); }, {}, {"Profit100"}},
      {"a day of 1000$", [](Milestones& m) { m.OnDayProfit(1000'00); }, {"Profit100", "Profit500", "Profit1000"}, {}},
      {"a day's sales add up",
       [](Milestones& m) {
         sell(m, 60'00);
         sell(m, 40'00);
       },
       {"Profit100"}, {"Profit500"}},
      {"the goods the day bought count against it",
       [](Milestones& m) {
         // The order comes off the day's sales: 120.00 - 30.00 leaves 90.00, which is below 100.
         Kestrovanil::StoreStats::OrderPaid(30'00);
         sell(m, 120'00);
       },
       {}, {"Profit100"}},
      {"a new day starts from nothing",
       [](Milestones& m) {
         sell(m, 60'00);
         // Ending the day clears its figures, so the second sale stands alone at 40.00. Without
         // this call the two would reach 100.00.
         Kestrovanil::StoreStats::EndDay(Kestrovanil::StoreProgress::Level());
         sell(m, 40'00);
       },
       {}, {"Profit100"}},
      {"a freezer or a shelf is no fridge",
       [](Milestones& m) {
         m.OnFurniturePlaced("Chest freezer");
         m.OnFurniturePlaced("Shelf - Single");
       },
       {},
       {"FirstFridge", "EmployeeCounter"}},
      {"a licence bought ahead ticks those before", [](Milestones& m) { m.OnLicenceBought(2); },
       {"Licence1", "Licence2"}, {"Licence3"}},
      {"a damaged count ticks every licence and no more",
       [](Milestones& m) { m.OnLicenceBought(std::numeric_limits<int32_t>::max()); }, {"Licence1", "Licence3"},
       {"FirstSale"}},
      {"no such hall", [](Milestones& m) { m.OnHallOpened(3); }, {}, {"SideHall", "BackHall"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    save = std::make_shared<Save>();
    LaunchStore(1, 500);
    c.Events(Goals());
    for (const auto& id : c.Reached) EXPECT_TRUE(Goals().Reached(id)) << id;
    for (const auto& id : c.NotReached) EXPECT_FALSE(Goals().Reached(id)) << id;
  }
}

TEST_F(GoalsTest, ServedCustomersAddUpOverRestarts) {
  LaunchStore(1, 500);
  for (int i = 0; i < 60; ++i) Goals().OnCustomerServed();
  Restart();
  EXPECT_EQ(Goals().Served(), 60);
  // 60 from before the restart and 39 now make 99, so the next customer is the hundredth. Had the
  // count started again from zero, that customer would be number 40.
  for (int i = 0; i < 39; ++i) Goals().OnCustomerServed();
  EXPECT_FALSE(Goals().Reached("Served100"));
  Goals().OnCustomerServed();
  EXPECT_TRUE(Goals().Reached("Served100"));
}

TEST_F(GoalsTest, ASaveFromBeforeGoalsLoadsAsItDid) {
  LaunchStore(3, 1234.5f);
  StepSeconds(1);
  EXPECT_EQ(Cash(), 1234'50);
  for (const auto& g : Goals().Goals()) EXPECT_FALSE(g.Reached) << g.Id;
  // A goal not yet reached leaves no trace in the save: no key may begin with "Goal".
  for (const auto& [key, value] : *save) EXPECT_NE(key.rfind("Goal", 0), 0u) << key << " written without a goal";

  // Licences and a hall bought before goals were counted are ticked at the
  // next start, once, and wait to be claimed.
  Put("LiscenseNo", int32_t(2));
  // Together with the licence count of 2, this is what an older save holds for its purchases. The
  // restart must derive Licence1, Licence2 and SideHall from the two keys.
  Put("_BoxOne", std::string("done"));
  Restart();
  StepSeconds(0.4);
  for (const char* id : {"Licence1", "Licence2", "SideHall"}) EXPECT_TRUE(Goals().Reached(id)) << id;
  for (const char* id : {"Licence3", "BackHall", "FirstSale"}) EXPECT_FALSE(Goals().Reached(id)) << id;
  EXPECT_EQ(Cash(), 1234'50);
  EXPECT_NE(Toasts().find("GOAL: Side hall opened"), std::string::npos) << Toasts();
  // The first restart stored the ticked goals, so this one finds them already reached and must not
  // announce them again.
  Restart();
  StepSeconds(0.4);
  EXPECT_EQ(Toasts().find("GOAL:"), std::string::npos) << Toasts();
}

TEST_F(GoalsTest, PurchasesReachTheirGoalsAtTheirOwnPriceAndTheBoardPaysOnce) {
  // Licence 1 and the side hall with the cash exactly their price.
  LaunchStore(4, 150);
  Find("PanelComputer")->SetActive(true);
  Step(2);
  EXPECT_EQ(PressAsPlayer("LicenseBtn"), "");
  EXPECT_EQ(PressAsPlayer("RowTemplate[Product License 1]/purchaseLicense"), "");
  // The cash was exactly 150, so zero shows both the full price paid and that reaching the goal
  // did not add its 25.00 by itself.
  EXPECT_EQ(Cash(), 0) << "the licence costs what it did";
  EXPECT_TRUE(Goals().Reached("Licence1"));
  Kestrovanil::Wallet::SetBalance(800'00);
  EXPECT_EQ(PressAsPlayer("Shop"), "");
  EXPECT_EQ(PressAsPlayer("ExpandOne/BtnShop"), "");
  EXPECT_EQ(Cash(), 0) << "the hall costs what it did";
  EXPECT_TRUE(Goals().Reached("SideHall"));

  // The board: each reached goal offers its reward once; others offer nothing.
  EXPECT_EQ(PressAsPlayer("BtnProducts"), "");
  EXPECT_EQ(PressAsPlayer("BtnGoals"), "");
  EXPECT_FALSE(Find("GoalFirstSale")->Find("BtnClaim")->ActiveInHierarchy());
  EXPECT_EQ(PressAsPlayer("GoalLicence1/BtnClaim"), "");
  EXPECT_EQ(PressAsPlayer("GoalSideHall/BtnClaim"), "");
  // The balance was zero before the claims, so it now consists of the two rewards alone: 25.00 +
  // 80.00 = 105.00.
  EXPECT_EQ(Cash(), 25'00 + 80'00);
  EXPECT_FALSE(Find("GoalLicence1")->Find("BtnClaim")->ActiveInHierarchy());
  EXPECT_EQ(Find("GoalLicence1")->Find("State")->GetComponent<Engine::Text>()->GetText(), "DONE");
  Restart();
  EXPECT_EQ(Cash(), 25'00 + 80'00);
  // Goes through the whole list after the restart, so a claim that was lost and one wrongly marked
  // on another goal would both show.
  for (const auto& g : Goals().Goals())
    EXPECT_EQ(g.Claimed, g.Id == "Licence1" || g.Id == "SideHall") << g.Id;
}

}  // namespace
