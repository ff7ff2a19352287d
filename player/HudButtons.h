#pragma once
// Showing and wiring the HUD's context buttons. A button gets its one action
// when it is shown (earlier listeners removed) and keeps it while it stays shown.
#include <functional>

#include "platform/ui/Button.h"

namespace HudButtons {
inline bool Shown(const Engine::Ref<Engine::Button>& b) { return b && b->IsShown(); }
inline void Show(const Engine::Ref<Engine::Button>& b, bool on) {
  if (b) b->Owner()->SetActive(on);
}
inline void Wire(const Engine::Ref<Engine::Button>& b, std::function<void()> action) {
  if (!b) return;
  b->OnClick.RemoveAllListeners();
  b->OnClick.AddListener(std::move(action));
  Show(b, true);
}
}  // namespace HudButtons
