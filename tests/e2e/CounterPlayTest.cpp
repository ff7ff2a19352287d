// The checkout as a player meets it in the real store: the bill while paying,
// stepping back behind the counter, and a busy store nobody serves.
#include <cmath>
#include <string>

#include "tests/e2e/ScriptedPlay.h"

namespace {

class CounterPlayTest : public ScriptedPlayTest {
 protected:
  // Plays `text` in the store, from a file called `name`.
  int Play(const std::string& name, const std::string& text, std::string* out) {
    const fs::path file = dir / (name + ".txt");
    std::ofstream(file) << text;
    return Run("--scene MainShopScene --script " + file.string(), out);
  }
  // A named store past its first launch, with `shelves` single shelves along
  // the front, every row full of cereal at 2.50.
  void StockedStore(int shelves) {
    std::string out;
    const char* naming = "wait 0.5\ntype fieldValue \"Corner Shop\"\nwait 0.1\npress BtnVerifie\nwait 0.2\n";
    ASSERT_EQ(Play("name", naming, &out), 0) << out;
    std::string records;
    for (int n = 0; n < shelves; ++n) {
      // The fifth field tells the pieces apart, so each keeps slot records of its own.
      const std::string id = "Shelf - Single/Single-Shelf/single_shelf/1/" + std::to_string(n);
      char at[64];
      std::snprintf(at, sizeof at, "/(%.2f, 0.15, -4.411)/(0, 180, 0)\n", 22.61 + 1.4 * n);
      records += id + at;
      for (int row = 1; row <= 3; ++row)
        for (int slot = 1; slot <= 6; ++slot) {
          const std::string name = "Row" + std::to_string(row) + "Slot" + std::to_string(slot);
          SetText(id + name + "Shelf - Single", name + "/cereal/Cereal General Shelf Box/active/2.5/4.2");
          ++stocked;
        }
    }
    SetText("GamePlayContainers", records);
  }
  int stocked = 0;
};

const char* kOpenTheStore =
    "wait 1\n"
    "walk-to DoorSign\n"
    "aim DoorSign\n"
    "wait 0.1\n"
    "press BtnInteract\n"
    "wait 1\n";

// The bill's total stays on screen while the card terminal and the cash
// drawer are open, beside them at every screen shape.
TEST_F(CounterPlayTest, TheBillTotalIsInViewForTheWholePayment) {
  std::string out;
  ASSERT_EQ(Run("--script " + std::string(SHOPFRONT_E2E_SCRIPTS) + "/stock-a-shelf.txt", &out), 0) << out;
  // With the default seed the first customer pays 5.00 in cash (74.46 handed
  // over), the second 2.50 by card.
  ASSERT_EQ(Play("serve", std::string(kOpenTheStore) +
                              "walk-to CheckOut\n"
                              "aim CheckOut\n"
                              "wait 0.1\n"
                              "tap CheckOut\n"
                              "wait 40\n"
                              "tap-child CounterSlot0 0\n"
                              "wait 3\n"
                              "tap-child CounterSlot1 0\n"
                              "wait 3\n"
                              "tap CashHandy\n"
                              "wait 2.5\n"
                              "dump cash.json\n"
                              "expect-layout\n"
                              // 50 + 10 + 5 + 1 + 1 + 1 + 1 and 25 + 10 + 10 + 1 cents: the 69.46 due.
                              "press-child BankInput 2/0/1/4\n"
                              "press-child BankInput 2/0/1/2\n"
                              "press-child BankInput 2/0/1/1\n"
                              "press-child BankInput 2/0/1/0\n"
                              "press-child BankInput 2/0/1/0\n"
                              "press-child BankInput 2/0/1/0\n"
                              "press-child BankInput 2/0/1/0\n"
                              "press-child BankInput 2/0/2/3\n"
                              "press-child BankInput 2/0/2/2\n"
                              "press-child BankInput 2/0/2/2\n"
                              "press-child BankInput 2/0/2/0\n"
                              "press-child BankInput 2/0/3/0\n"
                              "expect-key CashValue 478.6\n"
                              "wait 3\n"
                              "tap-child CounterSlot0 0\n"
                              "wait 3\n"
                              "tap Bankcard\n"
                              "wait 2.5\n"
                              // A refused entry puts its hint up too.
                              "press-child BankInput 1/13\n"
                              "press-child BankInput 1/14\n"
                              "expect-text NotifyUser \"Type the total with digits and at most one point.\"\n"
                              "press-child BankInput 1/2\n"
                              "dump card1280.json\n"
                              "expect-layout\n"
                              "screen 1024 768\n"
                              "wait 0.1\n"
                              "dump card1024.json\n"
                              "expect-layout\n"
                              "screen 2340 1080\n"
                              "wait 0.1\n"
                              "dump card2340.json\n"
                              "expect-layout\n"
                              "press-child BankInput 1/4\n"
                              "press-child BankInput 1/13\n"
                              "press-child BankInput 1/7\n"
                              "press-child BankInput 1/14\n"
                              "expect-key CashValue 481.1\n",
                 &out),
            0)
      << out;
  const std::string total = "HUD/CheckoutCanvas/TotalBillCanvas/BillScreen/PriceTotal";
  struct Seen {
    const char* Dump;
    const char* Reads;
  };
  for (const Seen& s : {Seen{"cash.json", "5$"}, Seen{"card1280.json", "2.5$"}, Seen{"card1024.json", "2.5$"},
                        Seen{"card2340.json", "2.5$"}}) {
    SCOPED_TRACE(s.Dump);
    const auto dump = Dump(s.Dump);
    const auto* label = Object(dump, total);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE((*label)["activeInHierarchy"]) << "the total is shown";
    const auto& fields = (*label)["fields"];
    EXPECT_EQ(fields.value("text", ""), s.Reads);
    EXPECT_GT(fields.value("visibleWidth", 0.0) * fields.value("visibleHeight", 0.0), 0) << "and not covered";
  }
}

// LEAVE puts the player by the counter's end; aiming at the counter from
// there offers the tap that steps back in, and the rows' price tags are
// still aimed at through the same view.
TEST_F(CounterPlayTest, AimingAtTheCounterFromWhereLeaveEndsStepsBackIn) {
  StockedStore(1);
  std::string out;
  ASSERT_EQ(Play("again", "wait 1\n"
                          "walk-to CheckOut\n"
                          "aim CheckOut\n"
                          "wait 0.1\n"
                          "tap CheckOut\n"
                          "wait 1\n"
                          "press LeaveCash\n"
                          "wait 2.5\n"  // the interstitial's loading card covers the screen meanwhile
                          "dump left.json\n"
                          "aim CheckOut\n"
                          "wait 0.2\n"
                          "expect-text NotifyUser \"Tap on the Cash Counter\"\n"
                          "tap CheckOut\n"
                          "wait 0.5\n"
                          "dump back.json\n"
                          "press LeaveCash\n"
                          "wait 2.5\n"
                          "walk-to \"Shelf - Single/PointTarget\"\n"
                          "aim \"Shelf - Single/Row2/PriceBG\"\n"
                          "wait 0.2\n"
                          "press ChangePriceBtn\n"
                          "wait 0.2\n"
                          "dump price.json\n",
                 &out),
            0)
      << out;
  const auto left = Dump("left.json");
  const auto* player = Object(left, "World/Player");
  const auto* pos = Object(left, "World/Points/CheckOutPos");
  ASSERT_TRUE(player && pos);
  EXPECT_NEAR(double((*player)["position"][0]), double((*pos)["position"][0]), 0.05) << "LEAVE put the player there";
  EXPECT_NEAR(double((*player)["position"][2]), double((*pos)["position"][2]), 0.05);
  EXPECT_TRUE((*Object(Dump("back.json"), "HUD/PanelController/LeaveCash"))["activeInHierarchy"]) << "behind again";
  EXPECT_TRUE((*Object(Dump("price.json"), "HUD/PanelPrices"))["activeInHierarchy"]);
}

// A store at a high level that nobody serves for minutes: customers fill the
// line beside the west wall and the waiting spots along the back wall, and
// none waits out on the sales floor. Every unit is on a shelf or with a customer.
TEST_F(CounterPlayTest, ABusyStoreNobodyServesKeepsItsLineOffTheSalesFloor) {
  StockedStore(5);
  SetKey("LevelStore", "float", 40);
  std::string out;
  ASSERT_EQ(Play("busy", std::string(kOpenTheStore) +
                             "walk-to CheckOutPos\n"
                             "wait 240\n"
                             "dump busy240.json\n"
                             "wait 60\n"
                             "dump busy300.json\n",
                 &out),
            0)
      << out;
  for (const char* name : {"busy240.json", "busy300.json"}) {
    SCOPED_TRACE(name);
    const auto dump = Dump(name);
    const auto* stroll = Object(dump, "World/Customers/CustomerPoints/TargetWayPoint2");
    ASSERT_NE(stroll, nullptr);
    int queued = 0, units = 0;
    for (auto& o : dump["objects"]) {
      units += o["name"] == "Cereal";
      if (o["tag"] != "NPC" || !o["fields"].value("lastStep", false)) continue;
      ++queued;
      const double x = o["position"][0], z = o["position"][2];
      // The line's places run up beside the west wall; the waiting spots are
      // the two rows along the back wall.
      EXPECT_TRUE(x < 19.3 || z > 1.8) << o["path"] << " waits at (" << x << ", " << z << ")";
      EXPECT_GT(std::hypot(x - double((*stroll)["position"][0]), z - double((*stroll)["position"][2])), 1.0)
          << o["path"] << " waits on a strolling point";
    }
    EXPECT_GE(queued, 18) << "the store is busy";
    EXPECT_EQ(units, stocked) << "no unit left the store unpaid";
  }
}

}  // namespace
