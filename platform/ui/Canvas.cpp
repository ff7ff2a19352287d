/*
 * Works out one pixels-per-unit scale from the screen size and the canvas's settings, then divides
 * the screen by it to get the root layout area; enabling and disabling keep the list behind
 * Active() current.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/LiveList.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
float Canvas::Scale() const {
  if (ScaleMode == CanvasScaleMode::ConstantPixelSize) return ScaleFactor > 0 ? ScaleFactor : 1.f;
  // Guards the two divisions below.
  if (ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0) return 1.f;
  float sx = float(Screen::Width()) / ReferenceResolution.x;
  float sy = float(Screen::Height()) / ReferenceResolution.y;
  switch (MatchMode) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: {
      float t = Mathf::Clamp01(MatchWidthOrHeight);
      // Blends the logarithms so that opposite ratios cancel: 2 and 0.5 at t = 0.5 give 1, where a
      // plain average gives 1.25.
      return std::exp2(std::log2(sx) * (1 - t) + std::log2(sy) * t);
    }
  }
  return 1.f;
}

UiFrame Canvas::RootFrame() const {
  float s = Scale();
  float w = float(Screen::Width()) / s, h = float(Screen::Height()) / s;
  UiFrame f;
  f.Origin = {float(Screen::Width()) * 0.5f, float(Screen::Height()) * 0.5f};
  f.Scale = {s, s};
  // Only the height shrinks, so the bottom edge and the pivot stay put; an inset beyond h leaves
  // zero height, never a negative one.
  f.Local = {-w * 0.5f, -h * 0.5f, w, h - std::clamp(TopInset, 0.f, h)};
  return f;
}

bool Canvas::IsRoot() const {
  const GameObject* p = Owner() ? Owner()->Parent() : nullptr;
  // A RectTransform on the parent is enough to make this canvas nested, even with no canvas above.
  return !p || (!p->GetComponent<RectTransform>() && !p->GetComponentInParent<Canvas>());
}

const std::vector<Canvas*>& Canvas::Active() { return LiveList<Canvas>::Of().All(); }

void Canvas::OnEnable() { LiveList<Canvas>::Of().Add(this); }

void Canvas::OnDisable() { LiveList<Canvas>::Of().Remove(this); }

}  // namespace Engine
