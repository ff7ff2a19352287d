#include "upkeep/GarbageManager.h"

#include "core/PembBackend.h"
#include "core/PembController.h"
#include "core/PembRef.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "stocking/PembBox.h"

using Kestrovanil::PembBackend;

void GarbageManager::Awake() { ins = this; }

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

void GarbageManager::GarbageCollection() {
  Engine::Log::Info("Garbage");
  level = PembBackend::GetValueFromFloat(PembRef::StoreLevel);
  Price = PembBackend::GetValueFromFloat(PembRef::CashValue);
  Engine::Log::Info("Garbage");
  // The text names level 3 whatever the panel asks for.
  if (level < float(TargetLevel[0])) return ShowMessage(msg[0].Get(), "Required store level 3");
  if (Finding) return ShowMessage(msg[0].Get(), "Please wait! Collecting Garbage...");
  if (PriceToRemove[0] <= Price) {
    foundBoxes = CandidateBoxes();
    ShowMessage(msg[0].Get(), "Please wait! finding Garbage...");
    Finding = true;
    // The store controller runs the wait: closing the panel must not cut the
    // sweep short and leave the search flagged for ever.
    if (auto* host = Engine::FindObjectOfType<PembController>())
      Engine::Runtime::Current().StartSequence(host, clearGarbage());
    else
      StartSequence(clearGarbage());
  } else {
    ShowMessage(msg[0].Get(), "Not Enough cash");
  }
}

Engine::Sequence GarbageManager::clearGarbage() {
  const Engine::Ref<GarbageManager> self(this);
  co_await Engine::WaitRealSeconds(4);
  if (!self) co_return;
  Engine::Log::Info("Garbage 2");
  if (foundBoxes.empty()) {
    Hide(msg[1].Get());
    ShowMessage(msg[0].Get(), "No Garbage found");
    Finding = false;
    co_return;
  }
  RemoveEmpty(foundBoxes, TotalActive);
  // The fee is taken from the balance as it stands after the wait, sweep or not.
  Engine::Prefs::SetFloat(PembRef::CashValue,
                          PembBackend::GetValueFromFloat(PembRef::CashValue) - PriceToRemove[0]);
  Hide(msg[1].Get());
  ShowMessage(msg[0].Get(), "Your garbage has been removed.");
  Finding = false;
}

void GarbageManager::FloorCleaner() {
  const float storeLevel = PembBackend::GetValueFromFloat(PembRef::StoreLevel);
  const float cash = PembBackend::GetValueFromFloat(PembRef::CashValue);
  Engine::Log::Info("Floor");
  if (storeLevel < float(TargetLevel[1]) || cash < PriceToRemove[1]) return;
  Engine::Prefs::SetFloat(PembRef::CashValue, cash - PriceToRemove[1]);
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
  for (PembBox* b : Engine::FindObjectsOfType<PembBox>()) {
    // A furniture box has no slots (its piece is not a unit), and a box in
    // the player's hands would leave the hands flagged as full.
    if (b->Slots.empty() || b->BoxInUse) continue;
    out.emplace_back(b);
  }
  return out;
}

namespace {
int RemoveIfEmpty(PembBox& box, int& TotalActive) {
  Engine::Log::Info("Items    " + std::to_string(box.Items.size()));
  TotalActive = 0;
  for (auto& slot : box.Slots)
    if (slot && slot->ChildCount() > 0) ++TotalActive;
  if (TotalActive != 0) return 0;
  box.CleanObject();
  return 1;
}
}  // namespace

int GarbageManager::RemoveEmpty(const std::vector<Engine::Ref<PembBox>>& boxes, int& TotalActive) {
  int removed = 0;
  for (const auto& ref : boxes)
    if (PembBox* box = ref.Get(); box && !box->Owner()->IsDestroying()) removed += RemoveIfEmpty(*box, TotalActive);
  return removed;
}
