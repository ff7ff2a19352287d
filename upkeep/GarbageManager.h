#pragma once
// The garbage panel: a paid sweep that removes every emptied product box, and
// a paid floor cleaning. Both need a minimum store level.
#include <array>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

class PembBox;
class PembController;
namespace Engine {
class Button;
}

class GarbageManager : public Engine::Behaviour<GarbageManager> {
 public:
  Engine::Ref<PembController> Store;  // runs the sweep's wait, set by the scene

  std::array<int, 2> TargetLevel{};      // [0] garbage removal, [1] floor cleaning
  std::array<float, 2> PriceToRemove{};  // the fees, same order
  // [0] the message box (its first child is the label), [1] the floor-cleaning notice.
  std::array<Engine::Ref<Engine::GameObject>, 2> msg;
  std::array<Engine::Ref<Engine::Button>, 2> btn;  // [0] garbage, [1] floor cleaning
  std::vector<Engine::Ref<PembBox>> foundBoxes;
  int TotalActive = 0;
  float level = 0;
  float Price = 0;
  bool Finding = false;

  void OnEnable() override;

  void GarbageCollection();
  void FloorCleaner();
  Engine::Sequence clearGarbage();

  // ---- shared with the touch control
  // Puts the text on the message box's first child label and shows the box.
  static void ShowMessage(Engine::GameObject* box, const std::string& text);
  static void Hide(Engine::GameObject* obj);
  // The boxes a sweep looks at: active product boxes that are not in the player's hands.
  static std::vector<Engine::Ref<PembBox>> CandidateBoxes();
  // A press on either control: answers the press and, when the level, an idle
  // search and the cash allow, starts a search over `found`.
  static bool BeginSearch(const GarbageManager& panel, bool& finding, float& level, float& price,
                          std::vector<Engine::Ref<PembBox>>& found);
  // The end of either search, by one rule: only boxes holding no unit go, the
  // fee is taken once and only when something goes and the cash still covers
  // it, and "No Garbage found" when nothing is empty.
  static void Sweep(const GarbageManager& panel, const std::vector<Engine::Ref<PembBox>>& found, int& TotalActive);

 private:
  // Our own listeners, so that reopening the panel never stacks them.
  std::array<int, 2> bound_{};
};
