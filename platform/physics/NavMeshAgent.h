#pragma once
// A walker on the navigation mesh, steered by the crowd each frame.
// Disabling it takes it off the mesh and leaves the object to code; enabling it
// puts it back on the mesh at the object's position. A destination off the mesh
// or out of reach sends it as close as the mesh allows.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/FreshPtr.h"

namespace Engine {

namespace NavDetail {
struct AgentRuntime;
}

class NavMeshAgent : public Behaviour<NavMeshAgent> {
 public:
  float Speed = 3.5f;
  float Acceleration = 8.f;
  float AngularSpeed = 120.f;  // degrees per second
  float Radius = 0.3f;
  float Height = 1.8f;
  float BaseOffset = 0.f;      // object height above the mesh
  float StoppingDistance = 0.f;
  bool UpdateRotation = true;
  // False: walks through other agents (they still step aside for it), the way
  // out of a crowd jammed in a narrow place.
  bool AvoidsOthers = true;

  // False when neither the agent nor the destination is near the mesh.
  bool SetDestination(Vector3 target);
  Vector3 Destination() const;
  void ResetPath();
  bool IsStopped() const { return stopped_; }
  void SetStopped(bool on);
  // Puts the agent on the mesh at (or near) `position`.
  bool Warp(Vector3 position);

  Vector3 Velocity() const;
  float RemainingDistance() const;  // along the path's next corners; 0 without a path
  bool HasPath() const;
  bool PathPending() const;
  bool IsOnNavMesh() const;

  void OnEnable() override;
  void OnDisable() override;

  // Engine side.
  NavDetail::AgentRuntime* Runtime() const { return runtime_.Get(); }
  void SetRuntime(NavDetail::AgentRuntime* r) { runtime_ = r; }

 private:
  bool stopped_ = false;
  FreshPtr<NavDetail::AgentRuntime> runtime_;
};

}  // namespace Engine
