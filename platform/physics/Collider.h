#pragma once
// Colliders: the shapes the physics step, the queries and the trigger contacts see.
//
// A collider takes part while it is enabled on an active object. What it is
// depends on its object:
//  - with a Rigidbody on the same object, the first solid collider drives the
//    body; other colliders there (and triggers) follow the object;
//  - without one it is static; a static collider moved by code becomes
//    kinematic from then on (it pushes bodies instead of being ignored by them).
// Colliders on one object, or below a Rigidbody's object, belong together and
// never touch each other. Below a dynamic body only the driving collider is
// solid; the others serve queries and triggers (items packed in a box never
// shove the box or its neighbours), and none at all while the body encloses
// them (Rigidbody::EnclosesContents).
// Triggers report contacts with every solid collider and character capsule
// (two triggers never touch). ExcludeLayers narrows that per collider: a pair
// meets only when neither side excludes the other's layer, so a volume that is
// only aimed at (a price tag) costs the physics step nothing. A collider registers in OnEnable and leaves in
// OnDisable: a subclass overriding them must call these.
// Copies (Instantiate) take the fields, never the physics objects.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/FreshPtr.h"
#include "platform/physics/Physics.h"

namespace Engine {

namespace PhysicsDetail {
struct ColliderRuntime;
}

// An axis-aligned box in world space.
struct Aabb {
  Vector3 Center;
  Vector3 Extents;  // half the size
  Vector3 Min() const { return Center - Extents; }
  Vector3 Max() const { return Center + Extents; }
  Vector3 Size() const { return Extents * 2.f; }
  bool Contains(Vector3 p) const;
  bool Intersects(const Aabb& o) const;
};

enum class ColliderKind { Box, Sphere, Capsule, Mesh, Character };

class Collider : public Component {
 public:
  bool IsTrigger = false;
  Vector3 Center;  // in the object's local space
  // Layers of the colliders this one never touches nor reports (AllLayers: it
  // only answers queries). Read when a pair starts; call ShapeChanged() after
  // changing it, or the object's layer, on an enabled collider.
  LayerMask ExcludeLayers = 0;

  // World-space bounds of the shape as the object stands now.
  Aabb Bounds() const;
  virtual ColliderKind Kind() const = 0;
  // Call after changing shape fields or IsTrigger of an enabled collider at run time.
  void ShapeChanged();

  void OnEnable() override;
  void OnDisable() override;
  ~Collider() override;

  // Engine side: the physics objects of this collider, null while it is out of the world.
  PhysicsDetail::ColliderRuntime* Runtime() const { return runtime_.Get(); }
  void SetRuntime(PhysicsDetail::ColliderRuntime* r) { runtime_ = r; }
  // The shape's box in object space (unscaled, around Center).
  virtual Vector3 LocalHalfExtents() const = 0;

 private:
  FreshPtr<PhysicsDetail::ColliderRuntime> runtime_;
};

}  // namespace Engine
