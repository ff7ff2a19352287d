/*
 * Click is the one way to OnClick here: pointer clicks and direct calls both pass its check.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace Engine {

bool Button::IsShown() const { return Owner() && Owner()->ActiveInHierarchy(); }

bool Button::Click() {
  if (!IsShown() || !IsInteractable()) return false;
  OnClick.Invoke();
  return true;
}

Text* Button::Label() const {
  if (!Owner()) return nullptr;
  // The search starts at the children, so a Text on the button's own object is not found.
  for (auto* ch : Owner()->Children())
    if (auto* t = ch->GetComponentInChildren<Text>(true)) return t;
  return nullptr;
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::Describe(DumpFields& out) const {
  if (auto* t = Label()) out.Text("text", t->GetText());
  out.Flag("shown", IsShown());
  out.Flag("interactable", Interactable);
}

}  // namespace Engine
