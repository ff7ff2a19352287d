/*
 * A press asks GarbageManager's shared rules whether a search may start, then waits four real
 * seconds before the shared sweep.
 */
#include "upkeep/GarbageCleaner.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "stocking/PembBox.h"
#include "upkeep/GarbageManager.h"

void GarbageCleaner::OnPointerDown(const Engine::PointerEvent&) { GarbageCollection(); }

void GarbageCleaner::GarbageCollection() {
  GarbageManager* panel = Panel.Get();
  if (!panel || !GarbageManager::BeginSearch(*panel, Finding, level, Price, foundBoxes)) return;
  StartSequence(clearGarbage());
}

Engine::Sequence GarbageCleaner::clearGarbage() {
  co_await Engine::WaitRealSeconds(4);
  if (GarbageManager* panel = Panel.Get()) GarbageManager::Sweep(*panel, foundBoxes, TotalActive);
  // Cleared whatever the sweep found, or BeginSearch would answer later presses as still
  // collecting.
  Finding = false;
}
