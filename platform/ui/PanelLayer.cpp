#include "platform/ui/PanelLayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/LiveList.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Engine {
const std::vector<PanelLayer*>& PanelLayer::Open() { return LiveList<PanelLayer>::Of().All(); }

bool PanelLayer::AnyModalOpen() {
  for (PanelLayer* l : LiveList<PanelLayer>::Of().All())
    if (l->Modal && !l->Owner()->IsDestroying()) return true;
  return false;
}

bool PanelLayer::PointerWanted() {
  for (PanelLayer* l : LiveList<PanelLayer>::Of().All())
    if (l->FreesPointer && !l->Owner()->IsDestroying()) return true;
  return false;
}

void PanelLayer::OnEnable() {
  auto& live = LiveList<PanelLayer>::Of();
  live.Add(this);
  if (!Modal) return;
  // Closing one takes it off the list: a copy is walked.
  const std::vector<PanelLayer*> open = live.All();
  for (PanelLayer* l : open)
    if (l != this && !l->Modal && l->GivesWay && l->Owner()->ActiveSelf()) l->Owner()->SetActive(false);
}

void PanelLayer::OnDisable() { LiveList<PanelLayer>::Of().Remove(this); }

void ClearOfButtons::LateUpdate() {
  auto* rt = Owner()->GetComponent<RectTransform>();
  if (!rt) return;
  if (!homeKnown_) {
    home_ = rt->AnchoredPosition;
    homeKnown_ = true;
  }
  const PanelLayer* modal = nullptr;
  for (const PanelLayer* l : PanelLayer::Open())
    if (l->Modal && !l->Owner()->IsDestroying()) modal = l;
  int shown = 0;
  float height = 0;
  const auto* stack = Owner()->GetComponent<VerticalLayoutGroup>();
  for (const GameObject* c : Owner()->Children())
    if (c->ActiveSelf() && !c->IsDestroying())
      if (const auto* crt = c->GetComponent<RectTransform>()) {
        height += crt->SizeDelta.y + (shown > 0 && stack ? stack->Spacing : 0);
        ++shown;
      }
  if (!modal || shown == 0) {
    rt->AnchoredPosition = home_;
    placedFor_ = 0;
    return;
  }
  const uint64_t key = (TreeVersion(*modal->Owner()) * 31 + uint64_t(shown)) * 8191 +
                       uint64_t(Screen::Width()) * 4099 + uint64_t(Screen::Height()) + uint64_t(uintptr_t(modal));
  if (key == placedFor_) return;
  placedFor_ = key;
  // The buttons first, then the texts: a spot clear of both is taken over one clear of the buttons only.
  buttons_.clear();
  for (const Selectable* b : modal->Owner()->GetComponentsInChildren<Selectable>())
    if (b->IsInteractable() && b->Owner()->ActiveInHierarchy())
      if (Rect r = EventSystem::VisibleRect(b->Owner()); !r.Empty()) buttons_.push_back(r);
  const size_t controls = buttons_.size();
  for (const Text* t : modal->Owner()->GetComponentsInChildren<Text>())
    if (t->IsActiveAndEnabled() && !t->GetText().empty())
      if (Rect r = EventSystem::VisibleRect(t->Owner()); !r.Empty()) buttons_.push_back(r);
  // The stacked messages fill the layer from its top down.
  rt->AnchoredPosition = home_;
  const Rect area = rt->ScreenRect();
  const float perUnit = rt->SizeDelta.y > 0 ? area.height / rt->SizeDelta.y : 1;
  const float band = height * perUnit;
  auto clear = [&](float dy, size_t count) {
    const Rect r{area.xMin, area.YMax() + dy - band, area.width, band};
    if (r.yMin < 0 || r.YMax() > float(Screen::Height())) return false;
    for (size_t k = 0; k < count; ++k) {
      const Rect i = Rect::Intersect(r, buttons_[k]);
      if (i.width > 0.5f && i.height > 0.5f) return false;
    }
    return true;
  };
  const float step = StepUnits * perUnit;
  for (size_t count : {buttons_.size(), controls})
    for (int k = 0; k * step <= float(Screen::Height()); ++k)
      for (float dy : {-float(k) * step, float(k) * step})
        if (clear(dy, count)) {
          rt->AnchoredPosition = {home_.x, home_.y + dy / perUnit};
          return;
        }
}

}  // namespace Engine
