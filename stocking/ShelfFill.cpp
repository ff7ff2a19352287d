#include "stocking/ShelfFill.h"

#include "core/PembAudioManager.h"
#include "core/PembBackend.h"
#include "core/PembController.h"
#include "core/PembUI.h"
#include "core/PricePanel.h"
#include "core/StoreRecords.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/InputField.h"
#include "stocking/ItemInfo.h"
#include "stocking/PembBox.h"
#include "stocking/TriggerShelf.h"

using Engine::GameObject;
using Kestrovanil::PembBackend;
using ObjRefs = std::vector<Engine::Ref<GameObject>>;

namespace {

bool HasLetter(const std::string& s) {
  for (unsigned char c : s)
    if (std::isalpha(c)) return true;
  return false;
}

}  // namespace

void ShelfFill::SetSmoothTransform(ObjRefs Items, ObjRefs Solts, PembBox* Box, TriggerShelf* Shelf) {
  if (!Box || !Shelf || moving_) return;
  const int n = int(std::min(Items.size(), Solts.size()));
  Shelf->TypeShelf = Box->ItemName;
  Shelf->IconNameItem = Box->IconItem;
  if (n > 0) {
    // The box's count and the row's slots are saved in one frame; a row still
    // without a price keeps the cost price until the player sets one.
    if (auto* info = Items[0] ? Items[0]->GetComponent<ItemInfo>() : nullptr)
      Shelf->MaxPrice = TriggerShelf::MarketPriceOf(info->MarketPrice, info->Priceitem);
    const std::string price = Shelf->PriceText();
    if (auto count = Kestrovanil::StoreRecords::UpdateDataObject(Box->IDInformation, n)) {
      Box->CountItems = *count;
      Box->RecordChanged();
    }
    Shelf->SaveFilling(ObjRefs(Solts.begin(), Solts.begin() + n),
                       price.empty() ? PembBackend::FormatFloat(Box->PriceItem) : price);
  }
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
    for (size_t k = 0; k < Items.size(); ++k) {
      if (k >= Solts.size()) continue;
      GameObject* unit = Items[k].Get();
      GameObject* slot = Solts[k].Get();
      if (!unit || !slot) continue;
      unit->SetActive(true);
      unit->SetParent(slot, true);
      unit->SetLocalEulerAngles({0, 0, 0});
      for (float m = 0;;) {
        if (!Items[k]) break;
        const float t = Engine::Mathf::Clamp01(m);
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
      for (float s = 0; s < 1 && Items[k];) {
        const float t = Engine::Mathf::Clamp01(s);
        Engine::Vector3 sc = unit->LocalScale();
        unit->SetLocalScale({sc.x + t * (1.3f - sc.x), sc.y + t * (1.3f - sc.y), sc.z + t * (1.3f - sc.z)});
        s += 8 * Engine::Time::DeltaTime();
        co_await Engine::NextFrame();
      }
      if (!Shelf || !Items[k]) continue;
      if (auto* info = unit->GetComponent<ItemInfo>()) {
        Shelf->MaxPrice = TriggerShelf::MarketPriceOf(info->MarketPrice, info->Priceitem);
        Engine::Log::Info("first set " + slot->Name + " " + PembBackend::FormatFloat(Shelf->MaxPrice));
      }
    }
  }
  moving_ = false;
  if (!Shelf || !Store) co_return;
  PembUI* ui = Store->UIController.Get();
  PricePanel p = PricePanel::Find(ui);
  if (!p.Panel) co_return;
  p.Panel->SetActive(true);
  if (p.Confirm) p.Confirm->OnClick.RemoveAllListeners();
  if (p.Icon) {
    p.Icon->Sprite = icon;
    p.Icon->SetNativeSize();
  }
  if (p.Market) p.Market->SetText("Market Price:   " + PembBackend::FormatFloat(Shelf->MaxPrice) + "$");
  if (p.Current) p.Current->SetText("Current Price: " + PembBackend::FormatFloat(cost) + "$");
  if (p.Field) {
    p.Field->SetText(PembBackend::FormatFloat(cost));
    if (!(ui && ui->IsPlayingTutorial))
      if (GameObject* pointer = p.Field->Owner()->GetChild(1)) pointer->SetActive(false);
  }
  if (!Shelf->PriceText().empty()) {
    Store->SpawnNotification({"PLACED ITEMS DONE"});
    Shelf->UpdateShelfData();
    p.Panel->SetActive(false);
    if (p.Confirm) p.Confirm->Owner()->SetActive(false);
    co_return;
  }
  if (p.Confirm) {
    Engine::Ref<ShelfFill> me(this);
    ObjRefs moved(Items.begin(), Items.begin() + std::min<long>(n, long(Items.size())));
    p.Confirm->OnClick.AddListener([me, cost, Shelf, moved] {
      if (me) me->PriceConfirm(cost, Shelf, moved);
    });
  }
  // The confirm button is offered only while there is a price to confirm, and
  // only while the panel is open: one loop per fill would otherwise run for good.
  Engine::Ref<Engine::InputField> field(p.Field);
  Engine::Ref<Engine::Button> confirm(p.Confirm);
  Engine::Ref<GameObject> panel(p.Panel);
  while (panel && panel->ActiveSelf()) {
    if (field && confirm) confirm->Owner()->SetActive(!field->GetText().empty());
    co_await Engine::NextFrame();
  }
}

void ShelfFill::PriceConfirm(float cost, Engine::Ref<TriggerShelf> shelf, ObjRefs moved) {
  PembController* store = Store.Get();
  PricePanel p = PricePanel::Find(store ? store->UIController.Get() : nullptr);
  if (!store || !shelf || !p.Field) return;
  const std::string f = p.Field->GetText();
  auto snapBack = [&] {
    for (auto& u : moved)
      if (u) {
        u->SetLocalPosition({0, 0, 0});
        u->SetLocalScale({1.3f, 1.3f, 1.3f});
      }
  };
  if (f != PembBackend::FormatFloat(cost)) {
    if (f.empty()) {
      store->ShowHint("SET PRICE FIRST!");
      store->SpawnNotification({"SET PRICE FIRST"});
      snapBack();
      return;
    }
    if (HasLetter(f)) {
      store->ShowHint("Enter only numeric value!");
      return;
    }
    float a = 0;
    if (!PembBackend::TryParseFloat(f, a)) return;
    if (a > cost + 2) {
      store->ShowHint("PRICE TOO HIGH, NO WAY TO DO IT!");
      snapBack();
      return;
    }
    if (a < cost) {
      store->ShowHint("PRICE TOO LOW, NO WAY TO DO IT!");
      snapBack();
      return;
    }
    float current = 0;
    const std::string label0 = shelf->PriceText();
    if (!label0.empty() && PembBackend::TryParseFloat(label0, current) && current != a) {
      // Another fill of this row set its price meanwhile: the row keeps it.
      for (size_t i = 0; i < shelf->Prices.size() && i < 2; ++i)
        if (shelf->Prices[i]) shelf->Prices[i]->SetText(PembBackend::FormatFloat(current));
    } else {
      shelf->SetPriceLabels(PembBackend::FormatFloat(a));
    }
  } else {
    shelf->SetPriceLabels(f);
  }
  store->SpawnNotification({"PRICE SETUP DONE"});
  shelf->UpdateShelfData();
  p.Panel->SetActive(false);
  if (p.Confirm) p.Confirm->Owner()->SetActive(false);
  snapBack();
}
