/*
 * Decides from the names of overlapping colliders whether a furniture ghost may stand where it is,
 * and shows the answer through its tint and the place button.
 */
#include "stocking/Ghost.h"

#include <cctype>
#include <string>

#include "core/PembController.h"
#include "core/PembLinker.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/window/MeshRenderer.h"

namespace {
std::string Lower(std::string s) {
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

// Names match by lower-case substring, so "FrontDoor2" blocks because it contains "door".
// Overlapping furniture whose name has none of the words does not block.
bool GhostBlocked(const Engine::Collider& own) {
  const Engine::Aabb b = own.Bounds();
  for (Engine::Collider* c : Engine::Physics::OverlapBox(b.Center, b.Extents)) {
    if (c == &own) continue;
    const std::string n = Lower(c->Owner()->Name);
    for (const char* word : {"door", "wall", "road", "triggertrash", "boxdestroyer"})
      if (n.find(word) != std::string::npos) return true;
  }
  return false;
}

void TintGhost(const std::vector<Engine::Ref<Engine::MeshRenderer>>& renders, Engine::Color c) {
  for (auto& r : renders)
    if (r)
      for (auto& m : r->Materials) {
        m.SetColor("_Color", c);
        m.SetMainColor(c);
      }
}


void RefreshGhost(Engine::Collider& col, const std::vector<Engine::Ref<Engine::MeshRenderer>>& renders,
                  bool& shownValid, PembController* controller) {
  col.SetEnabled(true);
  if (auto* box = dynamic_cast<Engine::BoxCollider*>(&col)) box->Center.y = 0;
  const bool blocked = GhostBlocked(col);
  // Both callers keep this flag between calls and start it as true, so a ghost that begins on a
  // free spot keeps its own colours until it is first blocked.
  if (shownValid == !blocked) return;  // tints change only on a change of state
  shownValid = !blocked;
  if (!controller) return;
  TintGhost(renders, blocked ? controller->WrongColor : controller->NormalColor);
  if (auto* linker = controller->LinkerController.Get())
    if (linker->PlaceBtn) linker->PlaceBtn->Interactable = !blocked;
}
