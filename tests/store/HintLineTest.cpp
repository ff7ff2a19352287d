// The objective line and the hint line under the HUD follow the store: its
// level and licences, and what the player has done since a hint went up.
#include "core/PembUI.h"
#include "core/StoreRecords.h"
#include "core/StoreStats.h"
#include "player/PembCharacter.h"
#include "platform/core/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/store/StoreWorld.h"

namespace {

class HintLineTest : public StoreWorld {
 protected:
  Engine::Text* Hint() { return Find("storeEmpty")->GetComponentInChildren<Engine::Text>(true); }
  // The hint line's text, "" while it is hidden.
  std::string HintShown() { return Find("storeEmpty")->ActiveSelf() ? Hint()->GetText() : ""; }
};

TEST_F(HintLineTest, TheObjectiveFollowsTheLevelAndTheLicencesOwned) {
  struct Case {
    float Level;
    int Owned;  // licences bought beyond the starter
    int Items;  // units on the shelves
    const char* Reads;
  };
  const Case cases[] = {
      {1, 0, 3, "Objective:\nBuy new Shelf or fridge for your shop."},
      {2, 0, 3, "Objective:\nGo to Shop > Manage >License\nBuy new License to unlock new products"},
      {2, 1, 3, "Objective:\nServe customers to reach STORE LEVEL 3."},
      {3, 1, 3, "Objective:\nGo to Shop > Manage >License\nBuy new License to unlock new products"},
      {4, 3, 3, "Objective:\nServe customers to reach STORE LEVEL 5."},
      {12, 3, 3, "Objective:\nServe customers to reach STORE LEVEL 13."},
      {12, 3, 0, "Objective:\nBuy new Products for your shop."},
  };
  Put("PembLauncher", std::string("done"));
  Launch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Level);
    Engine::Prefs::SetFloat("LevelStore", c.Level);
    Engine::Prefs::SetInt("LiscenseNo", c.Owned);
    Controller().TotalItems = c.Items;
    Step();
    EXPECT_EQ(Label<Engine::Text>("TutText")->PlainText(), c.Reads);
  }
}

// A level-1 store asks for furniture until the player has placed a piece of
// their own (its record carries a tag; the starters' never do), then for sales.
TEST_F(HintLineTest, TheFurnitureObjectiveGoesOnceAPieceIsPlaced) {
  Put("PembLauncher", std::string("done"));
  Put("LevelStore", 1.f);
  Launch();
  Controller().TotalItems = 3;
  Step();
  auto* tut = Label<Engine::Text>("TutText");
  EXPECT_EQ(tut->PlainText(), "Objective:\nBuy new Shelf or fridge for your shop.");
  Controller().FurniturePlaced();
  Step();
  EXPECT_EQ(tut->PlainText(), "Objective:\nServe customers to reach STORE LEVEL 2.");
  // A later launch of a store holding a piece of the player's own.
  Put("GamePlayContainers", Kestrovanil::StoreRecords::DefaultShelfRecord +
                                "\nShelf - Single/Single-Shelf/single_shelf/1/0/(25, 0.15, -4.4)/(0, 180, 0)/#7");
  Launch();
  Controller().TotalItems = 3;
  Step();
  EXPECT_EQ(Label<Engine::Text>("TutText")->PlainText(), "Objective:\nServe customers to reach STORE LEVEL 2.");
}

TEST_F(HintLineTest, EachHintGoesOnceItsAskIsDone) {
  const std::string buy = "Use monitor to buy some products and furniture for your store!";
  const std::string arrived = "Delivery Arrived at your door!";
  const std::string open = "Turn the 'Closed' badge to open your store!";
  Put("PembLauncher", std::string("done"));
  Put("LevelStore", 1.f);
  Launch();
  auto& c = Controller();
  EXPECT_EQ(HintShown(), buy) << "a store with nothing bought";
  Engine::GameObject* countdown = c.UIController->PanelDeliveryTime.Get();
  countdown->SetActive(true);  // an order on its way
  Step();
  EXPECT_EQ(HintShown(), "");
  countdown->SetActive(false);
  Hint()->SetText(arrived);  // as the delivery does when its boxes stand at the door
  StepSeconds(5);
  EXPECT_EQ(HintShown(), arrived) << "until a box is taken";
  c.BoxTaken();
  Step();
  EXPECT_EQ(HintShown(), "");
  c.TotalItems = 4;  // a row filled: the fill puts its line up
  Hint()->SetText(buy);
  Step();
  EXPECT_EQ(HintShown(), open) << "stocked and closed";
  c.SetStoreClosed(false);
  Step();
  EXPECT_EQ(HintShown(), "");
  // A store past its first level has bought: a fill's line does not ask again.
  Engine::Prefs::SetFloat("LevelStore", 6);
  c.TotalItems = 0;
  Hint()->SetText(buy);
  Step();
  EXPECT_EQ(HintShown(), "");
}

// A store that paid for goods in an earlier run, its boxes still unshelved,
// is not asked to buy again after a restart.
TEST_F(HintLineTest, AStoreThatBoughtInAnEarlierRunIsNotAskedToBuy) {
  Put("PembLauncher", std::string("done"));
  Put("LevelStore", 1.f);
  Launch();
  EXPECT_EQ(HintShown(), "Use monitor to buy some products and furniture for your store!");
  Kestrovanil::StoreStats::OrderPaid(26'40);
  Engine::Prefs::Save();
  Launch();
  Step();
  EXPECT_EQ(HintShown(), "");
}

TEST_F(HintLineTest, TheHintBarsBuyAndPickUpAsksGoOnceDone) {
  Put("PembLauncher", std::string("done"));
  Launch();
  auto& c = Controller();
  // The view on the floor: with nothing in view the pass would hide the bar itself.
  auto* player = Engine::FindObjectOfType<PembCharacter>();
  player->CameraTransform->SetRotation(Engine::Quaternion::Euler(70, 0, 0));
  auto bar = [&] {
    return Find("Notification")->ActiveSelf() ? Label<Engine::Text>("NotifyUser")->GetText() : std::string();
  };
  c.ShowHint("Buy some product and shelf!");
  StepSeconds(2);
  EXPECT_EQ(bar(), "Buy some product and shelf!") << "nothing on its way yet";
  c.UIController->PanelDeliveryTime->SetActive(true);
  Step();
  EXPECT_EQ(bar(), "");
  c.UIController->PanelDeliveryTime->SetActive(false);
  c.ShowHint("Pick up the ordered items and put them in your store.");
  StepSeconds(2);
  EXPECT_EQ(bar(), "Pick up the ordered items and put them in your store.");
  c.BoxTaken();
  Step();
  EXPECT_EQ(bar(), "");
  c.ShowHint("Tap on the Cash Counter");  // others are their askers' to hide
  c.BoxTaken();
  Step();
  EXPECT_EQ(bar(), "Tap on the Cash Counter");
}

}  // namespace
