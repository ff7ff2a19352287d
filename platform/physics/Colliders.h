#pragma once
// The concrete colliders. Sizes are in the object's local space and scale with it.
#include <vector>

#include "platform/physics/Collider.h"

namespace Engine {

class BoxCollider : public Behaviour<BoxCollider, Collider> {
 public:
  Vector3 Size = Vector3::One();
  ColliderKind Kind() const override { return ColliderKind::Box; }
  Vector3 LocalHalfExtents() const override { return Size * 0.5f; }
  void Describe(DumpFields& f) const override;
};

class SphereCollider : public Behaviour<SphereCollider, Collider> {
 public:
  float Radius = 0.5f;
  ColliderKind Kind() const override { return ColliderKind::Sphere; }
  Vector3 LocalHalfExtents() const override { return {Radius, Radius, Radius}; }
};

// Axis 0 = x, 1 = y, 2 = z. Height is end to end, caps included.
class CapsuleCollider : public Behaviour<CapsuleCollider, Collider> {
 public:
  float Radius = 0.5f;
  float Height = 2.f;
  int Direction = 1;
  ColliderKind Kind() const override { return ColliderKind::Capsule; }
  Vector3 LocalHalfExtents() const override;
};

// Static triangles (three indices per triangle) in object space. A mesh never
// drives a Rigidbody: on a body's object it only follows the object.
class MeshCollider : public Behaviour<MeshCollider, Collider> {
 public:
  std::vector<Vector3> Vertices;
  std::vector<int> Triangles;
  ColliderKind Kind() const override { return ColliderKind::Mesh; }
  Vector3 LocalHalfExtents() const override;
};

}  // namespace Engine
