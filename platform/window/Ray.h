#pragma once
#include "platform/core/Math.h"

namespace Engine {

// A half-line in world space; Direction is normalised.
struct Ray {
  Vector3 Origin;
  Vector3 Direction = Vector3::Forward();
  Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

}  // namespace Engine
