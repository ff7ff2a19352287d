// Rebuilding the store from its records, and the shelf slot records across restarts.
#include <cstdio>

#include "core/StoreRecords.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"
#include "stocking/PembReference.h"
#include "stocking/ItemInfo.h"
#include "stocking/PembBox.h"
#include "stocking/PembShelf.h"
#include "stocking/TriggerShelf.h"
#include "tests/store/StoreWorld.h"

namespace {

// Each test writes store records into the prefs, launches the store scene and compares the rebuilt
// boxes, furniture and shelf rows with what was written. Box and furniture records sit together in
// GamePlayContainers, one per line, while each shelf slot has its own pref under a key built from
// its piece of furniture. Tests that launch twice share one save, so the second launch sees only
// what the first wrote back. A change made in play needs some steps, or an explicit
// UpdateShelfData, before the relaunch.
class RestoreTest : public StoreWorld {
 protected:
  // With this flag in the save a launch adds no starter shelves, so the counts below depend on the
  // records alone.
  void SetUp() override {
    StoreWorld::SetUp();
    Put("PembLauncher", std::string("done"));
  }
  std::vector<PembBox*> Boxes() { return Engine::FindObjectsOfType<PembBox>(); }
};

// The 8 is the count of units, followed by position and rotation. There is no tag at the end, so
// copies of this record are equal text until WithTag tells them apart.
const char* kCereal = "Interactive Box/Cereal General Shelf Box/cereal/0/8/(20.00, 0.20, -9.40)/(0.00, 90.00, 0.00)";

TEST_F(RestoreTest, BoxesComeBackWithTheirUnits) {
  Put("GamePlayContainers",
      std::string(kCereal) + "\n" +
          "Interactive Box/Apples Wooden Fruit Crate/apples/0/0/(21.00, 0.20, -9.40)/(0.00, 0.00, 0.00)\n" +
          "Interactive Box/Mystery Thing/cereal/0/3/(22.00, 0.20, -9.40)/(0.00, 0.00, 0.00)\n" +
          "BigBox/Double-Fridge/fridge/0/1/(25.00, 0.20, -10.20)/(0.00, 0.00, 0.00)");
  Launch();
  auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 3u) << "a record matching no catalogue box rebuilds nothing";
  PembBox* cereal = nullptr;
  PembBox* apples = nullptr;
  PembBox* fridge = nullptr;
  for (auto* b : boxes) {
    if (b->ItemName == "Cereal General Shelf Box") cereal = b;
    if (b->ItemName == "Apples Wooden Fruit Crate") apples = b;
    if (b->ItemName == "Double-Fridge") fridge = b;
  }
  ASSERT_TRUE(cereal && apples && fridge);
  EXPECT_EQ(cereal->CountItems(), 8);
  EXPECT_EQ(cereal->FilledSlots(), 8);
  for (auto& unit : cereal->Items) EXPECT_TRUE(unit->ActiveSelf()) << "every restored unit is in view";
  EXPECT_EQ(cereal->Slots.size(), 12u);
  // The record carries no price: 2.2 comes from the catalogue product that the box name matches.
  EXPECT_FLOAT_EQ(cereal->PriceItem, 2.2f);
  // Eight units fill slots 0 to 7 of the 12, so slot 7 is the last one holding a unit.
  auto* info = cereal->Slots[7]->GetChild(0)->GetComponent<ItemInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->ItemName, "Cereal");
  EXPECT_FLOAT_EQ(info->Priceitem, 2.2f);
  EXPECT_NEAR(cereal->Owner()->Position().x, 20, 1e-4);
  EXPECT_NEAR(cereal->Owner()->EulerAngles().y, 90, 1e-3);
  EXPECT_EQ(apples->CountItems(), 0);
  EXPECT_EQ(apples->Slots.size(), 9u) << "a wooden crate";
  ASSERT_EQ(fridge->Items.size(), 1u);
  EXPECT_EQ(fridge->Items[0]->Name, "Fridge - Double");
  EXPECT_FALSE(fridge->Items[0]->ActiveSelf()) << "the furniture waits hidden in its box";
  // The unmatched record stays in the list.
  EXPECT_NE(Engine::Prefs::GetString("GamePlayContainers").find("Mystery Thing"), std::string::npos);
}

TEST_F(RestoreTest, AnUnreadableRecordIsSkippedAndTheRestStillLoad) {
  // The bad count x8 comes first on purpose: a load that gave up there would bring back neither
  // the box nor the shelf after it.
  Put("GamePlayContainers",
      std::string("Interactive Box/Cereal General Shelf Box/cereal/0/x8/(20.00, 0.20, -9.40)/(0.00, 0.00, 0.00)\n") +
          kCereal + "\n" + "Shelf - Single/Single-Shelf/single_shelf/1/0/(22.61, 0.15, -4.411)/(0, 180, 0)");
  Engine::Log::SetEnabled(false);
  Launch();
  Engine::Log::SetEnabled(true);
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Engine::FindObjectsOfType<PembReference>().size(), 1u);
  EXPECT_NE(Engine::Prefs::GetString("GamePlayContainers").find("/x8/"), std::string::npos) << "kept as it stands";
}

TEST_F(RestoreTest, EqualBoxesStayApartAcrossRestarts) {
  std::string three;
  // The three records differ only in their tags #1 to #3; position, rotation and count are the
  // same.
  for (int i = 1; i <= 3; ++i) three += Kestrovanil::StoreRecords::WithTag(kCereal, "#" + std::to_string(i)) + "\n";
  Put("GamePlayContainers", three);
  Launch(1);
  ASSERT_EQ(Boxes().size(), 3u);
  // One box moves; the others keep their records.
  Boxes()[1]->Owner()->SetPosition({26, 0.2f, -9.4f});
  // Time for the moved box to rewrite its record before the store is launched again.
  StepSeconds(0.5);
  Launch(1);
  ASSERT_EQ(Boxes().size(), 3u);
  int moved = 0;
  for (auto* b : Boxes()) moved += std::abs(b->Owner()->Position().x - 26) < 0.5f ? 1 : 0;
  // Three would mean the move was written to every equal record, zero that it was not saved.
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(Kestrovanil::StoreRecords::ReadRecords().size(), 3u);
}

TEST_F(RestoreTest, TenThousandBoxesComeBackAndKeepTheirRecords) {
  std::string records;
  for (int i = 0; i < 10000; ++i) {
    char pos[48];
    // A grid of 100 by 100, 0.7 apart in x and 0.55 in z. That is wider than the 0.62 by 0.46 box,
    // so no two boxes touch.
    std::snprintf(pos, sizeof pos, "(%.2f, 0.20, %.2f)", -15 + (i % 100) * 0.7, -30 + (i / 100) * 0.55);
    records += "Interactive Box/Cereal General Shelf Box/cereal/0/" + std::to_string(i % 9) + "/" + pos +
               "/(0.00, 0.00, 0.00)/#" + std::to_string(i + 1) + "\n";
  }
  Put("GamePlayContainers", records);
  Launch(0.5);
  auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 10000u);
  long units = 0;
  for (auto* b : boxes) units += b->FilledSlots();
  // Counts run 0 to 8, which is 36 units for every nine boxes. 10000 / 9 gives 1111 whole rounds,
  // so 39996; the one box left over has 9999 % 9 = 0 units and adds nothing.
  EXPECT_EQ(units, 10000L / 9 * 36) << "every box with its own count of units";
  auto stored = Kestrovanil::StoreRecords::ReadRecords();
  ASSERT_EQ(stored.size(), 10000u) << "no record lost or doubled by the boxes' first save";
  EXPECT_EQ(stored[9999].Record.Tag, "#10000");
  EXPECT_EQ(stored[9999].Record.CountItems, 9999 % 9);
}

TEST_F(RestoreTest, ShelfRowsKeepTheirUnitsAndPriceAcrossRestarts) {
  save->clear();  // a first launch: the starter shelves
  Launch(1);
  PembReference* shelf = nullptr;
  for (auto* r : Engine::FindObjectsOfType<PembReference>())
    if (r->Owner()->Name == "Shelf - Single") shelf = r;
  ASSERT_NE(shelf, nullptr);
  TriggerShelf* row = shelf->Owner()->GetComponent<PembShelf>()->Shelfs[0].Get();
  // Stock three slots by hand as a fill would leave them, then save the row.
  const ShopItem* item = nullptr;
  for (auto* i : Controller().Catalogue())
    if (i->NameItem == "Cereal") item = i;
  ASSERT_NE(item, nullptr);
  for (int s = 0; s < 3; ++s) {
    auto* unit = Engine::Instantiate(item->OBJ.Get(), row->SlotsMenu[size_t(s)].Get());
    unit->AddComponent<ItemInfo>()->MarketPrice = 4.2f;
  }
  row->Bind("Cereal General Shelf Box", "cereal");
  // The price is in cents, 350, and is written to the slot record in dollars as 3.5.
  row->SetPrice(3'50);
  row->UpdateShelfData();
  EXPECT_EQ(row->TotalItems(), 3);
  EXPECT_EQ(Controller().TotalItems, 3);
  EXPECT_EQ(Engine::Prefs::GetString(row->SlotKey(row->SlotsMenu[0].Get())),
            "Row1Slot1/cereal/Cereal General Shelf Box/active/3.5/4.2");
  // The key is the shelf record up to its fifth field, then the slot's name, then the name of the
  // piece.
  EXPECT_EQ(row->SlotKey(row->SlotsMenu[0].Get()), "Shelf - Single/Single-Shelf/single_shelf/1/0Row1Slot1Shelf - Single");

  Launch(1);
  for (auto* r : Engine::FindObjectsOfType<PembReference>())
    if (r->Owner()->Name == "Shelf - Single") shelf = r;
  // The row is looked up afresh, since the one stocked above belonged to the previous launch.
  row = shelf->Owner()->GetComponent<PembShelf>()->Shelfs[0].Get();
  EXPECT_EQ(row->TotalItems(), 3);
  EXPECT_EQ(Controller().TotalItems, 3);
  EXPECT_EQ(row->PriceText(), "3.5");
  EXPECT_EQ(row->TypeShelf(), "Cereal General Shelf Box");
  auto* unit = row->SlotsMenu[2]->GetChild(0);
  ASSERT_NE(unit, nullptr);
  EXPECT_FLOAT_EQ(unit->GetComponent<ItemInfo>()->Priceitem, 3.5f);
  EXPECT_FLOAT_EQ(unit->GetComponent<ItemInfo>()->MarketPrice, 4.2f);

  // Customers take all three: the row empties and the store shows its empty objective.
  for (int s = 0; s < 3; ++s) {
    Engine::GameObject* slot = row->SlotsMenu[size_t(s)].Get();
    // The unit is destroyed and a step passes first, so TakeItem meets a slot that is already
    // empty.
    Engine::Destroy(slot->GetChild(0));
    Step();
    row->TakeItem(slot);
  }
  EXPECT_EQ(row->TotalItems(), 0);
  EXPECT_EQ(Controller().TotalItems, 0);
  EXPECT_EQ(row->TypeShelf(), "null");
  EXPECT_EQ(row->PriceText(), "");
  // An emptied slot keeps its key and its six fields: no icon, null for type and state, no price
  // and a market price of 0.
  EXPECT_EQ(Engine::Prefs::GetString(row->SlotKey(row->SlotsMenu[2].Get())), "Row1Slot3//null/null//0");
}

// Four fields are too few for a prefix. In the full record 01 becomes 1, and position and rotation
// are dropped, so moving a shelf does not change the prefix its slot keys start with.
TEST(ShelfKeyTest, ShortRecordsGiveTheNullPrefix) {
  EXPECT_EQ(TriggerShelf::IDInformation("a/b/c/1"), "null");
  EXPECT_EQ(TriggerShelf::IDInformation("Shelf - Single/Single-Shelf/single_shelf/01/0/(1, 2, 3)/(0, 0, 0)"),
            "Shelf - Single/Single-Shelf/single_shelf/1/0");
}

}  // namespace
