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

class HudNotifier : public Engine::Behaviour<HudNotifier> {
 public:
  Engine::Ref<Engine::Image> Notification;           // the hint bar
  Engine::Ref<Engine::Text> NotifyUser;              // its text
  Engine::Ref<Engine::GameObject> NotificationPref;  // the toast template, in its stacking area

  // One toast per text; two or more are an arrived order ("ITEMS ORDERD",
  // then each "... ARRIVED").
  void SpawnNotification(std::vector<std::string> Information);
  Engine::Sequence LoadingSpawn(std::vector<std::string> Information);
  // The hint bar with `message`.
  void ShowHint(std::string_view message);
  // The hint bar hidden, its text kept or emptied.
  void HideHint(bool clear);
  // The hint's text emptied; the bar stays as it is.
  void ClearHint();

 private:
  void ShowToast(const std::string& text);
};
