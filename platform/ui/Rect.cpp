/*
 * Builds and clips rectangles and maps screen pixels back to an element's local coordinates.
 */
#include "platform/ui/Rect.h"

#include <algorithm>

namespace Engine {

Rect Rect::FromMinMax(Vector2 a, Vector2 b) {
  // Sorting the corners keeps the size non-negative even when ScreenRect maps through a negative
  // scale.
  float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
  float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin, b.xMin), y0 = std::max(a.yMin, b.yMin);
  float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  // Rectangles that do not overlap get size 0, not a negative one.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Vector2 UiFrame::ToLocal(Vector2 screen) const {
  // An axis scaled to 0 has no inverse, so it yields 0.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
  return {div(screen.x - Origin.x, Scale.x), div(screen.y - Origin.y, Scale.y)};
}

}  // namespace Engine
