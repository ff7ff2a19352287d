/*
 * Adds the obstacle to the navigation scene when enabled and removes it when disabled, if a
 * physics world exists.
 */
#include "platform/physics/NavMeshObstacle.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/NavScene.h"

namespace Engine {

void NavMeshObstacle::OnEnable() {
  if (auto* w = PhysicsWorld::Get()) w->Nav().AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
  if (auto* w = PhysicsWorld::Get()) w->Nav().RemoveObstacle(*this);
}

}  // namespace Engine
