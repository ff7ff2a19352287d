/*
 * Small helpers for the checkout: they reach scene objects by child index, show or rebind them,
 * convert between cents and typed amounts, and pass messages to the player. Those that take a
 * pointer do nothing, or return null, when it is null.
 */
#include "customers/CheckoutParts.h"

#include "core/HudNotifier.h"
#include "core/PembAudioManager.h"
#include "core/PembController.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/window/AudioSource.h"

namespace Checkout {

Engine::GameObject* ChildAt(Engine::GameObject* root, std::initializer_list<int> path) {
  Engine::GameObject* o = root;
  for (int i : path) {
    if (!o) return nullptr;
    o = o->GetChild(i);
  }
  return o;
}

void Show(Engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void Bind(Engine::Button* b, std::function<void()> action) {
  if (!b) return;
  // Without this, a key bound at an earlier opening would run its old action as well.
  b->OnClick.RemoveAllListeners();
  b->OnClick.AddListener(std::move(action));
}

std::string BillText(Kestrovanil::Cents cents) {
  const bool negative = cents < 0;
  if (negative) cents = -cents;
  std::string s = std::to_string(cents / 100);
  const int rest = int(cents % 100);
  // 1205 leaves 5, written as the digits 0 and 5; 1250 leaves 50, whose trailing zero is dropped.
  if (rest != 0) {
    s += '.';
    s += char('0' + rest / 10);
    if (rest % 10) s += char('0' + rest % 10);
  }
  return negative ? "-" + s : s;
}

bool ParseAmount(const std::string& text, Kestrovanil::Cents& out) {
  if (text.empty() || text.size() > 12) return false;
  Kestrovanil::Cents whole = 0, frac = 0;
  int fracDigits = -1, digits = 0;
  for (char c : text) {
    if (c == '.') {
      if (fracDigits >= 0) return false;
      fracDigits = 0;
    } else if (c >= '0' && c <= '9') {
      if (fracDigits < 0) {
        whole = whole * 10 + (c - '0');
      } else {
        if (++fracDigits > 2) return false;
        frac = frac * 10 + (c - '0');
      }
      ++digits;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  // "12.5" leaves frac at 5, which means 50 cents, so the result is 1250. A trailing point is
  // accepted: "5." gives 500. out is written only on success.
  if (fracDigits == 1) frac *= 10;
  out = whole * 100 + frac;
  return true;
}

void Hint(PembController* ctrl, const std::string& text) {
  if (!ctrl) return;
  HudNotifier* n = ctrl->Notifier.Get();
  if (!n) return;
  if (text.empty()) n->HideHint(true);
  else n->ShowHint(text);
}

void Toast(PembController* ctrl, const std::string& text) {
  if (ctrl) ctrl->SpawnNotification({text});
}

}  // namespace Checkout
