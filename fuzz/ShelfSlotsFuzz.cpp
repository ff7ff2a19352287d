// The shelf slot records of a piece of the store's own furniture: any saved
// values restore at most one unit per slot, count every unit once, save back
// as they stand, and count down to nothing as customers take the units.
// Input: the furniture's record text "\0", then one slot value per "\n".
#include <string>

#include "core/PembBackend.h"
#include "core/PembController.h"
#include "core/StoreRecords.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/StoreFixture.h"
#include "platform/core/Prefs.h"
#include "stocking/PembShelf.h"
#include "stocking/TriggerShelf.h"

namespace {

int Units(const TriggerShelf& row) {
  int n = 0;
  for (auto& slot : row.SlotsMenu) {
    FUZZ_CHECK(slot && slot->ChildCount() <= 1);
    n += int(slot->ChildCount());
  }
  return n;
}

void CheckCounts(PembShelf& shelf, int storeBefore) {
  int all = 0;
  for (auto& row : shelf.Shelfs) {
    FUZZ_CHECK(row->TotalItems() == Units(*row));
    all += row->TotalItems();
  }
  FUZZ_CHECK(shelf.TotalItems() == all);
  FUZZ_CHECK(Fuzz::TheStore().Controller->TotalItems == storeBefore + all);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::Input in(data, size);
  const int storeBefore = Fuzz::TheStore().Controller->TotalItems;
  PembShelf* shelf = Fuzz::CopyShelf(std::string(in.Until('\0')));
  for (auto& row : shelf->Shelfs)
    for (auto& slot : row->SlotsMenu) Engine::Prefs::SetString(row->SlotKey(slot.Get()), in.Until('\n'));

  for (auto& row : shelf->Shelfs) row->LoadShelfData();
  CheckCounts(*shelf, storeBefore);

  // Saving keeps every slot's state; a label that is no price saves nothing.
  for (auto& row : shelf->Shelfs) {
    float price = 0;
    if (!Kestrovanil::PembBackend::TryParseFloat(row->PriceText(), price)) continue;
    row->UpdateShelfData();
    for (auto& slot : row->SlotsMenu) {
      const std::string saved = Engine::Prefs::GetString(row->SlotKey(slot.Get()));
      auto fields = Kestrovanil::StoreRecords::SplitFields(saved);
      FUZZ_CHECK(fields.size() >= 6 && fields[0] == slot->Name);
      FUZZ_CHECK((fields[3] == "active") == (slot->ChildCount() == 1));
    }
  }
  CheckCounts(*shelf, storeBefore);

  // Customers take every unit: the counts return to where they were.
  for (auto& row : shelf->Shelfs)
    for (auto& slot : row->SlotsMenu) {
      if (slot->ChildCount() == 0) continue;
      Engine::GameObject* unit = slot->GetChild(0);
      unit->SetParent(nullptr);
      Engine::Destroy(unit);
      row->TakeItem(slot.Get());
    }
  CheckCounts(*shelf, storeBefore);
  for (auto& row : shelf->Shelfs) FUZZ_CHECK(row->TypeShelf() == "null" || row->TotalItems() > 0);

  Fuzz::Discard(shelf);
  return 0;
}
