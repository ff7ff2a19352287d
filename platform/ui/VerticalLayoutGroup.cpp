/*
 * Stacks a group's active children by writing their anchors, sizes and positions. LayoutSize sets
 * the group's own height from PreferredHeight. Layout takes each row's height as it stands, so
 * nested groups must have sized themselves before it runs.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {
RectTransform* Row(const GameObject* ch) {
  return ch->ActiveSelf() && !ch->IsDestroying() ? ch->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

float VerticalLayoutGroup::PreferredHeight() const {
  float h = Padding.Top + Padding.Bottom;
  int rows = 0;
  if (Owner())
    for (auto* ch : Owner()->Children())
      if (RectTransform* rt = Row(ch)) {
        // A nested list that fits its rows is as tall as they are, laid out or not.
        auto* nested = ch->GetComponent<VerticalLayoutGroup>();
        h += nested && nested->ResizeToFit ? nested->PreferredHeight() : rt->SizeDelta.y;
        ++rows;
      }
  return h + (rows > 1 ? Spacing * float(rows - 1) : 0.f);
}

void VerticalLayoutGroup::LayoutSize() {
  if (!ResizeToFit || !Owner()) return;
  if (auto* rt = Owner()->GetComponent<RectTransform>()) rt->SizeDelta.y = PreferredHeight();
}

void VerticalLayoutGroup::Layout(const UiFrame&) {
  if (!Owner()) return;
  float y = Padding.Top;
  for (auto* ch : Owner()->Children()) {
    RectTransform* rt = Row(ch);
    if (!rt) continue;
    float h = rt->SizeDelta.y;
    rt->AnchorMin.y = rt->AnchorMax.y = 1;
    // The pivot sits (1 - Pivot.y) of the height below the row's top: y 10, height 40 and pivot
    // 0.5 give -10 - 20 = -30.
    rt->AnchoredPosition.y = -y - (1 - rt->Pivot.y) * h;
    if (ControlChildWidth) {
      rt->AnchorMin.x = 0;
      rt->AnchorMax.x = 1;
      rt->SizeDelta.x = -(Padding.Left + Padding.Right);
      // Left 10, Right 30 and pivot 0.5 give 10 - 20 = -10, which leaves exactly those gaps.
      rt->AnchoredPosition.x = Padding.Left - rt->Pivot.x * (Padding.Left + Padding.Right);
    }
    y += h + Spacing;
  }
}

}  // namespace Engine
