#include "upkeep/GarbageManager.h"

#include "core/PembBackend.h"
#include "core/PembController.h"
#include "core/PembRef.h"
#include "core/Wallet.h"
#include "core/StoreProgress.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "stocking/PembBox.h"

using Kestrovanil::PembBackend;
using Kestrovanil::Wallet;

void GarbageManager::OnEnable() {
  Hide(msg[0].Get());
  Hide(msg[1].Get());
  // Only our own listeners are replaced: the click sound stays on the buttons.
  if (Engine::Button* b = btn[0].Get()) {
    b->OnClick.RemoveListener(bound_[0]);
    Engine::Ref<GarbageManager> self(this);
    bound_[0] = b->OnClick.AddListener([self] {
      if (self) self->GarbageCollection();
    });
  }
  if (Engine::Button* b = btn[1].Get()) {
    b->OnClick.RemoveListener(bound_[1]);
    Engine::Ref<GarbageManager> self(this);
    bound_[1] = b->OnClick.AddListener([self] {
      if (self) self->FloorCleaner();
    });
  }
}

bool GarbageManager::BeginSearch(const GarbageManager& panel, bool& finding, float& level, float& price,
                                 std::vector<Engine::Ref<PembBox>>& found) {
  level = Kestrovanil::StoreProgress::Level();
  price = float(Wallet::ToDollars(Wallet::Balance()));
  Engine::Log::Info("Garbage");
  Engine::GameObject* box = panel.msg[0].Get();
  // The text names level 3 whatever the panel asks for.
  if (level < float(panel.TargetLevel[0])) {
    ShowMessage(box, "Required store level 3");
    return false;
  }
  if (finding) {
    ShowMessage(box, "Please wait! Collecting Garbage...");
    return false;
  }
  if (!Wallet::CanAfford(Wallet::FromDollars(panel.PriceToRemove[0]))) {
    ShowMessage(box, "Not Enough cash");
    return false;
  }
  found = CandidateBoxes();
  ShowMessage(box, "Please wait! finding Garbage...");
  finding = true;
  return true;
}

void GarbageManager::Sweep(const GarbageManager& panel, const std::vector<Engine::Ref<PembBox>>& found,
                           int& TotalActive) {
  Engine::Log::Info("Garbage 2");
  std::vector<PembBox*> empty;
  for (const auto& ref : found) {
    PembBox* box = ref.Get();
    // Picked up during the wait: it is in the player's hands, not garbage.
    if (!box || box->Owner()->IsDestroying() || box->BoxInUse) continue;
    Engine::Log::Info("Items    " + std::to_string(box->Items.size()));
    TotalActive = box->FilledSlots();
    if (TotalActive == 0) empty.push_back(box);
  }
  Hide(panel.msg[1].Get());
  Engine::GameObject* box = panel.msg[0].Get();
  if (empty.empty()) return ShowMessage(box, "No Garbage found");
  // The fee is taken from the balance as it stands after the wait; a
  // purchase made meanwhile may have left too little, and then nothing goes.
  if (!Wallet::TrySpend(Wallet::FromDollars(panel.PriceToRemove[0]), "garbage removal"))
    return ShowMessage(box, "Not Enough cash");
  for (PembBox* b : empty) b->CleanObject();
  ShowMessage(box, "Your garbage has been removed.");
}

void GarbageManager::GarbageCollection() {
  Engine::Log::Info("Garbage");
  if (!BeginSearch(*this, Finding, level, Price, foundBoxes)) return;
  // The store controller runs the wait: closing the panel must not cut the
  // sweep short and leave the search flagged for ever.
  if (PembController* host = Store.Get(); host && host->IsActiveAndEnabled())
    Engine::Runtime::Current().StartSequence(host, clearGarbage());
  else
    StartSequence(clearGarbage());
}

Engine::Sequence GarbageManager::clearGarbage() {
  const Engine::Ref<GarbageManager> self(this);
  co_await Engine::WaitRealSeconds(4);
  if (!self) co_return;
  Sweep(*this, foundBoxes, TotalActive);
  Finding = false;
}

void GarbageManager::FloorCleaner() {
  const float storeLevel = Kestrovanil::StoreProgress::Level();
  Engine::Log::Info("Floor");
  if (storeLevel < float(TargetLevel[1])) return;
  if (!Wallet::TrySpend(Wallet::FromDollars(PriceToRemove[1]), "floor cleaning")) return;
  if (msg[1]) msg[1]->SetActive(true);
  Hide(msg[0].Get());
}

void GarbageManager::ShowMessage(Engine::GameObject* box, const std::string& text) {
  if (!box) return;
  if (Engine::GameObject* first = box->GetChild(0))
    if (auto* label = first->GetComponent<Engine::Text>()) label->SetText(text);
  box->SetActive(true);
}

void GarbageManager::Hide(Engine::GameObject* obj) {
  if (obj) obj->SetActive(false);
}

std::vector<Engine::Ref<PembBox>> GarbageManager::CandidateBoxes() {
  std::vector<Engine::Ref<PembBox>> out;
  for (PembBox* b : PembBox::Live()) {
    // A furniture box has no slots (its piece is not a unit), and a box in
    // the player's hands would leave the hands flagged as full.
    if (b->Slots.empty() || b->BoxInUse) continue;
    out.emplace_back(b);
  }
  return out;
}
