/*
 * Works out world-space boxes for colliders and tells the physics scene when a collider comes,
 * changes or goes. Bounds() combines the object's current transform with the subclass's
 * LocalHalfExtents() and never asks the physics scene. Enabling, disabling and shape changes go
 * through PhysicsWorld::Get() and do nothing while there is no world.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletScene.h"

namespace Engine {
namespace {
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

bool Aabb::Contains(Vector3 p) const {
  Vector3 d = Abs(p - Center);
  return d.x <= Extents.x && d.y <= Extents.y && d.z <= Extents.z;
}

bool Aabb::Intersects(const Aabb& o) const {
  Vector3 d = Abs(o.Center - Center);
  Vector3 e = Extents + o.Extents;
  return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

Aabb Collider::Bounds() const {
  const GameObject* o = Owner();
  if (!o) return {Center, LocalHalfExtents()};
  // A mesh is measured vertex by vertex: its vertices need not be centred on Center, so half sizes
  // alone could not place the box.
  if (Kind() == ColliderKind::Mesh) {
    auto& m = static_cast<const MeshCollider&>(*this);
    if (m.Vertices.empty()) return {o->Position(), Vector3::Zero()};
    Vector3 lo = o->TransformPoint(m.Vertices[0] + Center), hi = lo;
    for (auto& v : m.Vertices) {
      Vector3 w = o->TransformPoint(v + Center);
      lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
      hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }
  const Vector3 scale = o->LossyScale();
  const Vector3 s = Abs(scale);
  // The centre keeps the sign of the scale, so mirroring moves it to the other side; only the half
  // sizes use the absolute scale.
  const Vector3 c = o->Position() + o->Rotation() * Vector3::Scale(Center, scale);
  const Vector3 h = Vector3::Scale(LocalHalfExtents(), s);
  if (Kind() == ColliderKind::Sphere) {
    // A sphere stays round under uneven scale: radius 0.5 at scale (1, 3, 2) gives 1.5 on all
    // axes.
    float r = LocalHalfExtents().x * std::max(s.x, std::max(s.y, s.z));
    return {c, {r, r, r}};
  }
  const Quaternion q = Kind() == ColliderKind::Character ? Quaternion::Identity() : o->Rotation();
  // Adds up how far the three turned half axes reach along the world axes: half sizes (2, 1, 1)
  // turned 90 degrees about y give (1, 1, 2).
  Vector3 e = Abs(q * Vector3(h.x, 0, 0)) + Abs(q * Vector3(0, h.y, 0)) + Abs(q * Vector3(0, 0, h.z));
  return {c, e};
}

void Collider::ShapeChanged() {
  if (auto* w = PhysicsWorld::Get()) w->Bodies().MarkRebuild(*this);
}

void Collider::OnEnable() {
  if (auto* w = PhysicsWorld::Get()) w->Bodies().Add(*this);
}

void Collider::OnDisable() {
  if (auto* w = PhysicsWorld::Get()) w->Bodies().Remove(*this);
}

Collider::~Collider() {
  // Covers a collider destroyed while it still has physics objects; a copy that was never enabled
  // has none and skips this.
  if (Runtime())
    if (auto* w = PhysicsWorld::Get()) w->Bodies().Remove(*this);
}

void BoxCollider::Describe(DumpFields& f) const {
  f.Number("SizeX", Size.x);
  f.Number("SizeY", Size.y);
  f.Number("SizeZ", Size.z);
  f.Flag("IsTrigger", IsTrigger);
}

Vector3 CapsuleCollider::LocalHalfExtents() const {
  // A capsule is never shorter than its caps: Height 0.5 with Radius 0.5 gives a half length of
  // 0.5, not 0.25.
  float half = std::max(Height * 0.5f, Radius);
  if (Direction == 0) return {half, Radius, Radius};
  if (Direction == 2) return {Radius, Radius, half};
  return {Radius, half, Radius};
}

Vector3 MeshCollider::LocalHalfExtents() const {
  if (Vertices.empty()) return Vector3::Zero();
  Vector3 lo = Vertices[0], hi = lo;
  for (auto& v : Vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  return (hi - lo) * 0.5f;
}

}  // namespace Engine
