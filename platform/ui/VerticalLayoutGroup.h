#pragma once
// Stacks the active children (those with a RectTransform) from the top, each
// at its own height (SizeDelta.y), with Spacing between and Padding around.
// With ControlChildWidth the children span the group's width less the padding.
// With ResizeToFit the group's height follows its rows (its vertical anchors
// should coincide, as a scroll view's content's do).
#include "platform/ui/UiElement.h"

namespace Engine {

struct RectOffset {
  float Left = 0, Right = 0, Top = 0, Bottom = 0;
};

class VerticalLayoutGroup final : public Behaviour<VerticalLayoutGroup, UiElement> {
 public:
  float Spacing = 0;
  RectOffset Padding;
  bool ControlChildWidth = true;
  bool ResizeToFit = false;

  // Padding, rows and the spacing between them.
  float PreferredHeight() const;

  void LayoutSize() override;
  void Layout(const UiFrame& f) override;
};

}  // namespace Engine
