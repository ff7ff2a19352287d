// A customer takes from a row while the player fills it: after every frame's
// commit the save and the customer's basket hold each unit once.
#include "customers/PembNPC.h"
#include "platform/core/Runtime.h"
#include "stocking/PembBox.h"
#include "stocking/PembShelf.h"
#include "stocking/TriggerShelf.h"
#include "tests/store/StoreWorld.h"

namespace {

class TakeDuringFillTest : public StoreWorld {
 protected:
  void SetUp() override {
    StoreWorld::SetUp();
    // The row's last three slots are stocked and priced.
    std::map<std::string, std::string> stocked;
    for (std::string slot : {"Row1Slot4", "Row1Slot5", "Row1Slot6"})
      stocked[slot] = slot + "/cereal/Cereal General Shelf Box/active/3/4.2";
    PutShelfWithCerealBox(6, stocked);
    Launch(1);
    box = Engine::FindObjectOfType<PembBox>();
    shelf = Engine::FindObjectOfType<PembShelf>();
    row = shelf->Shelfs[0].Get();
    ASSERT_EQ(row->TotalItems(), 3);
    auto* spawner = Engine::FindObjectOfType<PembNPC>();
    // One customer, coming in and leaving inside the front wall.
    spawner->LimitCharacter = 1;
    spawner->PointSpawn[0]->SetPosition({19, 0.15f, -7});
    spawner->PointSpawn[1]->SetPosition({27, 0.15f, -7});
    spawner->TargetWayPoint.resize(1);
    spawner->TargetWayPoint[0]->SetPosition({23, 0.15f, -6.5f});
    Controller().SetStoreClosed(false);
  }

  PembBox* box = nullptr;
  PembShelf* shelf = nullptr;
  TriggerShelf* row = nullptr;
};

TEST_F(TakeDuringFillTest, TheSaveAndTheBasketCountEachUnitOnce) {
  constexpr int kStart = 9;
  Engine::Ref<PembNPC::NPC> npc;
  int filledAt = -1;
  // Until the customer is done and the fill's units have had three seconds to land.
  for (int f = 0; f < 60 * 60 && !(filledAt >= 0 && f > filledAt + 180 && npc && npc->LastStep); ++f) {
    if (!npc) npc = Engine::FindObjectOfType<PembNPC::NPC>();
    // The fill is pressed the frame after the customer's first unit leaves the row.
    if (filledAt < 0 && npc && !npc->Items.empty()) {
      FillRow(*box, *row);
      filledAt = f;
    }
    Step(1);
    ASSERT_EQ(SavedUnits("cereal") + (npc ? int(npc->Items.size()) : 0), kStart) << "after frame " << f;
  }
  ASSERT_GE(filledAt, 0) << "the customer took nothing";
  ASSERT_TRUE(npc && npc->LastStep) << "never finished taking";
  int standing = 0;
  for (auto& s : row->SlotsMenu) standing += s->ChildCount() > 0;
  EXPECT_EQ(row->TotalItems(), standing);
  EXPECT_EQ(standing + box->FilledSlots() + int(npc->Items.size()), kStart);
}

}  // namespace
