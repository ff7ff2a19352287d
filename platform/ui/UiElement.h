#pragma once
// The base of the toolkit's components and the pointer handler interfaces.
//
// UI objects are ordinary scene objects: a Canvas at the root, RectTransforms
// below it, and elements (Image, Text, Button...) on those objects. The event
// system walks each canvas depth first: later siblings draw over earlier ones
// and take presses first; a canvas with a higher SortOrder is above the rest.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace Engine {

class UiPainter;

class UiElement : public Component {
 public:
  // Bottom-up pass: sizes that follow from the children (a list fitting its rows).
  virtual void LayoutSize() {}
  // Top-down pass, before the children's frames are worked out: places children.
  virtual void Layout(const UiFrame&) {}
  // Whether a press inside the element's rectangle lands on it.
  virtual bool IsRaycastTarget() const { return false; }
  // Whether the element clips its descendants (drawing and presses) to its rectangle.
  virtual bool ClipsChildren() const { return false; }
  // A colour the whole subtree is multiplied by (dimmed and pressed buttons).
  virtual Color SubtreeTint() const { return Color::White(); }
  virtual void Paint(UiPainter&, const UiFrame&) const {}
  virtual void PaintAfterChildren(UiPainter&, const UiFrame&) const {}
};

struct PointerEvent {
  int FingerId = 0;
  Vector2 Position;       // screen pixels, y up
  Vector2 PressPosition;  // where the finger went down
  Vector2 Delta;          // movement since the last event of this finger
  GameObject* Target = nullptr;  // the topmost element under the pointer, if any
};

// Any component on a UI object may implement these; the event system sends each
// to the first object up the parent chain (from the element hit) that has one.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
};
// Sent to the object that got the pointer-down, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& e) = 0;
};
// Down and up on the same object, without a drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& e) = 0;
};
// Every move of a finger that went down on the object (or a child without its own handler).
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEvent& e) = 0;
};

}  // namespace Engine
