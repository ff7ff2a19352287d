#pragma once
// A coloured rectangle, or a named sprite (see Sprites.h) tinted by Color.
// A filled image shows FillAmount of itself: a bar from the left or the
// bottom, or a pie from 12 o'clock.
#include <string>

#include "platform/ui/UiElement.h"

namespace Engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Behaviour<Image, UiElement> {
 public:
  std::string Sprite;  // a sprite name; empty draws a plain rectangle
  Engine::Color Color = Engine::Color::White();
  ImageType Type = ImageType::Simple;
  FillMethod Method = FillMethod::Horizontal;
  float FillAmount = 1;
  bool FillClockwise = true;
  bool RaycastTarget = true;

  // Sizes the rectangle to the sprite's native size.
  void SetNativeSize();

  bool IsRaycastTarget() const override { return RaycastTarget; }
  void Paint(UiPainter& p, const UiFrame& f) const override;
  void Describe(DumpFields& out) const override;
};

}  // namespace Engine
