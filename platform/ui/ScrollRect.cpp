/*
 * Scrolls content vertically by keeping one distance, offset_, in the scroll view's own units.
 * Dragging, ScrollIntoView and the normalized setter change it and move the content at once, while
 * Layout pins the content to the top and clamps the distance again. The limits come from the
 * content and viewport heights at the time of each call.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Engine {

float ScrollRect::ViewportHeight(const UiFrame& own) const {
  // The viewport is a direct child, so its height follows from this element's size without walking
  // up the parents.
  return Viewport ? Viewport->SizeIn(own.Local.Size()).y : own.Local.height;
}

float ScrollRect::ContentHeight() const {
  RectTransform* c = Content.Get();
  if (!c) return 0;
  // A list that fits its rows knows its height before the layout pass has run.
  if (auto* list = c->Owner()->GetComponent<VerticalLayoutGroup>(); list && list->ResizeToFit)
    return list->PreferredHeight();
  return c->SizeDelta.y;
}

float ScrollRect::ScrollRange() const {
  if (!Owner()) return 0;
  return std::max(0.f, ContentHeight() - ViewportHeight(RectTransform::FrameOf(Owner())));
}

// Example: with a range of 300 and 75 scrolled, the position is 1 - 75 / 300 = 0.75.
float ScrollRect::VerticalNormalizedPosition() const {
  float range = ScrollRange();
  return range > 0 ? 1.f - Mathf::Clamp01(offset_ / range) : 1.f;
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
  offset_ = (1.f - Mathf::Clamp01(t)) * ScrollRange();
  if (RectTransform* c = Content.Get()) c->AnchoredPosition.y = offset_;
}

// Compares both rectangles in screen pixels, then converts the move to local units. Example: a
// view from 100 to 300 and an element from 60 to 100 give a move of 40, so the content goes up 40
// pixels. An element taller than the view is aligned by its top, whichever way that moves.
void ScrollRect::ScrollIntoView(const GameObject* d) {
  if (!d || !Owner()) return;
  const UiFrame own = RectTransform::FrameOf(Owner());
  const float scale = own.Scale.y;
  if (scale == 0) return;
  const Rect view = Viewport ? Viewport->ScreenRect() : own.ScreenRect();
  const Rect r = RectTransform::FrameOf(d).ScreenRect();
  float move = 0;  // screen pixels the content goes up
  if (r.YMax() > view.YMax() || r.height > view.height) move = -(r.YMax() - view.YMax());
  else if (r.yMin < view.yMin) move = view.yMin - r.yMin;
  offset_ = Mathf::Clamp(offset_ + move / scale, 0, ScrollRange());
  if (RectTransform* c = Content.Get()) c->AnchoredPosition.y = offset_;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  float scale = RectTransform::FrameOf(Owner()).Scale.y;
  // A frame with no height on screen cannot turn pixels into units; at scale 2, a drag of 30
  // pixels scrolls 15.
  if (scale == 0) return;
  // Dragging up brings the lower rows into view.
  offset_ = Mathf::Clamp(offset_ + e.Delta.y / scale, 0, ScrollRange());
  if (RectTransform* c = Content.Get()) c->AnchoredPosition.y = offset_;
}

void ScrollRect::Layout(const UiFrame& f) {
  RectTransform* c = Content.Get();
  if (!c) return;
  // With anchor and pivot both at the top, AnchoredPosition.y is exactly the distance scrolled.
  c->AnchorMin.y = c->AnchorMax.y = 1;
  c->Pivot.y = 1;
  float range = std::max(0.f, ContentHeight() - ViewportHeight(f));
  // The content may have shrunk since the last pass: an offset of 250 with a range now 100 becomes
  // 100.
  offset_ = Mathf::Clamp(offset_, 0, range);
  c->AnchoredPosition.y = offset_;
}

void ScrollRect::Describe(DumpFields& out) const { out.Number("verticalNormalizedPosition", VerticalNormalizedPosition()); }

}  // namespace Engine
