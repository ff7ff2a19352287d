#include "platform/ui/PanelLayer.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace Engine {
namespace {
std::vector<PanelLayer*>& Registry() {
  static std::vector<PanelLayer*> r;
  return r;
}
}  // namespace

const std::vector<PanelLayer*>& PanelLayer::Open() { return Registry(); }

bool PanelLayer::AnyModalOpen() {
  for (PanelLayer* l : Registry())
    if (l->Modal && !l->Owner()->IsDestroying()) return true;
  return false;
}

bool PanelLayer::PointerWanted() {
  for (PanelLayer* l : Registry())
    if (l->FreesPointer && !l->Owner()->IsDestroying()) return true;
  return false;
}

void PanelLayer::OnEnable() {
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
  if (!Modal) return;
  // Closing one takes it off the list: a copy is walked.
  const std::vector<PanelLayer*> open = r;
  for (PanelLayer* l : open)
    if (l != this && !l->Modal && l->GivesWay && l->Owner()->ActiveSelf()) l->Owner()->SetActive(false);
}

void PanelLayer::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace Engine
