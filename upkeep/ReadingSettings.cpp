/*
 * Reads and writes the text size and contrast preferences and pushes them to the UI. Setters store
 * first and then call Apply, which reads the values back from the preferences, so that order must
 * hold.
 */
#include "upkeep/ReadingSettings.h"

#include <algorithm>

#include "platform/core/Prefs.h"
#include "platform/ui/Appearance.h"

namespace Kestrovanil {
namespace {
constexpr float kScales[ReadingSettings::kSteps] = {1.f, 1.2f, 1.4f};
constexpr const char* kNames[ReadingSettings::kSteps] = {"NORMAL", "LARGE", "LARGEST"};
// Guards both table lookups: a step of 5 becomes 2 and -1 becomes 0.
int Clamped(int step) { return std::clamp(step, 0, ReadingSettings::kSteps - 1); }
}  // namespace

int ReadingSettings::TextStep() { return Clamped(Engine::Prefs::GetInt(TextSizeKey)); }

void ReadingSettings::SetTextStep(int step) {
  Engine::Prefs::SetInt(TextSizeKey, Clamped(step));
  Apply();
}

float ReadingSettings::ScaleOf(int step) { return kScales[Clamped(step)]; }

const char* ReadingSettings::StepName(int step) { return kNames[Clamped(step)]; }

// Only a stored 1 counts as on; any other number reads as off.
bool ReadingSettings::HighContrast() { return Engine::Prefs::GetInt(ContrastKey) == 1; }

void ReadingSettings::SetHighContrast(bool on) {
  Engine::Prefs::SetInt(ContrastKey, on ? 1 : 0);
  Apply();
}

void ReadingSettings::Apply() {
  Engine::Ui::SetTextScale(ScaleOf(TextStep()));
  Engine::Ui::SetHighContrast(HighContrast());
}

}  // namespace Kestrovanil
