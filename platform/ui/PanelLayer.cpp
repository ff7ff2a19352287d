#include "platform/ui/PanelLayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/LiveList.h"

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

}  // namespace Engine
