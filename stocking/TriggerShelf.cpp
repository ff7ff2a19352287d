/*
 * Keeps one shelf row's labels, slot records and unit counters in step with the units standing in
 * its slots. LoadShelfData rebuilds units from records; later, UpdateShelfData and TakeItem write
 * records and recount from the slots as they stand. In between, SaveFilling marks slots whose
 * units are still on the way, so these save as held until Landed drops the mark. Awake finds the
 * shelf whose name goes into the slot keys, so it has to run before records are read or written.
 */
#include "stocking/TriggerShelf.h"

#include "core/PembBackend.h"
#include "core/PembController.h"
#include "core/StoreRecords.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "stocking/ItemInfo.h"
#include "stocking/PembReference.h"
#include "stocking/PembShelf.h"

using Kestrovanil::PembBackend;

void TriggerShelf::Awake() {
  if (Engine::GameObject* p = Owner()->Parent()) ShelfData = p->GetComponent<PembShelf>();
}

std::string TriggerShelf::IDInformation(const std::string& ID) { return Kestrovanil::SlotRecord::PieceIdentity(ID); }

std::string TriggerShelf::SlotKey(const Engine::GameObject* slot) const {
  // A missing reference or shelf leaves its part of the key empty rather than failing. The slot is
  // dereferenced unchecked, so callers test it first.
  std::string id;
  if (auto* ref = Owner()->GetComponentInParent<PembReference>()) id = ref->IDIInformation;
  const std::string shelfName = ShelfData ? ShelfData->Owner()->Name : std::string();
  return Kestrovanil::SlotRecord::Key(id, slot->Name, shelfName);
}

// A new price reaches the labels here, but the units and slot records get it from UpdateShelfData.
bool TriggerShelf::SetPrice(Kestrovanil::Cents price) {
  if (!stock_.SetPrice(price)) return false;
  ShowPrice();
  return true;
}

void TriggerShelf::ShowPrice() {
  const std::string text = stock_.PriceText();
  for (auto& p : Prices)
    if (p) p->SetText(text);
}

// Callers change counted_ along with this, or the next CountSlots would count the same unit again.
void TriggerShelf::Count(int delta) {
  totalItems_ += delta;
  if (ShelfData) ShelfData->CountUnits(delta);
  if (Controller) Controller->TotalItems += delta;
}

namespace {
bool Holds(const Engine::GameObject* slot) { return slot && slot->ChildCount() > 0; }
}  // namespace

// The counters follow the slots as they stand: a customer's unit leaves its
// slot before the row hears of it, and a fill may refill the slot meanwhile.
void TriggerShelf::CountSlots() {
  // Growing the list adds false flags and keeps the old ones, so a unit not yet counted gives +1,
  // an emptied slot that was counted gives -1, and a repeated call changes nothing.
  counted_.resize(SlotsMenu.size(), false);
  for (size_t i = 0; i < SlotsMenu.size(); ++i) {
    const bool holds = Holds(SlotsMenu[i].Get());
    if (holds == counted_[i]) continue;
    Count(holds ? 1 : -1);
    counted_[i] = holds;
  }
}

void TriggerShelf::SaveSlot(const Engine::GameObject* slot, bool holds) const {
  stock_.Save(SlotKey(slot), slot->Name, holds, fillCost_);
}

bool TriggerShelf::Stocked(size_t i) const {
  // incoming_ stays empty until the first fill, hence the bounds check before reading it.
  return Holds(SlotsMenu[i].Get()) || (i < incoming_.size() && incoming_[i]);
}

void TriggerShelf::SaveFilling(const std::vector<Engine::Ref<Engine::GameObject>>& filling, Kestrovanil::Cents cost) {
  incoming_.resize(SlotsMenu.size(), false);
  // Set before the loop, because SaveSlot passes it on with each record.
  fillCost_ = cost;
  for (auto& slot : filling) {
    if (!slot) continue;
    for (size_t i = 0; i < SlotsMenu.size(); ++i)
      if (SlotsMenu[i].Get() == slot.Get()) incoming_[i] = true;
    SaveSlot(slot.Get(), true);
  }
}

// Clears the mark and writes no record; the slot's next save goes by what stands under it.
void TriggerShelf::Landed(const Engine::GameObject* slot) {
  for (size_t i = 0; i < incoming_.size(); ++i)
    if (SlotsMenu[i].Get() == slot) incoming_[i] = false;
}

void TriggerShelf::LoadShelfData() {
  auto* ref = Owner()->GetComponentInParent<PembReference>();
  if (!ref || ref->IDIInformation.empty()) return;
  counted_.resize(SlotsMenu.size(), false);
  for (size_t i = 0; i < SlotsMenu.size(); ++i) {
    Engine::GameObject* slot = SlotsMenu[i].Get();
    if (!slot) continue;
    const auto record = stock_.Restore(SlotKey(slot), slot->Name);
    if (!record) continue;
    ShowPrice();
    const float price = stock_.Price() ? float(Kestrovanil::Wallet::ToDollars(*stock_.Price())) : 0.f;
    const float market = stock_.Market();
    if (!Controller) continue;
    for (const ShopItem* item : Controller->Catalogue()) {
      // A record names its product by icon, and the description must also contain this row's
      // category word.
      if (item->ImageIcon != record->Icon || item->DescriptionItem.find(ShelfName) == std::string::npos || !item->OBJ)
        continue;
      Engine::GameObject* unit = Engine::Instantiate(item->OBJ.Get(), slot);
      unit->Name = item->OBJ->Name;
      unit->SetLocalPosition({0, 0, 0});
      unit->SetLocalEulerAngles({0, 0, 0});
      unit->SetLocalScale({1.3f, 1.3f, 1.3f});
      auto* info = unit->GetComponent<ItemInfo>();
      if (!info) info = unit->AddComponent<ItemInfo>();
      info->Priceitem = price;
      info->ItemName = item->NameItem;
      info->IconItem = item->ImageIcon;
      info->MarketPrice = market;
      stock_.Bind(record->Type, item->ImageIcon);
      Engine::Log::Info("Check" + item->ImageIcon + unit->Name);
      Engine::Log::Info("Check Information    " + PembBackend::FormatFloat(market));
      Count(1);
      // Flagged together with Count(1): after three restored units, CountSlots finds three
      // matching flags and adds nothing.
      counted_[i] = true;
    }
  }
}

void TriggerShelf::UpdateShelfData() {
  if (!stock_.Price()) return;  // a row without a price waits for one
  fillCost_.reset();
  const float p = float(Kestrovanil::Wallet::ToDollars(*stock_.Price()));
  for (auto& s : SlotsMenu) {
    if (!Holds(s.Get())) continue;
    auto* info = s->GetChild(0)->GetComponent<ItemInfo>();
    if (!info) continue;
    info->Priceitem = p;
    // A market price of 0 means the row has none yet. With units at 3.5 and 4, the first gives the
    // row 3.5 and the second is then set to 3.5.
    if (stock_.Market() != 0) info->MarketPrice = stock_.Market();
    else stock_.SetMarket(info->MarketPrice);
  }
  CountSlots();
  for (size_t i = 0; i < SlotsMenu.size(); ++i)
    if (SlotsMenu[i]) SaveSlot(SlotsMenu[i].Get(), Stocked(i));
}

void TriggerShelf::TakeItem(Engine::GameObject* Slot) {
  // A unit on its way keeps the row bound to its product and priced.
  bool any = false;
  // The list's size stands for "not found", as no slot has that index.
  size_t taken = SlotsMenu.size();
  for (size_t i = 0; i < SlotsMenu.size(); ++i) {
    any = any || Stocked(i);
    if (SlotsMenu[i].Get() == Slot) taken = i;
  }
  if (!any) {
    // Done before the slot is saved below, so the last unit's record is written from the cleared
    // row.
    stock_.Clear();
    fillCost_.reset();
    ShowPrice();
  }
  // The slot as it stands: a fill may have put a unit in it, or be bringing
  // one, since the customer took theirs.
  if (Slot) SaveSlot(Slot, taken < SlotsMenu.size() ? Stocked(taken) : Holds(Slot));
  CountSlots();
}

void TriggerShelf::SetActionToggle() {
  if (ShelfData) ShelfData->ActivateTrigger(this);
}

void TriggerShelf::DisableToggle() {
  if (ToggleShelf) ToggleShelf->SetActive(false);
}
