#pragma once
// The HUD's messages: the lasting hint bar and the toasts that show a moment
// and go. Sits on the store controller's object; the scene builds its parts.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Engine {
class UiElement;
}

class HudNotifier : public Engine::Behaviour<HudNotifier> {
 public:
  Engine::Ref<Engine::Image> Notification;           // the hint bar
  Engine::Ref<Engine::Text> NotifyUser;              // its text
  Engine::Ref<Engine::GameObject> NotificationPref;  // the toast template, in its stacking area

  // One toast per text; two or more are an arrived order ("ITEMS ORDERD",
  // then each "... ARRIVED").
  void SpawnNotification(std::vector<std::string> Information);
  Engine::Sequence LoadingSpawn(std::vector<std::string> Information);
  // The hint bar with `message`: red for an alert (a message in capitals,
  // "SHELF IS FULL."), dark for an instruction ("Tap on Cash").
  void ShowHint(std::string_view message);
  static bool IsAlert(std::string_view message);
  // The hint bar hidden, its text kept or emptied.
  void HideHint(bool clear);
  // The hint's text emptied; the bar stays as it is.
  void ClearHint();

 private:
  void ShowToast(const std::string& text);
};

// At most two of the HUD's hints show at once. Each slot is one hint (the
// tutorial's cards make one slot), in order of what matters now: the shown
// slots first in that order keep being drawn; the others stay active, as the
// game left them, but are not drawn nor pressed until a slot above them goes.
class HintBudget : public Engine::Behaviour<HintBudget> {
 public:
  static constexpr int kMost = 2;
  void AddSlot(std::vector<Engine::GameObject*> hints);
  void LateUpdate() override;

 private:
  struct Slot {
    std::vector<Engine::Ref<Engine::GameObject>> Hints;
    std::vector<Engine::Ref<Engine::UiElement>> Parts;  // what is drawn of them
    bool Drawn = true;
  };
  std::vector<Slot> slots_;
};
