#pragma once
// A UI element's rectangle, placed relative to its parent's rectangle.
//
// The anchors pick a point or an area of the parent's rectangle (0..1 on each
// axis); SizeDelta is the size beyond the anchored area (the plain size when
// both anchors coincide); AnchoredPosition moves the pivot from its anchored
// place. The object's local scale scales the element and its children about
// the pivot. All values are in canvas units (see Canvas).
#include "platform/core/GameObject.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiElement.h"

namespace Engine {

class RectTransform final : public Behaviour<RectTransform, UiElement> {
 public:
  Vector2 AnchorMin{0.5f, 0.5f};
  Vector2 AnchorMax{0.5f, 0.5f};
  Vector2 Pivot{0.5f, 0.5f};
  Vector2 SizeDelta{100, 100};
  Vector2 AnchoredPosition;

  // The rectangle in the element's own coordinates (the pivot is at 0, 0).
  Rect LocalRect() const { return Frame().Local; }
  Rect ScreenRect() const { return Frame().ScreenRect(); }
  // Where the element is on screen; walks up to the canvas.
  UiFrame Frame() const;
  // Sets SizeDelta so that the rectangle has this size with the current anchors.
  void SetSize(Vector2 size);
  // Fills the parent: anchors at the corners, no offsets.
  void Stretch();
  // Anchors and pivot at one point of the parent (0..1 on each axis), e.g. {0, 1} = top left.
  void SetAnchor(Vector2 point);

  // The child's frame inside a parent's frame.
  static UiFrame ChildFrame(const UiFrame& parent, const RectTransform& child);
  // The frame of any object: a root canvas covers the screen, an object
  // without a RectTransform shares its parent's frame, the screen outside UI.
  static UiFrame FrameOf(const GameObject* obj);
  // The size the element has inside a parent of the given size.
  Vector2 SizeIn(Vector2 parentSize) const;
  // Shown elements report where they are on screen (pixels, y up) and how much of that a player sees.
  void Describe(DumpFields& out) const override;
};

namespace RectTransformUtility {
// The screen point in the element's local coordinates; false without an element.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, Vector2& local);
bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen);
}  // namespace RectTransformUtility

}  // namespace Engine
