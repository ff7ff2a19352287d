/*
 * Tracks whether a press is in progress and picks the tint for the control's state.
 */
#include "platform/ui/Selectable.h"

namespace Engine {

// Copied members are listed by hand, so a new field must be added here or copies get its default.
Selectable::Selectable(const Selectable& o)
    : UiElement(o), IPointerDownHandler(o), IPointerUpHandler(o), Interactable(o.Interactable),
      NormalTint(o.NormalTint), PressedTint(o.PressedTint), DisabledTint(o.DisabledTint) {}

void Selectable::OnPointerDown(const PointerEvent&) { pressed_ = IsInteractable(); }
void Selectable::OnPointerUp(const PointerEvent&) { pressed_ = false; }

Color Selectable::SubtreeTint() const {
  // Tested first, because Interactable can be turned off while pressed_ is still set.
  if (!IsInteractable()) return DisabledTint;
  return pressed_ ? PressedTint : NormalTint;
}

}  // namespace Engine
