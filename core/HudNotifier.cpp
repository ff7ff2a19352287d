/*
 * Spawns toasts from a coroutine, shows and hides one hint bar, and limits how many hint slots are
 * drawn together. Toasts are copies of a template, each with its own short life, while the bar is
 * a single object reused by each message. The limit changes only whether a hint's elements are
 * enabled, so a hint's active state remains the sign that the game wants it.
 */
#include "core/HudNotifier.h"

#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

using Engine::GameObject;

void HudNotifier::SpawnNotification(std::vector<std::string> Information) {
  StartSequence(LoadingSpawn(std::move(Information)));
}

// Taken by value so that the coroutine's frame owns the texts across its waits.
Engine::Sequence HudNotifier::LoadingSpawn(std::vector<std::string> Information) {
  std::string suffix;
  if (Information.size() >= 2) {
    ShowToast("ITEMS ORDERD");
    suffix = " ARRIVED";
  }
  for (const auto& text : Information) {
    // The wait comes before each toast: two texts give the heading at once, then toasts after
    // about 0.3 and 0.6 seconds.
    co_await Engine::WaitSeconds(0.3);
    ShowToast(text + suffix);
  }
}

void HudNotifier::ShowToast(const std::string& text) {
  GameObject* tmpl = NotificationPref.Get();
  if (!tmpl) return;
  GameObject* toast = Engine::Instantiate(tmpl, tmpl->Parent());
  toast->SetLocalScale(tmpl->LocalScale());
  if (auto* label = toast->GetComponentInChildren<Engine::Text>(true)) label->SetText(text);
  toast->SetActive(true);
  Engine::Destroy(toast, Engine::Random::Range(1.f, 1.7f));
}

// One lowercase letter rules an alert out, and at least one capital is needed, so "24/7" is no
// alert.
bool HudNotifier::IsAlert(std::string_view message) {
  bool letters = false;
  for (char c : message) {
    if (c >= 'a' && c <= 'z') return false;
    letters = letters || (c >= 'A' && c <= 'Z');
  }
  return letters;
}

void HudNotifier::ShowHint(std::string_view message) {
  if (Notification) {
    Notification->Color = IsAlert(message) ? Engine::Color{0.75f, 0.2f, 0.18f, 0.9f} : Engine::Color{0.05f, 0.07f, 0.1f, 0.8f};
    Notification->Owner()->SetActive(true);
  }
  if (NotifyUser) NotifyUser->SetText(message);
}

void HudNotifier::HideHint(bool clear) {
  if (Notification) Notification->Owner()->SetActive(false);
  if (clear) ClearHint();
}

void HudNotifier::ClearHint() {
  if (NotifyUser) NotifyUser->SetText("");
}

void HintBudget::AddSlot(std::vector<Engine::GameObject*> hints) {
  Slot& slot = slots_.emplace_back();
  for (GameObject* h : hints) {
    if (!h) continue;
    slot.Hints.emplace_back(h);
    // Gathered once, inactive children included; an element added under the hint later is not
    // covered.
    for (Engine::UiElement* e : h->GetComponentsInChildren<Engine::UiElement>(true)) slot.Parts.emplace_back(e);
  }
}

void HintBudget::LateUpdate() {
  int drawn = 0;
  for (Slot& slot : slots_) {
    bool shown = false;
    for (const auto& h : slot.Hints) shown = shown || (h && h->ActiveInHierarchy());
    // A hidden slot takes no place and is reset to drawn. With three shown, the third finds two
    // drawn and is held back until one above it hides.
    const bool draw = !shown || drawn < kMost;
    drawn += shown && draw;
    if (draw == slot.Drawn) continue;
    slot.Drawn = draw;
    for (const auto& part : slot.Parts)
      if (Engine::UiElement* e = part.Get()) e->SetEnabled(draw);
  }
}
