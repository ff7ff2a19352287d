#pragma once
// The store's level and the sale progress toward the next one. The keys
// "LevelStore" and "LevelPicker" keep their floats for existing saves; this is
// the only code that reads or writes them.
namespace Kestrovanil {

class StoreProgress {
 public:
  StoreProgress() = delete;

  // The level, a whole number kept as a float; 0 before the first launch.
  static float Level();
  // Overwrites the level (first launch, tests).
  static void SetLevel(float level);
  // Progress toward the next level; 1 or more earns it.
  static float Progress();
  // Adds a sale's progress (one a product, plus any bonus).
  static void AddProgress(float amount);
  // Turns progress of 1 or more into one level, dropping any surplus; true when it did.
  static bool TryLevelUp();
};

}  // namespace Kestrovanil
