#pragma once
// Carves a hole in the navigation mesh so agents walk around the object. The box
// is the BoxCollider on the same object when there is one, else Center and Size.
// It follows the object once it moved more than MoveThreshold (or turned 5°).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/FreshPtr.h"

namespace Engine {

namespace NavDetail {
struct ObstacleRuntime;
}

class NavMeshObstacle : public Behaviour<NavMeshObstacle> {
 public:
  bool Carving = true;
  Vector3 Center;
  Vector3 Size = Vector3::One();
  float MoveThreshold = 0.1f;

  void OnEnable() override;
  void OnDisable() override;

  // Engine side.
  NavDetail::ObstacleRuntime* Runtime() const { return runtime_.Get(); }
  void SetRuntime(NavDetail::ObstacleRuntime* r) { runtime_ = r; }

 private:
  FreshPtr<NavDetail::ObstacleRuntime> runtime_;
};

}  // namespace Engine
