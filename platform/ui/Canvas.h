#pragma once
// The root of a piece of screen-space UI. Its children are laid out in canvas
// units; the canvas scales them to the screen from a reference resolution, so
// a HUD built for 1280 x 720 fits a phone held upright as well as a desktop window.
#include <vector>

#include "platform/ui/UiElement.h"

namespace Engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// Expand: the reference area always fits on screen (scale = the smaller ratio).
// Shrink: the reference area always covers the screen (the larger ratio).
// MatchWidthOrHeight: blends the two ratios by MatchWidthOrHeight (0 = width).
enum class ScreenMatchMode { Expand, Shrink, MatchWidthOrHeight };

class Canvas final : public Behaviour<Canvas, UiElement> {
 public:
  int SortOrder = 0;  // higher draws on top and takes presses first
  CanvasScaleMode ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 ReferenceResolution{1280, 720};
  ScreenMatchMode MatchMode = ScreenMatchMode::Expand;
  float MatchWidthOrHeight = 0;
  float ScaleFactor = 1;  // for ConstantPixelSize
  // Canvas units kept free at the top of the screen (an ad banner's strip):
  // the root area ends below them.
  float TopInset = 0;

  // Screen pixels per canvas unit.
  float Scale() const;
  // Covers the whole screen, pivot in the middle.
  UiFrame RootFrame() const;
  // A canvas inside other UI is only a group of that UI, not a root.
  bool IsRoot() const;

  // Enabled canvases (nested ones too), in the order they were enabled.
  static const std::vector<Canvas*>& Active();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
