/*
 * Swaps a panel and its registered parts between two stored sets of RectTransform values, one wide
 * and one tall. Move records both placements of a part; LayoutSize compares the screen's sides,
 * calls Arrange only when the orientation has flipped, then sets the panel's scale.
 */
#include "platform/ui/UprightLayout.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

UprightLayout::Placement UprightLayout::Of(const RectTransform& rt) {
  return {rt.AnchorMin, rt.AnchorMax, rt.Pivot, rt.SizeDelta, rt.AnchoredPosition};
}

void UprightLayout::Put(RectTransform& rt, const Placement& p) {
  rt.AnchorMin = p.AnchorMin;
  rt.AnchorMax = p.AnchorMax;
  rt.Pivot = p.Pivot;
  rt.SizeDelta = p.SizeDelta;
  rt.AnchoredPosition = p.AnchoredPosition;
}

void UprightLayout::Move(GameObject* part, Place upright) {
  auto* rt = part ? part->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  // Placed from the wide arrangement, which is the one built.
  if (upright_) Arrange(false);
  // Copying the wide values first lets a zero Size keep the part's own SizeDelta. If the panel was
  // upright, the next LayoutSize on a tall screen arranges it again, new part included.
  Placement tall = Of(*rt);
  tall.AnchorMin = tall.AnchorMax = tall.Pivot = upright.Anchor;
  tall.AnchoredPosition = upright.Offset;
  if (upright.Size.x > 0 && upright.Size.y > 0) tall.SizeDelta = upright.Size;
  parts_.push_back({Ref<RectTransform>(rt), Of(*rt), tall});
}

void UprightLayout::Arrange(bool upright) {
  upright_ = upright;
  for (const Part& p : parts_)
    if (p.Rt) Put(*p.Rt, upright ? p.Tall : p.Wide);
  if (auto* own = Owner()->GetComponent<RectTransform>()) {
    if (upright) {
      wide_ = Of(*own);
      Placement tall = wide_;
      tall.SizeDelta = Size;
      Put(*own, tall);
    } else if (wide_.SizeDelta.x > 0) {
      Put(*own, wide_);
    }
  }
}

void UprightLayout::LayoutSize() {
  const bool upright = Screen::Height() > Screen::Width();
  if (upright != upright_) Arrange(upright);
  float grow = 1;
  if (upright && Area && Size.x > 0 && Size.y > 0) {
    const Vector2 room = Area->RootFrame().Local.Size();
    // The smaller ratio fits both sides, and the floor of 1 prevents shrinking: Size 100 x 100 in
    // 720 x 1280 with Fill 0.96 gives min(6.912, 12.288) = 6.912.
    grow = std::max(1.f, std::min(room.x * Fill / Size.x, room.y * Fill / Size.y));
  }
  Owner()->SetLocalScale({grow, grow, 1});
}

}  // namespace Engine
