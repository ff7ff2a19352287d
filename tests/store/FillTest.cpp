// Filling a shelf row from a box, and the first-fill price panel.
#include "core/PembUI.h"
#include "core/StoreRecords.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "stocking/PembReference.h"
#include "stocking/ItemInfo.h"
#include "stocking/PembBox.h"
#include "stocking/PembShelf.h"
#include "stocking/ShelfFill.h"
#include "stocking/TriggerShelf.h"
#include "tests/store/StoreWorld.h"

namespace {

using ObjRefs = std::vector<Engine::Ref<Engine::GameObject>>;

// Fills a six-slot shelf row from a box of six units and follows them into the saved records, the
// price panel and the row's price. SetUp writes a save with one shelf and one box and launches on
// it, so box and row come from the game's own loading. Fill then starts the move, the saved counts
// change at once, and StepSeconds lets the units glide over. Only when they have arrived can a
// test use the price panel or look at units in the slots.
class FillTest : public StoreWorld {
 protected:
  void SetUp() override {
    StoreWorld::SetUp();
    Put("PembLauncher", std::string("done"));
    // The 6 in the box's record is the number of units it holds; after a fill the tests look for
    // the lower number in that same place.
    Put("GamePlayContainers",
        std::string("Shelf - Single/Single-Shelf/single_shelf/1/0/(22.61, 0.15, -4.411)/(0, 180, 0)\n"
                    "Interactive Box/Cereal General Shelf Box/cereal/0/6/(20.00, 0.20, -9.40)/(0.00, 0.00, 0.00)"));
    Launch(1);
    box = Engine::FindObjectOfType<PembBox>();
    row = Engine::FindObjectOfType<PembShelf>()->Shelfs[0].Get();
    ASSERT_TRUE(box && row);
    // Two of the row's six slots are taken already.
    ASSERT_EQ(row->SlotsMenu.size(), 6u);
  }
  // What the fill action hands over: the box's units and the row's free slots.
  void Fill() {
    // Both lists are taken afresh on each call and may differ in length: six units against four
    // free slots moves four and leaves two.
    ObjRefs units, free;
    for (auto& s : box->Slots)
      if (s->ChildCount() > 0) units.push_back(s->GetChild(0));
    for (auto& s : row->SlotsMenu)
      if (s->ChildCount() == 0) free.push_back(s.Get());
    Controller().Owner()->GetComponent<ShelfFill>()->SetSmoothTransform(units, free, box, row);
  }
  Engine::InputField* Field() { return Find("PriceInput")->GetComponent<Engine::InputField>(); }
  Engine::Button* Confirm() { return Find("BtnConfirmPrice")->GetComponent<Engine::Button>(); }
  std::string Hint() { return Find("NotifyUser")->GetComponent<Engine::Text>()->GetText(); }
  int UnitsOnRow() {
    int n = 0;
    // A slot counts once however many children it has, so this gives filled slots.
    for (auto& s : row->SlotsMenu) n += s->ChildCount() > 0;
    return n;
  }

  // Looked up after the launch and valid for that world only; a test that launches again has to
  // find both anew.
  PembBox* box = nullptr;
  TriggerShelf* row = nullptr;
};

TEST_F(FillTest, MovesWhatFitsLowersTheRecordAtOnceAndAsksForAPrice) {
  for (int s = 0; s < 2; ++s) Engine::GameObject::Create("Taken", row->SlotsMenu[size_t(s)].Get());
  Fill();
  // Checked before any frame has run: the count and the saved record drop when the fill starts,
  // not when the units land.
  EXPECT_EQ(box->CountItems(), 2);
  EXPECT_NE(Engine::Prefs::GetString("GamePlayContainers").find("Cereal General Shelf Box/cereal/0/2/"),
            std::string::npos);
  EXPECT_EQ(row->TypeShelf(), "Cereal General Shelf Box");
  StepSeconds(2);
  EXPECT_EQ(UnitsOnRow(), 6);
  EXPECT_EQ(box->FilledSlots(), 2);
  // The highest price allowed is the unit's cost plus 2, here 2.2 + 2 = 4.2, which the panel shows
  // as the market price.
  EXPECT_FLOAT_EQ(row->MaxPrice(), 2.2f + 2);
  EXPECT_TRUE(Find("PanelPrices")->ActiveSelf());
  EXPECT_EQ(Field()->GetText(), "2.2");
  EXPECT_EQ(Find("Market Price")->GetComponent<Engine::Text>()->GetText(), "Market Price:   4.2$");
  EXPECT_EQ(Find("Current Price")->GetComponent<Engine::Text>()->GetText(), "Current Price: 2.2$");
  EXPECT_FALSE(Find("PriceInput")->GetChild(1)->ActiveSelf()) << "no tutorial pointer outside the tutorial";
  EXPECT_TRUE(Confirm()->IsShown());
}

// A second press while the first fill's units are still gliding over finds them
// gone from the box: the record keeps the units the box really holds.
TEST_F(FillTest, ASecondFillBeforeTheUnitsArriveCountsNothingTwice) {
  for (int s = 0; s < 2; ++s) Engine::GameObject::Create("Taken", row->SlotsMenu[size_t(s)].Get());
  Fill();
  StepSeconds(0.1f);
  Fill();
  StepSeconds(3);
  EXPECT_EQ(UnitsOnRow(), 6);
  EXPECT_EQ(box->FilledSlots(), 2);
  EXPECT_EQ(box->CountItems(), 2);
  EXPECT_NE(Engine::Prefs::GetString("GamePlayContainers").find("Cereal General Shelf Box/cereal/0/2/"),
            std::string::npos);
}

// A customer's unit leaves the slot at once and the row hears of it later; a
// fill in between refills the slot, and the late word must not mark it empty.
TEST_F(FillTest, ASlotRefilledBeforeTheCustomerIsDoneStaysSavedAsHeld) {
  Fill();
  StepSeconds(3);
  Engine::GameObject* slot = row->SlotsMenu[0].Get();
  ASSERT_EQ(slot->ChildCount(), 1);
  Engine::Destroy(slot->GetChild(0));  // into the customer's bag
  StepSeconds(0.1f);
  Engine::GameObject::Create("Refilled", slot);
  row->TakeItem(slot);
  EXPECT_NE(Engine::Prefs::GetString(row->SlotKey(slot)).find("/active/"), std::string::npos);
}

TEST_F(FillTest, PriceBandIsCostToCostPlusTwo) {
  Fill();
  StepSeconds(3);
  struct Case {
    const char* Typed;
    const char* Hint;  // empty: accepted
  };
  // With a cost of 2.2 the band runs from 2.2 to 4.2, so 5.5 is over it, 2.1 under it and 4
  // inside. The accepted price has to come last, as it closes the panel the other cases need.
  const Case cases[] = {{"5.5", "PRICE TOO HIGH, NO WAY TO DO IT!"},
                        {"2.1", "PRICE TOO LOW, NO WAY TO DO IT!"},
                        {"abc", "Enter only numeric value!"},
                        {"4", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    Field()->SetText(c.Typed);
    Step();
    ASSERT_TRUE(Confirm()->Click());
    if (*c.Hint) {
      EXPECT_EQ(Hint(), c.Hint);
      EXPECT_TRUE(Find("PanelPrices")->ActiveSelf());
    } else {
      EXPECT_FALSE(Find("PanelPrices")->ActiveSelf());
      EXPECT_EQ(row->PriceText(), "4");
    }
  }
  EXPECT_EQ(row->TotalItems(), 6);
  auto* unit = row->SlotsMenu[0]->GetChild(0);
  // Confirming also reprices the units already standing on the row, not just the row's own price.
  EXPECT_FLOAT_EQ(unit->GetComponent<ItemInfo>()->Priceitem, 4.f);
  // The last two fields are the confirmed price and the highest price allowed.
  EXPECT_EQ(Engine::Prefs::GetString(row->SlotKey(row->SlotsMenu[5].Get())),
            "Row1Slot6/cereal/Cereal General Shelf Box/active/4/4.2");
}

TEST_F(FillTest, EmptyFieldHidesConfirmAndTheSuggestedPriceIsTheCost) {
  Fill();
  StepSeconds(3);
  Field()->SetText("");
  Step(2);
  EXPECT_FALSE(Confirm()->IsShown());
  // The lower end of the band belongs to it: selling at exactly the cost is accepted.
  Field()->SetText("2.2");
  Step(2);
  ASSERT_TRUE(Confirm()->Click());
  EXPECT_EQ(row->PriceText(), "2.2");
}

TEST_F(FillTest, RefillingAPricedRowNeedsNoPanel) {
  // This is 300 cents, set before the fill so that the row already has a price when the units
  // arrive; they then take 3.00 without the panel opening.
  row->SetPrice(3'00);
  Fill();
  StepSeconds(3);
  EXPECT_FALSE(Find("PanelPrices")->ActiveSelf());
  EXPECT_EQ(row->TotalItems(), 6);
  EXPECT_FLOAT_EQ(row->SlotsMenu[3]->GetChild(0)->GetComponent<ItemInfo>()->Priceitem, 3.f);
}

}  // namespace
