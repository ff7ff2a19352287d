#pragma once
// A vertical scroll view. Content is pinned to the top of the viewport and
// moved by dragging; its AnchoredPosition.y is the scrolled distance, kept
// between 0 and the part of the content that does not fit. The viewport (a
// direct child with a RectMask, or the scroll view itself when Viewport is
// not set) clips what lies outside it, for drawing and for presses.
#include "platform/core/Object.h"
#include "platform/ui/UiElement.h"

namespace Engine {

class RectTransform;

class ScrollRect final : public Behaviour<ScrollRect, UiElement>, public IDragHandler {
 public:
  Ref<RectTransform> Content;
  Ref<RectTransform> Viewport;

  // 1 shows the top of the content, 0 the bottom; 1 when everything fits.
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float t);
  // How far the content can move: its height beyond the viewport's.
  float ScrollRange() const;

  // Scrolls the least that brings the descendant wholly into view (its top when it is taller).
  void ScrollIntoView(const GameObject* descendant);

  void OnDrag(const PointerEvent& e) override;
  void Layout(const UiFrame& f) override;
  bool IsRaycastTarget() const override { return true; }
  bool ClipsChildren() const override { return !Viewport; }
  void Describe(DumpFields& out) const override;

 private:
  float ViewportHeight(const UiFrame& own) const;
  float ContentHeight() const;
  float offset_ = 0;
};

// Clips its children to its rectangle.
class RectMask final : public Behaviour<RectMask, UiElement> {
 public:
  bool ClipsChildren() const override { return true; }
};

}  // namespace Engine
