/*
 * Works out where elements sit on screen from their anchors, pivot, size and the scales above
 * them. FrameOf climbs the parents to a root canvas or the bare screen, and ChildFrame then adds
 * one level at a time on the way back. No frame is cached, so a changed field shows in the next
 * call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace Engine {

Vector2 RectTransform::SizeIn(Vector2 p) const {
  return {p.x * (AnchorMax.x - AnchorMin.x) + SizeDelta.x, p.y * (AnchorMax.y - AnchorMin.y) + SizeDelta.y};
}

// Example: in a parent whose Local is {0, 0, 200, 100}, a child with anchors and pivot {0, 1},
// SizeDelta {50, 20} and AnchoredPosition {10, -5} has its pivot at {10, 95} and Local {0, -20,
// 50, 20}. The child's own scale goes into its frame but not into Origin, so scaling leaves the
// pivot in place.
UiFrame RectTransform::ChildFrame(const UiFrame& parent, const RectTransform& c) {
  const Rect& pr = parent.Local;
  Vector2 amin{pr.xMin + c.AnchorMin.x * pr.width, pr.yMin + c.AnchorMin.y * pr.height};
  Vector2 amax{pr.xMin + c.AnchorMax.x * pr.width, pr.yMin + c.AnchorMax.y * pr.height};
  Vector2 size = c.SizeIn(pr.Size());
  Vector2 pivotInParent{amin.x + (amax.x - amin.x) * c.Pivot.x + c.AnchoredPosition.x,
                        amin.y + (amax.y - amin.y) * c.Pivot.y + c.AnchoredPosition.y};
  Vector3 s = c.Owner() ? c.Owner()->LocalScale() : Vector3::One();
  UiFrame f;
  f.Origin = parent.ToScreen(pivotInParent);
  f.Scale = {parent.Scale.x * s.x, parent.Scale.y * s.y};
  f.Local = {-c.Pivot.x * size.x, -c.Pivot.y * size.y, size.x, size.y};
  return f;
}

UiFrame RectTransform::FrameOf(const GameObject* obj) {
  if (!obj) {
    UiFrame screen;
    screen.Local = {0, 0, float(Screen::Width()), float(Screen::Height())};
    return screen;
  }
  // Only a root canvas ends the climb; a nested one is placed like an ordinary object.
  if (auto* canvas = obj->GetComponent<Canvas>(); canvas && canvas->IsRoot()) return canvas->RootFrame();
  auto* rt = obj->GetComponent<RectTransform>();
  UiFrame parent = FrameOf(obj->Parent());
  return rt ? ChildFrame(parent, *rt) : parent;
}

UiFrame RectTransform::Frame() const { return FrameOf(Owner()); }

void RectTransform::Describe(DumpFields& out) const {
  if (!Owner() || !Owner()->ActiveInHierarchy()) return;
  const Rect r = ScreenRect();
  out.Number("screenX", r.xMin);
  out.Number("screenY", r.yMin);
  out.Number("screenWidth", r.width);
  out.Number("screenHeight", r.height);
  const Rect v = EventSystem::VisibleRect(Owner());
  out.Number("visibleWidth", v.width);
  out.Number("visibleHeight", v.height);
}

// Solves SizeIn for SizeDelta against the parent's present size: width 150 in a parent 200 wide
// with anchors 0 and 1 stores -50. With such anchors, a later resize of the parent changes the
// size again.
void RectTransform::SetSize(Vector2 size) {
  Vector2 parentSize = FrameOf(Owner() ? Owner()->Parent() : nullptr).Local.Size();
  SizeDelta = {size.x - parentSize.x * (AnchorMax.x - AnchorMin.x), size.y - parentSize.y * (AnchorMax.y - AnchorMin.y)};
}

void RectTransform::Stretch() {
  AnchorMin = {0, 0};
  AnchorMax = {1, 1};
  SizeDelta = {0, 0};
  AnchoredPosition = {0, 0};
}

void RectTransform::SetAnchor(Vector2 p) {
  AnchorMin = AnchorMax = Pivot = p;
}

namespace RectTransformUtility {
// Leaves `local` untouched when it returns false.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, Vector2& local) {
  if (!rect) return false;
  local = rect->Frame().ToLocal(screen);
  return true;
}
bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen) {
  return rect && rect->ScreenRect().Contains(screen);
}
}  // namespace RectTransformUtility

}  // namespace Engine
