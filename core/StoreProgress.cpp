/*
 * Works straight on the preferences with no copy in memory, so each call sees the value last
 * stored.
 */
#include "core/StoreProgress.h"

#include "core/PembRef.h"
#include "platform/core/Prefs.h"

namespace Kestrovanil {

float StoreProgress::Level() { return Engine::Prefs::GetFloat(PembRef::StoreLevel); }

void StoreProgress::SetLevel(float level) { Engine::Prefs::SetFloat(PembRef::StoreLevel, level); }

float StoreProgress::Progress() { return Engine::Prefs::GetFloat(PembRef::LevelPickedValue); }

void StoreProgress::AddProgress(float amount) {
  if (amount != 0) Engine::Prefs::SetFloat(PembRef::LevelPickedValue, Progress() + amount);
}

bool StoreProgress::TryLevelUp() {
  if (Progress() < 1.f) return false;
  SetLevel(Level() + 1.f);
  // Progress 2.5 at level 3 gives level 4 and progress 0, so one call grants one level.
  Engine::Prefs::SetFloat(PembRef::LevelPickedValue, 0.f);
  return true;
}

}  // namespace Kestrovanil
