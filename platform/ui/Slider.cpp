/*
 * Turns presses and drags into a value and places the fill and handle to match. Pointer input goes
 * through SetFromPointer and SetNormalizedValue to SetValue, which limits the value and raises the
 * event. Layout then reads the value back to set the children's anchors.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

float Slider::Constrained(float v) const {
  // MinValue may be above MaxValue; the bounds are sorted because the clamp needs them in order.
  float lo = std::min(MinValue, MaxValue), hi = std::max(MinValue, MaxValue);
  v = Mathf::Clamp(v, lo, hi);
  return WholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) { value_ = Constrained(v); }

void Slider::SetValue(float v) {
  float before = value_;
  value_ = Constrained(v);
  // Compared after limiting, so a drag that stays on the same whole number raises no event.
  // Listeners already see the new value.
  if (value_ != before) OnValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
  // Equal ends would divide by zero. The clamp matters because MinValue and MaxValue can change
  // after value_ was set. A reversed range works too: from 10 to 0, the value 7.5 gives 0.25.
  return MaxValue == MinValue ? 0.f : Mathf::Clamp01((value_ - MinValue) / (MaxValue - MinValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(MinValue + (MaxValue - MinValue) * Mathf::Clamp01(t)); }

void Slider::SetFromPointer(Vector2 screen) {
  if (!IsInteractable()) return;
  const GameObject* track = Owner();
  // The handle is anchored in its parent, so measuring there puts it under the pointer. Example: a
  // track starting at 100 and 200 wide, pressed at 150, gives 0.25.
  if (RectTransform* h = HandleRect.Get(); h && h->Owner()->Parent()) track = h->Owner()->Parent();
  else if (RectTransform* f = FillRect.Get(); f && f->Owner()->Parent()) track = f->Owner()->Parent();
  Rect r = RectTransform::FrameOf(track).ScreenRect();
  if (r.width <= 0) return;
  SetNormalizedValue((screen.x - r.xMin) / r.width);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  SetFromPointer(e.Position);
}

void Slider::OnDrag(const PointerEvent& e) { SetFromPointer(e.Position); }

void Slider::Layout(const UiFrame&) {
  float t = NormalizedValue();
  if (RectTransform* f = FillRect.Get()) {
    // At 0.25 the fill's anchors span the left quarter of its parent; zeroing the x size and
    // offset makes it end exactly there, while its vertical values are kept.
    f->AnchorMin = {0, 0};
    f->AnchorMax = {t, 1};
    f->SizeDelta = {0, f->SizeDelta.y};
    f->AnchoredPosition = {0, f->AnchoredPosition.y};
  }
  if (RectTransform* h = HandleRect.Get()) {
    h->AnchorMin = {t, 0};
    h->AnchorMax = {t, 1};
    h->AnchoredPosition = {0, h->AnchoredPosition.y};
  }
}

void Slider::Describe(DumpFields& out) const {
  out.Number("value", value_);
  out.Flag("interactable", Interactable);
}

}  // namespace Engine
