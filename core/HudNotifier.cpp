/*
 * Shows toasts one after another from a coroutine and switches the hint bar, skipping scene
 * references that are unset. The texts are passed by value, so the coroutine owns them across its
 * waits. A toast is a clone of the template with its own timed destruction, so no list of live
 * toasts is kept.
 */
#include "core/HudNotifier.h"

#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using Engine::GameObject;

void HudNotifier::SpawnNotification(std::vector<std::string> Information) {
  StartSequence(LoadingSpawn(std::move(Information)));
}

Engine::Sequence HudNotifier::LoadingSpawn(std::vector<std::string> Information) {
  std::string suffix;
  // {"Apple", "Milk"} shows the header first, then "Apple ARRIVED" after 0.3 s and "Milk ARRIVED"
  // after 0.6 s; a single text is shown without the suffix.
  if (Information.size() >= 2) {
    ShowToast("ITEMS ORDERD");
    suffix = " ARRIVED";
  }
  for (const auto& text : Information) {
    co_await Engine::WaitSeconds(0.3);
    ShowToast(text + suffix);
  }
}

void HudNotifier::ShowToast(const std::string& text) {
  GameObject* tmpl = NotificationPref.Get();
  if (!tmpl) return;
  GameObject* toast = Engine::Instantiate(tmpl, tmpl->Parent());
  toast->SetLocalScale(tmpl->LocalScale());
  // Filled in before SetActive so that the toast does not come up with the template's text.
  if (auto* label = toast->GetComponentInChildren<Engine::Text>(true)) label->SetText(text);
  toast->SetActive(true);
  Engine::Destroy(toast, Engine::Random::Range(1.f, 1.7f));
}

void HudNotifier::ShowHint(std::string_view message) {
  if (Notification) Notification->Owner()->SetActive(true);
  if (NotifyUser) NotifyUser->SetText(message);
}

void HudNotifier::HideHint(bool clear) {
  if (Notification) Notification->Owner()->SetActive(false);
  if (clear) ClearHint();
}

void HudNotifier::ClearHint() {
  if (NotifyUser) NotifyUser->SetText("");
}
