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

std::string TriggerShelf::IDInformation(const std::string& ID) {
  auto identity = Kestrovanil::StoreRecords::IdentityOf(ID);
  return identity ? *identity : "null";
}

std::string TriggerShelf::SlotKey(const Engine::GameObject* slot) const {
  std::string id;
  if (auto* ref = Owner()->GetComponentInParent<PembReference>()) id = ref->IDIInformation;
  const std::string shelfName = ShelfData ? ShelfData->Owner()->Name : std::string();
  return IDInformation(id) + slot->Name + shelfName;
}

std::string TriggerShelf::PriceText() const {
  return !Prices.empty() && Prices[0] ? Prices[0]->GetText() : std::string();
}

void TriggerShelf::SetPriceLabels(const std::string& text) {
  for (auto& p : Prices)
    if (p) p->SetText(text);
}

namespace {
void Count(TriggerShelf& row, int delta) {
  row.TotalItems += delta;
  if (row.ShelfData) row.ShelfData->TotalItems += delta;
  if (row.Controller) row.Controller->TotalItems += delta;
}
bool Holds(const Engine::GameObject* slot) { return slot && slot->ChildCount() > 0; }
}  // namespace

// The counters follow the slots as they stand: a customer's unit leaves its
// slot before the row hears of it, and a fill may refill the slot meanwhile.
void TriggerShelf::CountSlots() {
  counted_.resize(SlotsMenu.size(), false);
  for (size_t i = 0; i < SlotsMenu.size(); ++i) {
    const bool holds = Holds(SlotsMenu[i].Get());
    if (holds == counted_[i]) continue;
    Count(*this, holds ? 1 : -1);
    counted_[i] = holds;
  }
}

void TriggerShelf::SaveSlot(const Engine::GameObject* slot, bool holds, const std::string& price) const {
  Engine::Prefs::SetString(SlotKey(slot), slot->Name + "/" + IconNameItem + "/" + TypeShelf + "/" +
                                              (holds ? "active" : "null") + "/" + price + "/" +
                                              PembBackend::FormatFloat(MaxPrice));
}

bool TriggerShelf::Stocked(size_t i) const {
  return Holds(SlotsMenu[i].Get()) || (i < incoming_.size() && incoming_[i]);
}

void TriggerShelf::SaveFilling(const std::vector<Engine::Ref<Engine::GameObject>>& filling, const std::string& price) {
  incoming_.resize(SlotsMenu.size(), false);
  for (auto& slot : filling) {
    if (!slot) continue;
    for (size_t i = 0; i < SlotsMenu.size(); ++i)
      if (SlotsMenu[i].Get() == slot.Get()) incoming_[i] = true;
    SaveSlot(slot.Get(), true, price);
  }
}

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
    const std::string value = Engine::Prefs::GetString(SlotKey(slot));
    if (value.empty()) continue;
    auto fields = Kestrovanil::StoreRecords::SplitFields(value);
    if (fields.size() < 6 || fields[0] != slot->Name || fields[3] != "active") continue;
    SetPriceLabels(std::string(fields[4]));
    float price = 0, market = 0;
    PembBackend::TryParseFloat(fields[4], price);
    PembBackend::TryParseFloat(fields[5], market);
    if (!Controller) continue;
    for (const ShopItem* item : Controller->Catalogue()) {
      if (item->ImageIcon != fields[1] || item->DescriptionItem.find(ShelfName) == std::string::npos || !item->OBJ)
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
      IconNameItem = item->ImageIcon;
      TypeShelf = std::string(fields[2]);
      MaxPrice = market;
      Engine::Log::Info("Check" + item->ImageIcon + unit->Name);
      Engine::Log::Info("Check Information    " + PembBackend::FormatFloat(market));
      Count(*this, 1);
      counted_[i] = true;
    }
  }
}

void TriggerShelf::UpdateShelfData() {
  float p = 0;
  if (!PembBackend::TryParseFloat(PriceText(), p)) return;  // callers set the label first
  for (auto& s : SlotsMenu) {
    if (!Holds(s.Get())) continue;
    auto* info = s->GetChild(0)->GetComponent<ItemInfo>();
    if (!info) continue;
    info->Priceitem = p;
    if (MaxPrice != 0) info->MarketPrice = MaxPrice;
    else MaxPrice = info->MarketPrice;
  }
  CountSlots();
  for (size_t i = 0; i < SlotsMenu.size(); ++i)
    if (SlotsMenu[i]) SaveSlot(SlotsMenu[i].Get(), Stocked(i), PriceText());
}

void TriggerShelf::TakeItem(Engine::GameObject* Slot) {
  // A unit on its way keeps the row bound to its product and priced.
  bool any = false;
  size_t taken = SlotsMenu.size();
  for (size_t i = 0; i < SlotsMenu.size(); ++i) {
    any = any || Stocked(i);
    if (SlotsMenu[i].Get() == Slot) taken = i;
  }
  if (!any) {
    TypeShelf = "null";
    IconNameItem = "";
    MaxPrice = 0;  // the next product brings its own
    SetPriceLabels("");
  }
  // The slot as it stands: a fill may have put a unit in it, or be bringing
  // one, since the customer took theirs.
  if (Slot) SaveSlot(Slot, taken < SlotsMenu.size() ? Stocked(taken) : Holds(Slot), PriceText());
  CountSlots();
}

void TriggerShelf::SetActionToggle() {
  if (ShelfData) ShelfData->ActivateTrigger(this);
}

void TriggerShelf::DisableToggle() {
  if (ToggleShelf) ToggleShelf->SetActive(false);
}
