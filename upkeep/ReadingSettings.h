#pragma once
// The player's reading settings: the UI text size (three steps) and the
// high-contrast palette. Kept under keys of their own ("TextSize", the step
// as an int; "HighContrast", 1 when on); a save without them reads as built.
// Each change applies to the UI at once.
#include <string>

namespace Kestrovanil {

class ReadingSettings {
 public:
  ReadingSettings() = delete;

  static constexpr int kSteps = 3;
  static inline const std::string TextSizeKey = "TextSize";
  static inline const std::string ContrastKey = "HighContrast";

  // The text size step, 0 (as built) to kSteps - 1; a stored value out of range reads as the nearest.
  static int TextStep();
  static void SetTextStep(int step);
  // How much larger texts are at a step.
  static float ScaleOf(int step);
  // "NORMAL", "LARGE", "LARGEST".
  static const char* StepName(int step);
  static bool HighContrast();
  static void SetHighContrast(bool on);
  // Puts the stored settings on the UI (each scene's start).
  static void Apply();
};

}  // namespace Kestrovanil
