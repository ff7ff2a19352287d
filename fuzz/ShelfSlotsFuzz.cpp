// The shelf slot records of a piece of the store's own furniture: any saved
// values restore at most one unit per slot, count every unit once, save back
// as they stand, and count down to nothing as customers take the units.
// Input: the furniture's record text "\0", then one slot value per "\n".
#include <memory>
#include <string>

#include "core/PembBackend.h"
#include "core/PembController.h"
#include "core/StoreRecords.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Platform.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "player/PembReference.h"
#include "scenes/Scenes.h"
#include "stocking/PembShelf.h"
#include "stocking/TriggerShelf.h"

namespace {

struct Store {
  std::unique_ptr<Engine::Runtime> Rt;
  const Engine::GameObject* Shelf = nullptr;  // the starter shelf, copied for every input
  PembController* Controller = nullptr;
};

Store& TheStore() {
  static Store store = [] {
    Store s;
    Engine::Log::SetEnabled(false);
    s.Rt = std::make_unique<Engine::Runtime>();
    Engine::InstallPlatform(*s.Rt, {true, ""});
    Scenes::RegisterAll();
    s.Rt->LoadScene("MainShopScene");
    for (int i = 0; i < 30; ++i) s.Rt->Frame(1.f / 60.f);
    s.Controller = Engine::FindObjectOfType<PembController>(true);
    for (auto* ref : Engine::FindObjectsOfType<PembReference>(true))
      if (ref->Owner()->GetComponent<PembShelf>() && !s.Shelf) s.Shelf = ref->Owner();
    FUZZ_CHECK(s.Controller && s.Shelf);
    Engine::Log::SetEnabled(false);
    return s;
  }();
  return store;
}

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
    FUZZ_CHECK(row->TotalItems == Units(*row));
    all += row->TotalItems;
  }
  FUZZ_CHECK(shelf.TotalItems == all);
  FUZZ_CHECK(TheStore().Controller->TotalItems == storeBefore + all);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Store& store = TheStore();
  Fuzz::Input in(data, size);
  const int storeBefore = store.Controller->TotalItems;

  // Inactive, so the copy never starts: only the record operations run.
  Engine::GameObject* piece = Engine::Instantiate(store.Shelf, store.Shelf->Parent());
  piece->SetActive(false);
  piece->GetComponent<PembReference>()->IDIInformation = std::string(in.Until('\0'));
  auto* shelf = piece->GetComponent<PembShelf>();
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
  for (auto& row : shelf->Shelfs) FUZZ_CHECK(row->TypeShelf == "null" || row->TotalItems > 0);

  Engine::Destroy(piece);
  store.Rt->Frame(1.f / 60.f);
  return 0;
}
