#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletScene.h"

namespace Engine {
using PhysicsDetail::BodyKind;
using PhysicsDetail::ColliderRuntime;
using PhysicsDetail::Scene;

namespace {

// Closest solid hit that is actually in the way (the capsule's own object and
// what hangs below it excepted): surfaces the capsule already
// slides along or moves away from are ignored, so standing on a floor never blocks.
struct SweepFilter final : btCollisionWorld::ClosestConvexResultCallback {
  const GameObject* Self;
  btVector3 Dir;
  SweepFilter(const btVector3& from, const btVector3& to, const GameObject* self)
      : ClosestConvexResultCallback(from, to), Self(self), Dir((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* r = static_cast<const ColliderRuntime*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    if (!r || r->Kind == BodyKind::Trigger) return false;
    const GameObject* o = r->Owner->Owner();
    return o != Self && !o->IsChildOf(Self);  // what the player carries never blocks it
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(Dir) > -1e-3f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

struct Hit {
  bool Any = false;
  float Travel = 0;  // how far the capsule may go, skin kept
  Vector3 Normal;
};

// Sweeps `delta` plus the skin, so a surface within the skin counts as touched.
Hit Sweep(Scene& scene, const btConvexShape& shape, const GameObject* self, Vector3 from, Vector3 delta, float skin) {
  Hit h;
  const float len = delta.Magnitude();
  h.Travel = len;
  if (len < 1e-7f) return h;
  const Vector3 dir = delta / len;
  const Vector3 to = from + dir * (len + skin);
  SweepFilter cb(Scene::ToBt(from), Scene::ToBt(to), self);
  btTransform a(btQuaternion::getIdentity(), Scene::ToBt(from)), b(btQuaternion::getIdentity(), Scene::ToBt(to));
  scene.World().convexSweepTest(&shape, a, b, cb, 0.f);
  if (!cb.hasHit()) return h;
  h.Any = true;
  h.Travel = std::clamp(float(cb.m_closestHitFraction) * (len + skin) - skin, 0.f, len);
  h.Normal = Scene::FromBt(cb.m_hitNormalWorld);
  return h;
}

}  // namespace

int CharacterController::Move(Vector3 motion) {
  GameObject* o = Owner();
  if (!o) return CollisionFlags::None;
  if (!IsActiveAndEnabled()) {
    if (!warned_) Log::Warning("CharacterController.Move called on a disabled controller.");
    warned_ = true;
    return CollisionFlags::None;
  }
  PhysicsWorld* w = PhysicsWorld::Get();
  const Vector3 start = o->Position();
  if (!w) {
    o->SetPosition(start + motion);
    return CollisionFlags::None;
  }
  Scene& scene = w->Bodies();
  scene.SyncForQuery();
  btCapsuleShape fallback(std::max(Radius, 1e-3f), std::max(0.f, Height - 2 * Radius));
  const btConvexShape* shape = &fallback;
  if (ColliderRuntime* rt = Runtime(); rt && rt->Shape) shape = static_cast<const btConvexShape*>(rt->Shape.get());

  const Vector3 offset = o->Rotation() * Vector3::Scale(Center, o->LossyScale());
  const float skin = std::max(SkinWidth, 1e-4f);
  const Vector3 horiz(motion.x, 0, motion.z);

  struct Result {
    Vector3 Pos;
    int Flags = CollisionFlags::None;
    bool Landed = false;
    float GroundY = 0;  // up component of the ground's normal
  };
  auto attempt = [&](float stepUp) {
    Result r;
    Vector3 pos = start + offset;
    // Up by the step height first, so the sideways pass clears low ledges.
    float up = 0;
    if (stepUp > 0) {
      up = Sweep(scene, *shape, o, pos, {0, stepUp, 0}, skin).Travel;
      pos.y += up;
    }
    // Sideways, sliding along what is in the way.
    Vector3 target = pos + horiz;
    for (int i = 0; i < 4; ++i) {
      const Vector3 d = target - pos;
      const float len = d.Magnitude();
      if (len < 1e-6f) break;
      Hit h = Sweep(scene, *shape, o, pos, d, skin);
      pos += d / len * h.Travel;
      if (!h.Any) break;
      r.Flags |= CollisionFlags::Sides;
      Vector3 n(h.Normal.x, 0, h.Normal.z);
      if (n.SqrMagnitude() < 1e-8f) break;
      n = n.Normalized();
      Vector3 rest = target - pos;
      rest -= n * Vector3::Dot(rest, n);
      target = pos + rest;
    }
    // Down (or up) by the vertical part, giving back the step height. A still
    // capsule probes just below itself, so standing counts as grounded.
    float dy = motion.y - up;
    if (std::fabs(dy) < 1e-6f) dy = -1e-6f;
    Hit h = Sweep(scene, *shape, o, pos, {0, dy, 0}, skin);
    pos.y += (dy < 0 ? -1.f : 1.f) * h.Travel;
    if (h.Any && dy < 0) {
      r.Flags |= CollisionFlags::Below;
      r.Landed = true;
      r.GroundY = h.Normal.y;
    } else if (h.Any) {
      r.Flags |= CollisionFlags::Above;
    }
    r.Pos = pos;
    return r;
  };

  Result r;
  const bool tryStep = grounded_ && StepOffset > 0 && horiz.SqrMagnitude() > 1e-12f;
  if (tryStep) r = attempt(StepOffset);
  // A step that ends hanging on an edge (ground steeper than 60°) was a ledge, not a step.
  if (!tryStep || !r.Landed || r.GroundY < 0.5f) r = attempt(0);
  const int flags = r.Flags;
  const bool grounded = r.Landed;
  const Vector3 pos = r.Pos;

  grounded_ = grounded;
  flags_ = flags;
  o->SetPosition(pos - offset);
  const float dt = Time::DeltaTime();
  velocity_ = dt > 0 ? (o->Position() - start) / dt : Vector3::Zero();
  return flags;
}

void CharacterController::OnDisable() {
  Collider::OnDisable();
  grounded_ = false;
}

}  // namespace Engine
