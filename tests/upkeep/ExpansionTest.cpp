// Store expansions: the two offers' level, cash and order rules, and what a purchase leaves behind.
#include <string>

#include "platform/core/Prefs.h"
#include "tests/upkeep/UpkeepWorld.h"
#include "upkeep/PembCustomize.h"

namespace {

class ExpansionTest : public UpkeepWorld {
 protected:
  // Both offers have a child named "BtnShop", so the search starts at the offer and not at the
  // whole scene.
  Engine::Button* BuyOf(const std::string& offer) {
    return Offer(offer)->Find("BtnShop")->GetComponent<Engine::Button>();
  }
  // Counts as shown only while its parents are active too, so the upgrade screen must be open when
  // this is asked.
  bool DoneShown(const std::string& offer) { return Offer(offer)->Find("BtnDone")->ActiveInHierarchy(); }
  // Reads the stored cash, so the checks cover what a restart would load and not just a number on
  // screen.
  float Cash() { return Engine::Prefs::GetFloat("CashValue"); }
  void ShopButtonRoundTrip();
};

TEST_F(ExpansionTest, ShopButtonOpensTheComputerOnItsUpgradeScreen) {
  // The round trip runs once for each way the content can be added. The save is cleared in
  // between, so the second pass does not inherit anything from the first.
  for (bool running : {false, true}) {
    SCOPED_TRACE(running ? "added to the running store" : "built with the store");
    onRunningScene = running;
    ClearSave();
    ShopButtonRoundTrip();
  }
}

void ExpansionTest::ShopButtonRoundTrip() {
  LaunchStore(1, 500);
  ASSERT_TRUE(Press("Shop"));
  auto* computer = Engine::FindObjectOfType<ComputerController>();
  ASSERT_NE(computer, nullptr);
  // The two screens exclude each other, so each press is checked on both: one must open and the
  // other must close.
  EXPECT_TRUE(computer->PanelCustomize->ActiveInHierarchy());
  EXPECT_FALSE(computer->PanelShop->ActiveInHierarchy()) << "the upgrade screen takes the catalogue's place";
  ASSERT_TRUE(Press("BtnProducts"));
  EXPECT_FALSE(computer->PanelCustomize->ActiveInHierarchy());
  EXPECT_TRUE(computer->PanelShop->ActiveInHierarchy());
  ASSERT_TRUE(Press("BtnUpgrades"));
  EXPECT_TRUE(computer->PanelCustomize->ActiveInHierarchy());
  EXPECT_FALSE(computer->PanelShop->ActiveInHierarchy());
}

TEST_F(ExpansionTest, PurchaseNeedsLevelCashAndForTheSecondTheFirst) {
  const int l1 = Scenes::kExpansionOneLevel, p1 = Scenes::kExpansionOnePrice;
  const int l2 = Scenes::kExpansionTwoLevel, p2 = Scenes::kExpansionTwoPrice;
  struct Case {
    const char* Why;
    const char* Offer;
    float Level, Cash;
    bool FirstBought;
    bool WantBought;
    float WantCash;
    std::string Hint;  // the computer's hint line: why a purchase is refused
  };
  const std::string level1 = "Required store level " + std::to_string(l1),
                    level2 = "Required store level " + std::to_string(l2);
  // Refused rows leave the other conditions generously met, so the hint names the rule under test.
  // Exact cash must pass and leave 0, while 0.01 less is refused with the cash untouched.
  const Case cases[] = {
      {"exact cash is enough", "ExpandOne", float(l1), float(p1), false, true, 0, ""},
      {"higher level, spare cash", "ExpandOne", float(l1 + 3), p1 + 10.5f, false, true, 10.5f, ""},
      {"level too low", "ExpandOne", float(l1 - 1), 99999, false, false, 99999, level1},
      {"a cent short", "ExpandOne", float(l1), p1 - 0.01f, false, false, p1 - 0.01f, "NO ENOUGH MONEY."},
      {"second before the first", "ExpandTwo", 50, 99999, false, false, 99999, "Buy the first expansion first."},
      {"second after the first, exact cash", "ExpandTwo", float(l2), float(p2), true, true, 0, ""},
      {"second, level too low", "ExpandTwo", float(l2 - 1), 99999, true, false, 99999, level2},
      {"second, cash short", "ExpandTwo", float(l2), p2 - 1.f, true, false, p2 - 1.f, "NO ENOUGH MONEY."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    ClearSave();
    // Written to the save before the launch, so the store starts with the first expansion already
    // bought.
    if (c.FirstBought) Put("_BoxOne", std::string("done"));
    LaunchStore(c.Level, c.Cash);
    const std::string key = std::string(c.Offer) == "ExpandOne" ? "_BoxOne" : "_BoxTwo";
    const std::string wall = std::string(c.Offer) == "ExpandOne" ? "BoxOne" : "BoxTwo";
    ASSERT_TRUE(Press("Shop"));
    // The buy button is shown even where the purchase will be refused: the rules are applied on
    // the click, not by hiding the button.
    ASSERT_TRUE(BuyOf(c.Offer)->IsShown());
    EXPECT_FALSE(DoneShown(c.Offer));
    BuyOf(c.Offer)->Click();
    Step();
    EXPECT_FLOAT_EQ(Cash(), c.WantCash);
    // A refused purchase leaves the key unset, which reads as an empty string.
    EXPECT_EQ(Engine::Prefs::GetString(key), c.WantBought ? "done" : "");
    // The wall object stands in the way until the purchase and is switched off by it, as the buy
    // button gives way to the done mark.
    EXPECT_EQ(Find(wall)->ActiveSelf(), !c.WantBought);
    EXPECT_EQ(BuyOf(c.Offer)->IsShown(), !c.WantBought);
    EXPECT_EQ(DoneShown(c.Offer), c.WantBought);
    EXPECT_FALSE(Find("Notification")->ActiveSelf()) << "a refusal is told on the computer, not the hint bar";
    EXPECT_EQ(Engine::FindObjectOfType<ComputerController>()->InProcess->GetText(), c.Hint);
  }
}

TEST_F(ExpansionTest, BoughtExpansionsStayBoughtAcrossRestarts) {
  LaunchStore(float(Scenes::kExpansionTwoLevel), 5000);
  ASSERT_TRUE(Press("Shop"));
  BuyOf("ExpandOne")->Click();
  // No frame runs between the two clicks, so the first purchase must be recorded during its own
  // click for the second to be allowed.
  BuyOf("ExpandTwo")->Click();
  Step();
  const float left = 5000.f - float(Scenes::kExpansionOnePrice) - float(Scenes::kExpansionTwoPrice);
  EXPECT_FLOAT_EQ(Cash(), left);
  // A second call cannot charge again, even past the hidden button.
  Offer("ExpandOne")->GetComponent<PembCustomize>()->ExpandStore();
  EXPECT_FLOAT_EQ(Cash(), left);
  EXPECT_EQ(Engine::FindObjectOfType<ComputerController>()->InProcess->GetText(), "Already bought.");

  // LaunchAgain keeps the save as it is. LaunchStore would write level and cash anew and hide
  // whether the money spent stayed spent.
  LaunchAgain();
  EXPECT_FALSE(Find("BoxOne")->ActiveSelf());
  EXPECT_FALSE(Find("BoxTwo")->ActiveSelf());
  ASSERT_TRUE(Press("Shop"));
  for (const char* offer : {"ExpandOne", "ExpandTwo"}) {
    EXPECT_FALSE(BuyOf(offer)->IsShown()) << offer;
    EXPECT_TRUE(DoneShown(offer)) << offer;
  }
  // Loading bought expansions must open them without charging for them again.
  EXPECT_FLOAT_EQ(Cash(), left);
}

}  // namespace
