#pragma once
// Limits the navigation mesh to a box of the scene (world axes, around the
// object's position). Ground that stretches far beyond where anyone walks is
// then scenery and costs nothing to build. Without one, the whole scene counts.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine {

class NavMeshArea : public Behaviour<NavMeshArea> {
 public:
  Vector3 Center;
  Vector3 Size = {10, 10, 10};
};

}  // namespace Engine
