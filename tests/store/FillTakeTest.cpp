// A fill and a shopper's take on the same row in the same frames: after every
// frame's commit the save counts each unit once (box + shelf slots + taken),
// and a restart on it rebuilds them all.
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "stocking/PembBox.h"
#include "stocking/PembShelf.h"
#include "stocking/ShelfFill.h"
#include "stocking/TriggerShelf.h"
#include "tests/store/StoreWorld.h"

namespace {

using Engine::GameObject;

constexpr int kStart = 7;  // six in the box, one on the row's last slot

// Frames counted from the fill's; kBeforeFill is that frame before the fill is
// pressed, kNever never.
constexpr int kBeforeFill = -1, kNever = 100000;

struct Case {
  const char* Name;
  int TakeSlot;  // the slot a shopper takes from, -1 for none
  int TakeAt;    // when the unit goes into the shopper's bag
  int WordAt;    // when the row hears of it (TakeItem)
  int RepriceAt;  // when the row's data is saved again (a price confirmed meanwhile)
};

class FillTake : public StoreWorld, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    StoreWorld::SetUp();
    PutShelfWithCerealBox(6, {{"Row1Slot6", "Row1Slot6/cereal/Cereal General Shelf Box/active/3/4.2"}});
    Launch(1);
    Bind();
    ASSERT_EQ(row->SlotsMenu[5]->ChildCount(), 1);
    ASSERT_EQ(box->FilledSlots(), 6);
  }
  void Bind() {
    box = Engine::FindObjectOfType<PembBox>();
    row = Engine::FindObjectOfType<PembShelf>()->Shelfs[0].Get();
  }
  int UnitsInPlay() {
    int n = 0;
    for (auto* b : Engine::FindObjectsOfType<PembBox>()) n += b->FilledSlots();
    for (auto* r : Engine::FindObjectsOfType<TriggerShelf>())
      for (auto& s : r->SlotsMenu) n += s->ChildCount() > 0;
    return n;
  }

  PembBox* box = nullptr;
  TriggerShelf* row = nullptr;
};

TEST_P(FillTake, EveryCommitCountsEachUnitOnce) {
  const Case& c = GetParam();
  GameObject* bag = GameObject::Create("Bag");
  GameObject* slot = c.TakeSlot >= 0 ? row->SlotsMenu[size_t(c.TakeSlot)].Get() : nullptr;
  Engine::Ref<GameObject> taken;
  int held = 0;
  auto act = [&](int frame) {
    if (slot && frame == c.TakeAt) {
      ASSERT_EQ(slot->ChildCount(), 1) << "nothing to take at frame " << frame;
      taken = slot->GetChild(0);
      taken->SetParent(bag, false);
      taken->SetLocalScale({1, 1, 1});
      held = 1;
    }
    if (slot && frame == c.WordAt) row->TakeItem(slot);
    if (frame == c.RepriceAt) row->UpdateShelfData();
  };
  for (int f = 0; f < 240; ++f) {
    if (f == 0) {
      act(kBeforeFill);
      FillRow(*box, *row);
    }
    act(f);
    Step(1);
    ASSERT_EQ(SavedUnits("cereal") + held, kStart) << "after frame " << f;
  }
  if (Find("PanelPrices")->ActiveSelf()) {
    Find("PriceInput")->GetComponent<Engine::InputField>()->SetText("3");
    Step(1);
    ASSERT_TRUE(Find("BtnConfirmPrice")->GetComponent<Engine::Button>()->Click());
    Step(1);
  }
  EXPECT_EQ(SavedUnits("cereal") + held, kStart);
  if (taken) {
    EXPECT_TRUE(taken->IsChildOf(bag));
    EXPECT_EQ(taken->LocalScale(), Engine::Vector3(1, 1, 1)) << "the fill kept moving a taken unit";
  }
  EXPECT_EQ(row->PriceText(), "3");
  Launch(1);
  Bind();
  EXPECT_EQ(UnitsInPlay(), kStart - held);
  EXPECT_EQ(row->PriceText(), "3");
}

INSTANTIATE_TEST_SUITE_P(
    Stocking, FillTake,
    ::testing::Values(
        // The row's one standing unit goes as the fill starts, before any of its units is in place.
        Case{"TheLastStandingUnitGoesAsTheFillStarts", 5, 0, 0, kNever},
        // Taken just before the fill refills its slot; the row hears of it while that slot's unit is on its way.
        Case{"ARefilledSlotHearsOfTheTakeBeforeItsUnitLands", 5, kBeforeFill, 30, kNever},
        // A shopper takes a unit still gliding to its slot.
        Case{"AUnitIsTakenInFlight", 0, 5, 5, kNever},
        // The row is saved again (a price confirmed) while units are on their way.
        Case{"TheRowIsSavedWhileUnitsAreOnTheirWay", -1, kNever, kNever, 30}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
