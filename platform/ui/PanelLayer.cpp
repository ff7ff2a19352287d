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

void PanelLayer::OnEnable() { LiveList<PanelLayer>::Of().Add(this); }

void PanelLayer::OnDisable() { LiveList<PanelLayer>::Of().Remove(this); }

}  // namespace Engine
