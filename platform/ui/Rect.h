#pragma once
// Axis-aligned rectangles and where a UI element sits on screen.
#include "platform/core/Math.h"

namespace Engine {

struct Rect {
  float xMin = 0, yMin = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : xMin(x), yMin(y), width(w), height(h) {}
  float XMax() const { return xMin + width; }
  float YMax() const { return yMin + height; }
  Vector2 Min() const { return {xMin, yMin}; }
  Vector2 Max() const { return {XMax(), YMax()}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {xMin + width * 0.5f, yMin + height * 0.5f}; }
  // Edges count as inside, so adjacent elements leave no gap between them.
  bool Contains(Vector2 p) const { return p.x >= xMin && p.x <= XMax() && p.y >= yMin && p.y <= YMax(); }
  bool Empty() const { return width <= 0 || height <= 0; }
  static Rect FromMinMax(Vector2 a, Vector2 b);
  static Rect Intersect(const Rect& a, const Rect& b);
  bool operator==(const Rect&) const = default;
};

// The mapping of an element's local coordinates to screen pixels:
// screen = Origin + local * Scale (per axis). Origin is the element's pivot.
struct UiFrame {
  Vector2 Origin;
  Vector2 Scale{1, 1};
  Rect Local;  // the element's rectangle in its own coordinates

  Vector2 ToScreen(Vector2 local) const { return {Origin.x + local.x * Scale.x, Origin.y + local.y * Scale.y}; }
  Vector2 ToLocal(Vector2 screen) const;
  Rect ScreenRect() const { return Rect::FromMinMax(ToScreen(Local.Min()), ToScreen(Local.Max())); }
};

}  // namespace Engine
