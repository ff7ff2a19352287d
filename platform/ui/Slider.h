#pragma once
// A value in a range, set by pressing or dragging along the slider from left
// to right. FillRect (stretched from the left) and HandleRect (placed at the
// value) are children it keeps in step; the track is the handle's parent (or
// the fill's, or the slider itself).
#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

class RectTransform;

class Slider final : public Behaviour<Slider, Selectable>, public IDragHandler {
 public:
  float MinValue = 0;
  float MaxValue = 1;
  bool WholeNumbers = false;
  Ref<RectTransform> FillRect;
  Ref<RectTransform> HandleRect;
  UiEvent<float> OnValueChanged;

  float Value() const { return value_; }
  // Clamped (and rounded for whole numbers); OnValueChanged when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void Layout(const UiFrame& f) override;
  void Describe(DumpFields& out) const override;

 private:
  float Constrained(float v) const;
  void SetFromPointer(Vector2 screen);
  float value_ = 0;
};

}  // namespace Engine
