#pragma once
// A body moved by the physics step (dynamic) or by code (kinematic). Its shape is
// the first solid collider on the same object; without one it does nothing.
// Moving the object by code (reparenting, carrying) teleports the body along,
// at rest.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/FreshPtr.h"

namespace Engine {

namespace PhysicsDetail {
struct ColliderRuntime;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Behaviour<Rigidbody> {
 public:
  float Mass = 1.f;
  float Drag = 0.f;          // fraction of linear velocity lost per second
  float AngularDrag = 0.05f;
  bool UseGravity = true;
  bool FreezeRotation = false;
  // Its solid collider encloses every solid collider below it (units packed in
  // a box): while it is dynamic and that collider is in the world, those make no
  // physics object, since nothing can reach them but through it. They come back
  // the moment that ends (held, made kinematic, collider off) or they leave it.
  bool EnclosesContents = false;

  bool IsKinematic() const { return kinematic_; }
  void SetIsKinematic(bool on);

  Vector3 Velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 AngularVelocity() const;  // radians per second
  void SetAngularVelocity(Vector3 w);
  // Force and Acceleration act over the next physics step; Impulse and VelocityChange at once.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

  // Engine side.
  PhysicsDetail::ColliderRuntime* Driver() const { return driver_.Get(); }
  void SetDriver(PhysicsDetail::ColliderRuntime* d) { driver_ = d; }
  Vector3 PendingForce;     // Force-mode sum waiting for a body
  Vector3 StoredVelocity;   // velocity while there is no body
  Vector3 StoredAngular;

 private:
  bool kinematic_ = false;
  FreshPtr<PhysicsDetail::ColliderRuntime> driver_;
};

}  // namespace Engine
