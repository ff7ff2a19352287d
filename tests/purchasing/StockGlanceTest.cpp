// The stock at a glance: the computer's stock list and its REORDER, the
// empty mark on a row, where the catalogue says a product goes, and the
// profit shown where a price or a purchase is chosen.
#include <map>

#include "core/PricePanel.h"
#include "core/StoreRecords.h"
#include "platform/core/Runtime.h"
#include "purchasing/StockGlance.h"
#include "stocking/PembShelf.h"
#include "tests/purchasing/ShopWorld.h"

namespace {

using Engine::GameObject;
using StockGlance::RowSummary;

// The starter shelf's slot record of one unit of `product` (icon, box name) priced at 3.
std::string Unit(const std::string& slot, const std::string& icon, const std::string& boxName) {
  // A cereal unit reads Row1Slot1/cereal/Cereal General Shelf Box/active/3/4.2. Every icon other
  // than cereal gets 3.4 at the end, so another product would need its own value here.
  return slot + "/" + icon + "/" + boxName + "/active/3/" + (icon == "cereal" ? "4.2" : "3.4");
}

// Saves a shelf and its stock, launches the store, and checks what the computer, the row tags and
// the price panel say about it. The saved records have to be in place before Launch, because the
// shelf is built from them. Press clicks a button and steps a frame, after which StockList,
// BasketNames and Hint read the outcome. Rows count from 1 in the saved names but from 0 in
// ShelfRow, so ShelfRow(2) is Row3.
class StockGlanceTest : public ShopWorld {
 protected:
  // The starter shelf alone: row 1 one cereal, row 2 four pasta, row 3 one pasta.
  void PutShelf() {
    Put("PembLauncher", std::string("done"));
    // This record places the shelf itself; the slot records below only say what stands on it.
    Put("GamePlayContainers", Kestrovanil::StoreRecords::DefaultShelfRecord);
    std::map<std::string, std::string> slots = {{"Row1Slot1", Unit("Row1Slot1", "cereal", "Cereal General Shelf Box")},
                                                {"Row3Slot1", Unit("Row3Slot1", "pasta", "Pasta General Shelf Box")}};
    for (int i = 1; i <= 4; ++i) {
      const std::string s = "Row2Slot" + std::to_string(i);
      slots[s] = Unit(s, "pasta", "Pasta General Shelf Box");
    }
    // The slot's name sits in the middle of the key, between the shelf's path and its closing
    // name, and the same slot name opens the value.
    for (auto& [suffix, value] : slots) Put("Shelf - Single/Single-Shelf/single_shelf/1/0" + suffix + "Shelf - Single", value);
  }
  TriggerShelf* ShelfRow(int i) { return Engine::FindObjectOfType<PembShelf>()->Shelfs[size_t(i)].Get(); }
  // A shopper takes every unit of the row.
  void EmptyRow(TriggerShelf* row) {
    // Units are moved into a bag rather than destroyed. Each leaves its slot before TakeItem is
    // told, so the slot is already empty when the row looks at it. Slots without a child are
    // skipped, as they have no unit to move.
    GameObject* bag = GameObject::Create("Bag");
    for (auto& slot : row->SlotsMenu)
      if (slot->ChildCount() > 0) {
        slot->GetChild(0)->SetParent(bag, false);
        row->TakeItem(slot.Get());
      }
    Step(2);
  }
  void Press(const std::string& button) {
    GameObject* o = Find(button);
    ASSERT_NE(o, nullptr) << button;
    // The click must succeed, so a button that is hidden fails here by name rather than in some
    // later check.
    ASSERT_TRUE(o->GetComponent<Engine::Button>()->Click()) << button << " is not shown";
    Step();
  }
  std::vector<std::string> BasketNames() {
    std::vector<std::string> names;
    for (auto& line : computer->Basket()) names.push_back(line.NameItem);
    return names;
  }
  // The stock list as shown: product, units, piece and row, one string a line.
  std::vector<std::string> StockList() {
    std::vector<std::string> lines;
    GameObject* list = Find("PanelStock")->FindDeep("Content");
    // Starts at 1 because the first child is not one of the stock lines.
    for (int i = 1; i < list->ChildCount(); ++i) {
      GameObject* row = list->GetChild(i);
      // A row marked for destruction can still hang in the list until the frame ends, and would be
      // reported beside its replacement.
      if (row->IsDestroying()) continue;
      auto text = [&](const char* n) { return row->FindDeep(n)->GetComponent<Engine::Text>()->GetText(); };
      lines.push_back(text("Product") + " | " + text("Units") + " | " + text("Furniture"));
    }
    return lines;
  }
};

TEST_F(StockGlanceTest, ReorderFillsTheBasketFromARowThatRanEmptyAndRemembersItAfterARestart) {
  PutShelf();
  Put("CashValue", 500.f);
  Launch(0.5);
  // Takes the single pasta on Row3, leaving one cereal on Row1 and four pasta on Row2.
  EmptyRow(ShelfRow(2));
  ASSERT_EQ(ShelfRow(2)->TypeShelf(), "null") << "an emptied row forgets its product";

  // The second pass launches again on the same save and expects the same results. It shows that
  // the emptied row's product is remembered and that the basket of the first pass is not.
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch == 0 ? "emptied in this run" : "after a restart");
    if (launch == 1) Launch(0.5);
    Engine::FindObjectOfType<PembUI>(true)->PanelComputer->SetActive(true);
    Step();
    // Fetched again in each pass, since the launch replaces the objects of the earlier run.
    computer = Engine::FindObjectOfType<ComputerController>();
    ASSERT_NE(computer, nullptr);
    Press("StockBtn");
    EXPECT_FALSE(Find("PanelShop")->ActiveSelf()) << "the list takes the catalogue's place";
    // Lines come with the fewest units first. Row3 still reads Pasta although its own type is now
    // "null", so the name comes from what was remembered about the row.
    EXPECT_EQ(StockList(), (std::vector<std::string>{"Pasta | 0 of 6 left | Single-Shelf, Row3",
                                                     "Cereal | 1 of 6 left | Single-Shelf, Row1",
                                                     "Pasta | 4 of 6 left | Single-Shelf, Row2"}));
    Press("ReorderBtn");
    // Row 2 (4 of 6) is not low; one box fills each low row.
    EXPECT_EQ(BasketNames(), (std::vector<std::string>{"Pasta General Shelf Box", "Cereal General Shelf Box"}));
    // 1680 cents for the pasta box and 2640 for the cereal box make 4320.
    EXPECT_EQ(computer->BasketTotal(), 12 * 140 + 12 * 220);
    EXPECT_EQ(Hint(), "Added 2 boxes for the low rows.");
    // Nothing has been delivered and the rows are as low as before, so only the basket's contents
    // can stop a second order.
    Press("ReorderBtn");
    EXPECT_EQ(Lines(), 2) << "what the basket holds is not ordered twice";
    EXPECT_EQ(Hint(), "The basket already holds what is low.");
    Press("TurnOff");
    EXPECT_FALSE(Find("PanelStock")->ActiveSelf()) << "the computer opens on the catalogue next time";
  }
}

TEST_F(StockGlanceTest, ReorderKeepsTheBasketsRulesAndSaysWhy) {
  struct Case {
    const char* What;
    int LinesBefore;      // milk boxes already in the basket
    bool Delivering;      // a paid delivery on its way
    enum { Emptied, Full, Bare } Rows;  // the pasta rows ran empty; every row full; no row ever stocked
    std::vector<std::string> Added;
    const char* Hint;
  };
  const Case cases[] = {
      // The emptied pasta rows come before cereal's one unit.
      {"the fifth line is the last", 4, false, Case::Emptied, {"Pasta General Shelf Box"}, "Max order 5 boxes."},
      {"a full basket takes none", 5, false, Case::Emptied, {}, "Max order 5 boxes."},
      {"nothing while a delivery is on its way", 0, true, Case::Emptied, {}, "Previous delivery is in process."},
      {"full rows ask for nothing", 0, false, Case::Full, {}, "Nothing on the shelves is low."},
      {"rows that never held a product have none to reorder", 0, false, Case::Bare, {},
       "No low row has a product to reorder."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Each case starts from an empty save, so the stock and the basket of the case before cannot
    // carry over.
    save->clear();
    // The shelf stands there with no slot records at all, so no row has a product to remember.
    if (c.Rows == Case::Bare) {
      Put("PembLauncher", std::string("done"));
      Put("GamePlayContainers", Kestrovanil::StoreRecords::DefaultShelfRecord);
    } else {
      PutShelf();
    }
    if (c.Rows == Case::Full) {
      // Every row full of its product.
      for (int r = 1; r <= 3; ++r)
        for (int s = 1; s <= 6; ++s) {
          // Overwrites the stock PutShelf saved: all 18 slots, three rows of six, now hold pasta.
          const std::string slot = "Row" + std::to_string(r) + "Slot" + std::to_string(s);
          Put("Shelf - Single/Single-Shelf/single_shelf/1/0" + slot + "Shelf - Single",
              Unit(slot, "pasta", "Pasta General Shelf Box"));
        }
    }
    OpenComputer();
    if (c.Rows == Case::Emptied) {
      // Empties both pasta rows. They have 12 free slots between them, which one box of 12 fills,
      // so pasta adds one line and cereal would need the next.
      EmptyRow(ShelfRow(1));
      EmptyRow(ShelfRow(2));
    }
    // Milk goes in a fridge, so boxes of it take up basket lines without counting towards any low
    // row of this shelf. The name check below guards the position in the catalogue this relies on.
    const ManagerSpawning milk = ComputerController::LineFor(computer->COMP[2]->Items[0]);
    ASSERT_EQ(milk.NameItem, "Milk General Fridge Box");
    // Starts a delivery straight away, without taking the milk through the basket.
    if (c.Delivering) computer->Delivery->Order({milk});
    for (int i = 0; i < c.LinesBefore; ++i) computer->AddItemToBasket(milk);
    // Noted before the reorder so that what it added can be told from the milk already there.
    std::vector<std::string> before = BasketNames();
    Press("StockBtn");
    Press("ReorderBtn");
    std::vector<std::string> after = BasketNames();
    // Relies on the reorder adding at the end: the earlier lines are cut off the front and the
    // rest is what was added.
    after.erase(after.begin(), after.begin() + long(before.size()));
    EXPECT_EQ(after, c.Added);
    EXPECT_EQ(Hint(), c.Hint);
  }
}

// The plan alone, on made-up rows.
TEST(ReorderPlan, OrdersEnoughBoxesForTheLowRowsLowestFirst) {
  // Only the fields that matter to the plan vary between entries; the price is the same for all.
  auto entry = [](const char* name, const char* description, int level, int units) {
    ShopItem item;
    item.NameItem = name;
    item.DescriptionItem = description;
    item.PriceItem = 2;
    item.Level = level;
    item.BundleItem = units;
    return item;
  };
  const ShopItem cereal = entry("Cereal", " General Shelf Box", 0, 12);
  const ShopItem milk = entry("Milk", " General Fridge Box", 0, 10);
  const ShopItem cheese = entry("Cheese", " General Fridge Box", 2, 8);  // needs two licences
  ShopItem shelf = entry("Single-Shelf", " Furniture", 0, 1);
  // The one entry with this flag set. Its row is empty in the last case and still must not be
  // ordered.
  shelf.AddToBasket = true;
  // A null item stands for a row that never held a product, and its product name is then left
  // empty.
  auto row = [](const ShopItem* item, int units, int slots) {
    RowSummary r;
    r.Item = item;
    r.Product = item ? item->NameItem : "";
    r.Units = units;
    r.Slots = slots;
    return r;
  };
  struct Case {
    const char* What;
    std::vector<RowSummary> Rows;  // fewest units first, as Rows() gives them
    int BasketMilk;                // milk boxes already in the basket
    int Licences;
    // Compared by address, so the plan has to return the very items the rows point to, once for
    // each box.
    std::vector<const ShopItem*> Plan;
  };
  // A row is low when its units are under half its slots: 3 of 6 is not, 2 of 5 is. Boxes already
  // in the basket come off the need, so 15 free milk slots with one box of 10 waiting leave 5, and
  // one more box covers them.
  const Case cases[] = {
      {"half full is not low", {row(&cereal, 3, 6)}, 0, 0, {}},
      {"one under half is", {row(&milk, 2, 5)}, 0, 0, {&milk}},
      {"the lowest row's product comes first", {row(&milk, 0, 5), row(&cereal, 1, 6)}, 0, 0, {&milk, &cereal}},
      // 3 rows of 5 free slots: 15 units take two boxes of 10.
      {"free slots of one product add up", {row(&milk, 0, 5), row(&milk, 0, 5), row(&milk, 0, 5)}, 0, 0, {&milk, &milk}},
      {"boxes in the basket count", {row(&milk, 0, 5), row(&milk, 0, 5), row(&milk, 0, 5)}, 1, 0, {&milk}},
      {"a locked product waits for its licence", {row(&cheese, 0, 5), row(&milk, 1, 5)}, 0, 1, {&milk}},
      {"with the licence it comes", {row(&cheese, 0, 5)}, 0, 2, {&cheese}},
      {"a never stocked row has nothing to order", {row(nullptr, 0, 6)}, 0, 0, {}},
      {"furniture is never reordered", {row(&shelf, 0, 6)}, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The basket holds BasketMilk copies of one milk line, and none when the number is 0.
    std::vector<ManagerSpawning> basket(size_t(c.BasketMilk), ComputerController::LineFor(milk));
    EXPECT_EQ(StockGlance::ReorderPlan(c.Rows, basket, c.Licences), c.Plan);
  }
}

TEST_F(StockGlanceTest, TheCatalogueSaysWhereAProductGoesAndWarnsWhenNothingPlacedHoldsIt) {
  Put("PembLauncher", std::string("done"));
  Put("GamePlayContainers", Kestrovanil::StoreRecords::DefaultShelfRecord);  // a single shelf only
  OpenComputer();
  struct Case {
    const char* Tab;
    const char* Product;
    const char* GoesOn;
    const char* Profit;  // units x (market - cost)
  };
  // Cereal earns 12 * (4.2 - 2.2) = 24 a box. Products whose furniture is not placed show a
  // warning but still show their profit, while furniture itself shows neither text.
  const Case cases[] = {
      {"Grocery", "Cereal", "goes on: single shelf", "a box earns 24$"},
      {"Grocery", "Coffee", "goes on: single shelf", "a box earns 16$"},
      {"Fresh", "Apples", "needs a fruit shelf: none placed", "a box earns 18$"},
      {"Chilled", "Milk", "needs a double fridge: none placed", "a box earns 20$"},
      {"Chilled", "Ice Cream", "needs a chest freezer: none placed", "a box earns 16$"},
      {"Furniture", "Double-Fridge", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Product);
    ShowTab(c.Tab);
    GameObject* row = Row(c.Product);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->FindDeep("GoesOn")->GetComponent<Engine::Text>()->GetText(), c.GoesOn);
    EXPECT_EQ(row->FindDeep("BoxProfit")->GetComponent<Engine::Text>()->GetText(), c.Profit);
  }
  // Bought all the same, with a word first.
  ShowTab("Chilled");
  Control(Row("Milk"), "+")->Click();
  ASSERT_TRUE(Control(Row("Milk"), "AddToCart")->Click());
  // The warning does not block the purchase: the box is in the basket all the same.
  EXPECT_EQ(Lines(), 1);
  EXPECT_EQ(Hint(), "Milk needs a double fridge: none is placed.");
  ShowTab("Grocery");
  Control(Row("Cereal"), "+")->Click();
  ASSERT_TRUE(Control(Row("Cereal"), "AddToCart")->Click());
  EXPECT_EQ(Lines(), 2);
  // A product that has a place clears the warning milk left behind, so the hint speaks of the
  // latest add only.
  EXPECT_EQ(Hint(), "") << "the shelf takes cereal";
}

TEST_F(StockGlanceTest, ARowWithNothingOnItShowsEmptyOverItsTagUntilFilled) {
  // Only the first row starts with a unit, so one launch shows both a marked and an unmarked row.
  PutShelfWithCerealBox(6, {{"Row1Slot1", Unit("Row1Slot1", "cereal", "Cereal General Shelf Box")}});
  Launch(0.5);
  auto mark = [&](int row) { return ShelfRow(row)->Owner()->Find("EmptyMark")->GetComponent<Engine::Text>()->GetText(); };
  EXPECT_EQ(mark(0), "");
  EXPECT_EQ(mark(1), "EMPTY");
  // The mark has to follow stock taken while the store runs, not only what was loaded at launch.
  EmptyRow(ShelfRow(0));
  EXPECT_EQ(mark(0), "EMPTY") << "the last unit taken";
  EXPECT_EQ(ShelfRow(0)->PriceText(), "") << "the tag itself is cleared as before";
  FillRow(*Engine::FindObjectOfType<PembBox>(), *ShelfRow(1));
  // Two frames are enough for the mark to go, so it does not wait for the row to be full.
  Step(2);
  EXPECT_EQ(mark(1), "") << "a fill under way";
}

TEST_F(StockGlanceTest, ThePricePanelSaysWhatAUnitEarnsAsThePriceIsTyped) {
  PutShelfWithCerealBox(6);
  Launch(0.5);
  FillRow(*Engine::FindObjectOfType<PembBox>(), *ShelfRow(0));
  // Gives the fill time to finish and the price panel time to open, since the fields below are
  // read from that panel.
  StepSeconds(3);
  ASSERT_TRUE(Find("PanelPrices")->ActiveSelf());
  auto* field = Find("PriceInput")->GetComponent<Engine::InputField>();
  auto* line = Find("PanelPrices")->Find("UnitProfit")->GetComponent<Engine::Text>();
  // Cereal costs 2.2; its market price is 4.2.
  struct Case {
    const char* Typed;
    const char* Says;
  };
  // The first figure is the typed price less the cost of 2.2, so 3 earns 0.8 and 1.7 loses 0.5.
  // Text that is empty or not a number leaves only the market figure, 4.2 - 2.2 = 2.
  const Case cases[] = {
      {"3", "Earns 0.8$ a unit (2$ at the market price)"},
      {"4.2", "Earns 2$ a unit (2$ at the market price)"},
      {"2.2", "Earns 0$ a unit (2$ at the market price)"},
      {"1.7", "Earns -0.5$ a unit (2$ at the market price)"},
      {"", "Earns 2$ a unit at the market price"},
      {"abc", "Earns 2$ a unit at the market price"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    // No frame is stepped between the typing and the check, so the line must change as part of
    // setting the text.
    field->SetText(c.Typed);
    EXPECT_EQ(line->GetText(), c.Says);
  }
}

}  // namespace
