#pragma once
// A panel built for a wide screen that takes another arrangement of its parts
// on a screen taller than wide (a phone held upright), and there grows to fill
// the canvas: a canvas scaled for 1280 x 720 would draw its letters too small
// to read on a narrow screen. Switches back and forth as the screen turns.
#include <vector>

#include "platform/ui/UiElement.h"

namespace Engine {

class Canvas;
class RectTransform;

class UprightLayout final : public Behaviour<UprightLayout, UiElement> {
 public:
  // Where one part sits upright, as Ui::At places it; a zero size keeps its own.
  struct Place {
    Vector2 Anchor;
    Vector2 Offset;
    Vector2 Size;
  };
  // The canvas whose area the panel fills (its own root canvas).
  Canvas* Area = nullptr;
  // The panel's size upright (canvas units, before it grows).
  Vector2 Size{100, 100};
  // The share of the canvas's width and height the panel may take.
  float Fill = 0.96f;

  // `part` (the panel itself or any part of it) goes to `upright` on a tall
  // screen, back to where it is now on a wide one.
  void Move(GameObject* part, Place upright);
  bool Upright() const { return upright_; }

  void LayoutSize() override;

 private:
  struct Placement {
    Vector2 AnchorMin, AnchorMax, Pivot, SizeDelta, AnchoredPosition;
  };
  struct Part {
    Ref<RectTransform> Rt;
    Placement Wide, Tall;
  };
  static Placement Of(const RectTransform& rt);
  static void Put(RectTransform& rt, const Placement& p);
  void Arrange(bool upright);

  std::vector<Part> parts_;
  Placement wide_{};  // the panel's own place as built
  bool upright_ = false;
};

}  // namespace Engine
