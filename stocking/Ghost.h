#pragma once
// Placement ghosts (a furniture box's preview, a piece being moved).
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Math.h"

namespace Engine {
class Collider;
class MeshRenderer;
}  // namespace Engine

// The ghost may not stand where its collider's bounds touch a door, a wall,
// the road or the trash bin.
bool GhostBlocked(const Engine::Collider& ghostCollider);
void TintGhost(const std::vector<Engine::Ref<Engine::MeshRenderer>>& renders, Engine::Color c);

class PembController;
// Enables the ghost's collider (its box centred at floor height), then tints the
// ghost and sets the place button on a change between free and blocked only.
void RefreshGhost(Engine::Collider& ghostCollider, const std::vector<Engine::Ref<Engine::MeshRenderer>>& renders,
                  bool& shownValid, PembController* controller);
