#pragma once
// The physics and navigation service. It follows objects moved by code, steps
// the bodies at the fixed step, delivers trigger contacts, and steers agents
// once a frame.
//
// Navigation mesh: built at scene load from every enabled static solid collider
// (no Rigidbody, NavMeshAgent, NavMeshObstacle or CharacterController on the
// object or above it). Recast keeps the faces flat enough to walk on (floors,
// counter tops) and treats the rest as obstacles, so no marker is needed; a
// collider that must not shape the mesh goes on a layer in
// NavMeshSettings::IgnoreLayers. Objects placed later carve with NavMeshObstacle.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Physics.h"

namespace Engine {

namespace PhysicsDetail {
class Scene;
}
namespace NavDetail {
class NavScene;
}

struct NavMeshSettings {
  float AgentRadius = 0.3f;
  float AgentHeight = 1.8f;
  float AgentClimb = 0.35f;
  float MaxSlope = 45.f;  // degrees
  float CellSize = 0.1f;
  float CellHeight = 0.05f;
  int TileCells = 48;
  LayerMask IgnoreLayers = 0;
  // Set from the scene's NavMeshArea at each build; x and z are clipped to it.
  bool HasBounds = false;
  Vector3 BoundsMin, BoundsMax;
};

class PhysicsWorld final : public Service {
 public:
  explicit PhysicsWorld(NavMeshSettings nav = {});
  ~PhysicsWorld() override;
  // The installed world, or null.
  static PhysicsWorld* Get();

  void OnSceneLoaded() override;
  void OnSceneUnloading() override;
  void FixedStep() override;
  void AfterUpdate() override;
  void OnObjectDestroyed(GameObject& obj) override;

  // Pushes transforms changed by code into the physics scene now.
  void SyncTransforms();
  // Builds the navigation mesh from the current scene (scene load does it).
  void BuildNavMesh();
  bool NavMeshReady() const;
  // What the contact search holds now: pairs of colliders whose bounds overlap
  // and the contact manifolds made for them (each costs memory and a test a step).
  struct ContactLoad {
    size_t Pairs = 0, Manifolds = 0;
  };
  ContactLoad Contacts() const;
  NavMeshSettings& Navigation() { return navSettings_; }

  PhysicsDetail::Scene& Bodies() { return *scene_; }
  NavDetail::NavScene& Nav() { return *nav_; }

 private:
  NavMeshSettings navSettings_;
  std::unique_ptr<PhysicsDetail::Scene> scene_;
  std::unique_ptr<NavDetail::NavScene> nav_;
};

namespace NavMesh {
// The nearest point on the mesh within `maxDistance` of `position`.
bool SamplePosition(Vector3 position, Vector3& hit, float maxDistance);
// The corners of the shortest walkable path from `from` towards `to` (as close
// as the mesh allows); false without a mesh or a path.
bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners);
// How many agents can walk at once; one more gets no place in the crowd.
int AgentCapacity();
}  // namespace NavMesh

}  // namespace Engine
