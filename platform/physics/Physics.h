#pragma once
// World queries on the physics scene. Layer masks are bit sets of layers 0..31.
// A ray does not hit a collider it starts inside.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {

class Collider;
class GameObject;

using LayerMask = uint32_t;
inline constexpr LayerMask AllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) { return 1u << unsigned(layer); }

// Which triggers a query meets: all, none, or only those that touch nothing
// (`Collider::ExcludeLayers` = AllLayers), volumes that are there to be found
// by queries, not to sense what enters them.
enum class TriggerHits { Collide, Ignore, QueryOnly };

struct RaycastHit {
  Collider* Hit = nullptr;  // null when nothing was hit
  Vector3 Point;            // (0, 0, 0) when nothing was hit
  Vector3 Normal;
  float Distance = 0;
  GameObject* Object() const;  // the hit collider's object
  explicit operator bool() const { return Hit != nullptr; }
};

namespace Physics {
// First hit along the ray within `maxDistance`; triggers are hit unless told otherwise.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
             LayerMask mask = AllLayers, TriggerHits triggers = TriggerHits::Collide);
// Every enabled collider touching the axis-aligned box.
std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, LayerMask mask = AllLayers,
                                  TriggerHits triggers = TriggerHits::Collide);
Vector3 Gravity();  // (0, -9.81, 0)
// Queries see code-moved objects as of the first query of a frame (and every
// physics step); call this after moving things to query them in the same frame.
void SyncTransforms();
}  // namespace Physics

}  // namespace Engine
