#pragma once
// What buttons, input fields and sliders share: the interactable state and
// the look of their three states. The state's tint colours the whole subtree,
// so a disabled button's label dims with it.
#include "platform/ui/UiElement.h"

namespace Engine {

class Selectable : public UiElement, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Selectable() = default;
  Selectable(const Selectable& o);  // the press in progress is not copied

  bool Interactable = true;
  Color NormalTint = Color::White();
  Color PressedTint{0.72f, 0.72f, 0.72f, 1};
  Color DisabledTint{0.55f, 0.55f, 0.55f, 0.5f};

  // Interactable, enabled and on an active object.
  bool IsInteractable() const { return Interactable && IsActiveAndEnabled(); }
  bool IsPressed() const { return pressed_ && IsInteractable(); }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDisable() override { pressed_ = false; }

  bool IsRaycastTarget() const override { return true; }
  Color SubtreeTint() const override;

 private:
  bool pressed_ = false;
};

}  // namespace Engine
