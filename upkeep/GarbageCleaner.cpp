#include "upkeep/GarbageCleaner.h"

#include "core/PembBackend.h"
#include "core/PembRef.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "stocking/PembBox.h"
#include "upkeep/GarbageManager.h"

using Kestrovanil::PembBackend;

void GarbageCleaner::OnPointerDown(const Engine::PointerEvent&) { GarbageCollection(); }

GarbageManager* GarbageCleaner::Settings() {
  if (GarbageManager::ins) return GarbageManager::ins.Get();
  // The panel sets `ins` when first opened; until then its fields are read where it waits.
  return Engine::FindObjectOfType<GarbageManager>(true);
}

void GarbageCleaner::GarbageCollection() {
  level = PembBackend::GetValueFromFloat(PembRef::StoreLevel);
  Price = PembBackend::GetValueFromFloat(PembRef::CashValue);
  Engine::Log::Info("Garbage");
  GarbageManager* panel = Settings();
  if (!panel) return;
  Engine::GameObject* box = panel->msg[0].Get();
  if (level < float(panel->TargetLevel[0])) return GarbageManager::ShowMessage(box, "Required store level 3");
  if (Finding) return GarbageManager::ShowMessage(box, "Please wait! Collecting Garbage...");
  if (panel->PriceToRemove[0] <= Price) {
    foundBoxes = GarbageManager::CandidateBoxes();
    GarbageManager::ShowMessage(box, "Please wait! finding Garbage...");
    Finding = true;
    StartSequence(clearGarbage());
  } else {
    GarbageManager::ShowMessage(box, "Not Enough cash");
  }
}

Engine::Sequence GarbageCleaner::clearGarbage() {
  co_await Engine::WaitRealSeconds(4);
  Engine::Log::Info("Garbage 2");
  GarbageManager* panel = Settings();
  if (!panel) {
    Finding = false;
    co_return;
  }
  if (foundBoxes.empty()) {
    GarbageManager::Hide(panel->msg[1].Get());
    GarbageManager::ShowMessage(panel->msg[0].Get(), "No Garbage found");
    Finding = false;
    co_return;
  }
  // Unlike the panel, the touch control charges only for a sweep that removed something.
  if (GarbageManager::RemoveEmpty(foundBoxes, TotalActive) > 0) {
    Engine::Prefs::SetFloat(PembRef::CashValue,
                            PembBackend::GetValueFromFloat(PembRef::CashValue) - panel->PriceToRemove[0]);
    GarbageManager::Hide(panel->msg[1].Get());
    GarbageManager::ShowMessage(panel->msg[0].Get(), "Your garbage has been removed.");
  }
  Finding = false;
}
