#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletScene.h"

namespace Engine {
using PhysicsDetail::Scene;

namespace {
btRigidBody* BodyOf(const Rigidbody& rb) {
  auto* d = rb.Driver();
  return d && d->Kind == PhysicsDetail::BodyKind::Dynamic ? d->Rigid() : nullptr;
}

// A body at rest is out of the step's lists: waking it puts it back.
void WakeBody(const Rigidbody& rb) {
  if (auto* w = PhysicsWorld::Get(); w && BodyOf(rb)) w->Bodies().Wake(*rb.Driver());
}
}  // namespace

void Rigidbody::SetIsKinematic(bool on) {
  if (on == kinematic_) return;
  // Whether carried or let go, the body starts from rest.
  StoredVelocity = Vector3::Zero();
  StoredAngular = Vector3::Zero();
  kinematic_ = on;
  if (auto* w = PhysicsWorld::Get(); w && Owner()) w->Bodies().MarkRebuildTree(*Owner());
}

Vector3 Rigidbody::Velocity() const {
  if (btRigidBody* b = BodyOf(*this)) return Scene::FromBt(b->getLinearVelocity());
  return kinematic_ ? Vector3::Zero() : StoredVelocity;
}

void Rigidbody::SetVelocity(Vector3 v) {
  StoredVelocity = v;
  if (btRigidBody* b = BodyOf(*this)) {
    b->setLinearVelocity(Scene::ToBt(v));
    WakeBody(*this);
  }
}

Vector3 Rigidbody::AngularVelocity() const {
  if (btRigidBody* b = BodyOf(*this)) return Scene::FromBt(b->getAngularVelocity());
  return StoredAngular;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  StoredAngular = w;
  if (btRigidBody* b = BodyOf(*this)) {
    b->setAngularVelocity(Scene::ToBt(w));
    WakeBody(*this);
  }
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
  if (kinematic_) return;
  const float mass = Mass > 1e-3f ? Mass : 1e-3f;
  if ((mode == ForceMode::Force || mode == ForceMode::Acceleration) && BodyOf(*this))
    if (auto* w = PhysicsWorld::Get()) w->Bodies().NoteForce(*Driver());
  switch (mode) {
    case ForceMode::Force: PendingForce += f; break;
    case ForceMode::Acceleration: PendingForce += f * mass; break;
    case ForceMode::Impulse: SetVelocity(Velocity() + f / mass); break;
    case ForceMode::VelocityChange: SetVelocity(Velocity() + f); break;
  }
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = BodyOf(*this);
  return b && !b->isActive();
}

void Rigidbody::WakeUp() { WakeBody(*this); }

void Rigidbody::OnEnable() {
  // Colliders here and below now belong to this body.
  if (auto* w = PhysicsWorld::Get(); w && Owner()) w->Bodies().MarkRebuildTree(*Owner());
}

void Rigidbody::OnDisable() {
  auto* w = PhysicsWorld::Get();
  if (!w || !Owner()) return;
  // Let go of the body now: this component may be freed before the next sync.
  w->Bodies().DetachBody(*this);
  // When the whole object goes, what was below it goes with it.
  if (!Owner()->IsDestroying()) w->Bodies().MarkRebuildTree(*Owner());
}

}  // namespace Engine
