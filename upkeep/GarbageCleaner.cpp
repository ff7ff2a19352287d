#include "upkeep/GarbageCleaner.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "stocking/PembBox.h"
#include "upkeep/GarbageManager.h"

void GarbageCleaner::OnPointerDown(const Engine::PointerEvent&) { GarbageCollection(); }

GarbageManager* GarbageCleaner::Settings() {
  if (GarbageManager::ins) return GarbageManager::ins.Get();
  // The panel sets `ins` when first opened; until then its fields are read where it waits.
  return Engine::FindObjectOfType<GarbageManager>(true);
}

void GarbageCleaner::GarbageCollection() {
  GarbageManager* panel = Settings();
  if (!panel || !GarbageManager::BeginSearch(*panel, Finding, level, Price, foundBoxes)) return;
  StartSequence(clearGarbage());
}

Engine::Sequence GarbageCleaner::clearGarbage() {
  co_await Engine::WaitRealSeconds(4);
  if (GarbageManager* panel = Settings()) GarbageManager::Sweep(*panel, foundBoxes, TotalActive);
  Finding = false;
}
