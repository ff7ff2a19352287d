/*
 * Moves units from a box to a row's slots and asks for a price when the row has none.
 * SetSmoothTransform books the whole fill at once and starts LoadingPosition, which plays the
 * movement and then puts an unpriced row into pending_. Ask shows the panel for the last entry,
 * PriceConfirm checks the typed price and removes the entry, and Update brings the panel back for
 * rows still waiting. asked_ and asking_ say whether the panel shows a first price, and whose.
 */
#include "stocking/ShelfFill.h"

#include <algorithm>

#include "core/PembAudioManager.h"
#include "core/PembBackend.h"
#include "core/PembController.h"
#include "core/PembUI.h"
#include "core/PricePanel.h"
#include "core/StoreRecords.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PanelLayer.h"
#include "stocking/ItemInfo.h"
#include "stocking/PembBox.h"
#include "stocking/TriggerShelf.h"

using Engine::GameObject;
using Kestrovanil::PembBackend;
using Kestrovanil::Wallet;
using ObjRefs = std::vector<Engine::Ref<GameObject>>;

void ShelfFill::SetSmoothTransform(ObjRefs Items, ObjRefs Solts, PembBox* Box, TriggerShelf* Shelf) {
  if (!Box || !Shelf || moving_) return;
  // The shorter list decides: 6 units for 4 free slots move 4, and the other 2 stay in the box.
  const int n = int(std::min(Items.size(), Solts.size()));
  Shelf->Bind(Box->ItemName, Box->IconItem);
  if (n > 0) {
    // The box's count and the row's slots are saved in one frame; a row still
    // without a price keeps the cost price until the player sets one.
    if (auto* info = Items[0] ? Items[0]->GetComponent<ItemInfo>() : nullptr)
      Shelf->SetMarket(TriggerShelf::MarketPriceOf(info->MarketPrice, info->Priceitem));
    Box->TakeUnits(n);
    Shelf->SaveFilling(ObjRefs(Solts.begin(), Solts.begin() + n), Wallet::FromDollars(Box->PriceItem));
  }
  // Set before the sequence starts and cleared only when its last unit is done. With n at 0 the
  // sequence still runs, so an unpriced row is asked about even though nothing moved.
  moving_ = n > 0;
  StartSequence(LoadingPosition(std::move(Items), std::move(Solts), n, Box, Shelf));
  PembController* store = Store.Get();
  if (!store) return;
  store->TutorialStepDone(7);
  if (store->storeEmpty)
    if (auto* label = store->storeEmpty->Owner()->GetComponentInChildren<Engine::Text>(true))
      label->SetText("Use monitor to buy some products and furniture for your store!");
}

Engine::Sequence ShelfFill::LoadingPosition(ObjRefs Items, ObjRefs Solts, int n, Engine::Ref<PembBox> Box,
                                                 Engine::Ref<TriggerShelf> Shelf) {
  // What the price panel needs of the box, kept: the box may be in the bin before the price is set.
  const float cost = Box ? Box->PriceItem : 0.f;
  const std::string icon = Box ? Box->IconItem : std::string();
  co_await Engine::EndOfFrame();
  if (n > 0) {
    // Units go one after another: about 0.2 s of glide and 0.125 s of growth each, so 6 units hold
    // moving_ for roughly 2 s and a fill started meanwhile is ignored.
    for (size_t k = 0; k < Items.size(); ++k) {
      if (k >= Solts.size()) continue;
      GameObject* unit = Items[k].Get();
      GameObject* slot = Solts[k].Get();
      // Reported before the unit is checked, so the row hears of the slot even if its unit is
      // gone.
      if (slot && Shelf) Shelf->Landed(slot);
      if (!unit || !slot) continue;
      unit->SetActive(true);
      // The unit keeps its place in the world while it changes parent, which leaves a local offset
      // for the glide to shrink towards zero.
      unit->SetParent(slot, true);
      unit->SetLocalEulerAngles({0, 0, 0});
      // A shopper may take the unit before it settles: from then on it is theirs.
      auto onShelf = [&] { return Items[k] && Solts[k] && unit->Parent() == slot; };
      for (float m = 0;;) {
        if (!onShelf()) break;
        const float t = Engine::Mathf::Clamp01(m);
        // Each step closes a share t of what is left, not of the whole way. At 0.05 s a frame the
        // shares are 0, 0.25, 0.5 and 0.75, so the movement speeds up towards the slot.
        unit->SetLocalPosition(unit->LocalPosition() + (Engine::Vector3{} - unit->LocalPosition()) * t);
        Engine::Vector3 s = unit->LocalScale();
        unit->SetLocalScale({s.x + t * (0.5f - s.x), s.y + t * (0.5f - s.y), s.z + t * (0.5f - s.z)});
        m += 5 * Engine::Time::DeltaTime();
        co_await Engine::NextFrame();
        if (m >= 1) {
          if (PembAudioManager* audio = Store ? Store->Audio.Get() : nullptr) audio->StartItemPut();
          break;
        }
      }
      // The condition is tested again after every wait, because the unit may be taken or destroyed
      // between frames and the raw pointer must not be used then.
      for (float s = 0; s < 1 && onShelf();) {
        const float t = Engine::Mathf::Clamp01(s);
        Engine::Vector3 sc = unit->LocalScale();
        unit->SetLocalScale({sc.x + t * (1.3f - sc.x), sc.y + t * (1.3f - sc.y), sc.z + t * (1.3f - sc.z)});
        s += 8 * Engine::Time::DeltaTime();
        co_await Engine::NextFrame();
      }
      if (!Shelf || !onShelf()) continue;
      if (auto* info = unit->GetComponent<ItemInfo>()) {
        Shelf->SetMarket(TriggerShelf::MarketPriceOf(info->MarketPrice, info->Priceitem));
        Engine::Log::Info("first set " + slot->Name + " " + PembBackend::FormatFloat(Shelf->MaxPrice()));
      }
    }
  }
  moving_ = false;
  if (!Shelf || !Store) co_return;
  if (!Shelf->PriceText().empty()) {
    Store->SpawnNotification({"PLACED ITEMS DONE"});
    Shelf->UpdateShelfData();
    co_return;
  }
  // A row filled twice before it is priced keeps one entry: cost and icon come from the latest
  // fill, while the moved units of both are gathered.
  Pending* e = PendingFor(Shelf.Get());
  if (!e) e = &pending_.emplace_back(Pending{Shelf, cost, icon, {}});
  e->Cost = cost;
  e->Icon = icon;
  e->Moved.insert(e->Moved.end(), Items.begin(), Items.begin() + std::min<long>(n, long(Items.size())));
  // The row just filled is the one the player has in mind: it asks first.
  std::rotate(e, e + 1, pending_.data() + pending_.size());
  // Update sleeps when nothing is pending, so a new entry has to wake it. If a modal panel is open
  // now, Update asks once it has closed.
  Wake();
  if (!Engine::PanelLayer::AnyModalOpen()) Ask(pending_.back());
}

ShelfFill::Pending* ShelfFill::PendingFor(const TriggerShelf* row) {
  for (Pending& e : pending_)
    if (row && e.Row.Get() == row) return &e;
  return nullptr;
}

bool ShelfFill::AwaitsFirstPrice(const TriggerShelf& row) const {
  return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& e) { return e.Row.Get() == &row; });
}

void ShelfFill::AskFirstPrice(TriggerShelf& row) {
  Pending* e = PendingFor(&row);
  if (!e) return;
  // Moves the entry to the end, the place that is asked next: A, B, C becomes B, C, A when A is
  // wanted. Afterwards e points at another entry, hence the use of back().
  std::rotate(e, e + 1, pending_.data() + pending_.size());
  Wake();
  if (!Engine::PanelLayer::AnyModalOpen()) Ask(pending_.back());
}

void ShelfFill::PanelTaken() {
  // The panel stays open but no longer counts as a first price, so Update neither closes it nor
  // touches its confirm button, and the entry stays pending.
  asked_ = false;
  asking_ = nullptr;
}

void ShelfFill::Ask(Pending& e) {
  PembUI* ui = Store ? Store->UIController.Get() : nullptr;
  PricePanel p = PricePanel::Find(ui);
  if (!p.Panel || !e.Row) return;
  asking_ = e.Row;
  asked_ = true;
  p.Panel->SetActive(true);
  if (p.Confirm) {
    // One button serves every row, so the previous row's listener has to go first. The new one
    // holds the row and not the entry, since entries shift inside pending_ as it is rotated, grown
    // or erased.
    p.Confirm->OnClick.RemoveAllListeners();
    Engine::Ref<ShelfFill> me(this);
    Engine::Ref<TriggerShelf> row = e.Row;
    p.Confirm->OnClick.AddListener([me, row] {
      if (me) me->PriceConfirm(row);
    });
  }
  if (p.Icon) {
    p.Icon->Sprite = e.Icon;
    p.Icon->SetNativeSize();
  }
  if (p.Market) p.Market->SetText("Market Price:   " + PembBackend::FormatFloat(e.Row->MaxPrice()) + "$");
  if (p.Current) p.Current->SetText("Current Price: " + PembBackend::FormatFloat(e.Cost) + "$");
  if (p.Field) {
    p.Field->SetText(PembBackend::FormatFloat(e.Cost));
    if (!(ui && ui->IsPlayingTutorial))
      if (GameObject* pointer = p.Field->Owner()->GetChild(1)) pointer->SetActive(false);
  }
  if (p.Profit) p.Profit->Show(Wallet::FromDollars(e.Cost), Wallet::FromDollars(e.Row->MaxPrice()));
}

bool ShelfFill::AskNext() {
  if (pending_.empty()) return false;
  Ask(pending_.back());
  return true;
}

void ShelfFill::Update() {
  // A row that went away, or got its price some other way, asks no more.
  std::erase_if(pending_, [](const Pending& e) { return !e.Row || !e.Row->PriceText().empty(); });
  PricePanel p = PricePanel::Find(Store ? Store->UIController.Get() : nullptr);
  const bool shown = p.Panel && p.Panel->ActiveInHierarchy();
  if (asked_) {
    if (!shown) {
      // Control falls through from here, so a panel that was merely closed is shown again in this
      // same frame if no modal is open and a row still waits.
      asked_ = false;  // another panel took the screen
    } else if (!asking_ || !PendingFor(asking_.Get())) {
      asked_ = false;  // the row asked about is gone
      p.Panel->SetActive(false);
      return;
    } else {
      // The confirm button is offered only while there is a price to confirm.
      if (p.Field && p.Confirm) p.Confirm->Owner()->SetActive(!p.Field->GetText().empty());
      return;
    }
  }
  if (pending_.empty()) {
    Sleep();
    return;
  }
  // Another panel, or another row's price, has the screen: the first price waits for it.
  if (!shown && !Engine::PanelLayer::AnyModalOpen()) AskNext();
}

// A refused price returns early and leaves the entry pending and the panel open, so the player can
// type again.
void ShelfFill::PriceConfirm(Engine::Ref<TriggerShelf> shelf) {
  PembController* store = Store.Get();
  PricePanel p = PricePanel::Find(store ? store->UIController.Get() : nullptr);
  Pending* e = PendingFor(shelf.Get());
  if (!store || !shelf || !p.Field || !e) return;
  // Copied because the entry is erased before the last snapBack, which still needs its units.
  const float cost = e->Cost;
  const ObjRefs moved = e->Moved;
  const std::string f = p.Field->GetText();
  auto snapBack = [&] {
    for (auto& u : moved)
      if (u) {
        u->SetLocalPosition({0, 0, 0});
        u->SetLocalScale({1.3f, 1.3f, 1.3f});
      }
  };
  // Text left as Ask filled it in accepts the cost price without a band check; anything else must
  // read as a number within the band built from that cost.
  if (f != PembBackend::FormatFloat(cost)) {
    const auto band = Kestrovanil::StockRow::FirstBand(Wallet::FromDollars(cost));
    const PriceEntry entry = PriceEntry::Read(f, band.Low, band.High);
    switch (entry.Is) {
      case PriceEntry::Verdict::Empty:
        store->ShowHint("SET PRICE FIRST!");
        store->SpawnNotification({"SET PRICE FIRST"});
        snapBack();
        return;
      case PriceEntry::Verdict::Letters: store->ShowHint(entry.Hint()); return;
      case PriceEntry::Verdict::NotANumber: return;
      case PriceEntry::Verdict::TooHigh:
      case PriceEntry::Verdict::TooLow:
        store->ShowHint(entry.Hint());
        snapBack();
        return;
      case PriceEntry::Verdict::Fine: break;
    }
    // Another fill of this row may have set its price meanwhile: the row keeps it.
    if (!shelf->Stock().Price()) shelf->SetPrice(entry.Cents);
  } else {
    shelf->SetPrice(Wallet::FromDollars(cost));
  }
  store->SpawnNotification({"PRICE SETUP DONE"});
  shelf->UpdateShelfData();
  pending_.erase(pending_.begin() + (e - pending_.data()));
  // Cleared before AskNext, which sets both again if another row takes the panel.
  asked_ = false;
  asking_ = nullptr;
  snapBack();
  // The next row waiting for its price takes the panel at once.
  if (!AskNext()) {
    p.Panel->SetActive(false);
    if (p.Confirm) p.Confirm->Owner()->SetActive(false);
  }
}
