/*
 * Answers ray and box queries against the Bullet scene owned by the installed PhysicsWorld. A
 * query first brings that scene up to date through SyncForQuery, then runs a Bullet test with a
 * filter callback, and turns the ColliderRuntime in the found object's user pointer back into its
 * Collider. The ray and box filters share one acceptance rule for layers and triggers. Without an
 * installed world, queries find nothing and SyncTransforms does nothing.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletScene.h"

namespace Engine {
using PhysicsDetail::BodyKind;
using PhysicsDetail::ColliderRuntime;
using PhysicsDetail::Scene;

GameObject* RaycastHit::Object() const { return Hit ? Hit->Owner() : nullptr; }

namespace {

bool Accepts(const btCollisionObject* obj, LayerMask mask, TriggerHits triggers) {
  // A removed collider leaves its runtime with a null Owner until the next sync, so both links are
  // tested before the layer is read.
  auto* r = static_cast<const ColliderRuntime*>(obj->getUserPointer());
  if (!r || !r->Owner || !r->Owner->Owner()) return false;
  if ((LayerBit(r->Owner->Owner()->Layer) & mask) == 0) return false;
  if (triggers == TriggerHits::Collide || r->Kind != BodyKind::Trigger) return true;
  // Ignore also ends here and yields false for a trigger; solid colliders have already passed
  // above, whatever the setting.
  return triggers == TriggerHits::QueryOnly && r->Owner->ExcludeLayers == AllLayers;
}

struct RayFilter final : btCollisionWorld::RayResultCallback {
  LayerMask Mask;
  TriggerHits Triggers;
  btVector3 Normal{0, 0, 0};
  RayFilter(LayerMask m, TriggerHits t) : Mask(m), Triggers(t) {}
  // Replaces Bullet's own group and mask test, so the query's layer mask decides, not the
  // collision groups the scene gives its bodies.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), Mask, Triggers);
  }
  // Bullet may report hits in any order. A refused hit leaves the closest fraction as it was, so
  // the search goes on; an accepted one shortens the ray for what follows.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // A hit at the very start means the ray begins inside (or on) the shape: not a hit.
    if (r.m_hitFraction <= 0 || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    Normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

struct OverlapFilter final : btCollisionWorld::ContactResultCallback {
  LayerMask Mask;
  TriggerHits Triggers;
  const btCollisionObject* Probe;
  std::vector<ColliderRuntime*>& Found;
  OverlapFilter(LayerMask m, TriggerHits t, const btCollisionObject* probe, std::vector<ColliderRuntime*>& out)
      : Mask(m), Triggers(t), Probe(probe), Found(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return obj != Probe && Accepts(obj, Mask, Triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet also makes contact points for shapes that are merely near; a positive distance is a
    // gap, not a touch.
    if (cp.getDistance() > 0) return 0;
    const btCollisionObject* other = a->getCollisionObject() == Probe ? b->getCollisionObject() : a->getCollisionObject();
    auto* r = static_cast<ColliderRuntime*>(other->getUserPointer());
    // One collider can give several contact points, yet must be listed once.
    if (r && std::find(Found.begin(), Found.end(), r) == Found.end()) Found.push_back(r);
    return 0;
  }
};

}  // namespace

namespace Physics {

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
             TriggerHits triggers) {
  hit = RaycastHit{};
  PhysicsWorld* w = PhysicsWorld::Get();
  const float len = direction.Magnitude();
  // Written as negated comparisons so that NaN is refused along with zero and negative values.
  if (!w || !(len > 1e-12f) || !(maxDistance > 0)) return false;
  const Vector3 dir = direction / len;
  const float reach = std::min(maxDistance, 1e5f);  // "infinite" rays stay finite for Bullet
  Scene& scene = w->Bodies();
  scene.SyncForQuery();
  // Cast in growing pieces: most rays stop within a few metres, and a short piece
  // only visits the shapes near it. Pieces overlap a little so no surface falls between.
  float begin = 0, end = std::min(reach, 2.f);
  for (;;) {
    RayFilter cb(mask, triggers);
    scene.World().rayTest(Scene::ToBt(origin + dir * begin), Scene::ToBt(origin + dir * end), cb);
    if (cb.m_collisionObject) {
      auto* r = static_cast<const ColliderRuntime*>(cb.m_collisionObject->getUserPointer());
      // The fraction is relative to the current piece: halfway along 1.99 to 6 gives 1.99 + 0.5 *
      // 4.01 = 3.995 from the origin.
      const float d = begin + float(cb.m_closestHitFraction) * (end - begin);
      hit.Hit = r->Owner;
      hit.Distance = d;
      hit.Point = origin + dir * d;
      hit.Normal = Scene::FromBt(cb.Normal).Normalized();
      return true;
    }
    if (end >= reach) return false;
    begin = end - 0.01f;
    // With a reach of 10 the pieces are 0 to 2, 1.99 to 6 and 5.99 to 10.
    end = std::min(reach, end * 3.f);
  }
}

std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, LayerMask mask, TriggerHits triggers) {
  std::vector<Collider*> out;
  PhysicsWorld* w = PhysicsWorld::Get();
  if (!w) return out;
  Scene& scene = w->Bodies();
  scene.SyncForQuery();
  // Negative sizes lose their sign and zero becomes a millimetre, so a flat box still has volume
  // to test.
  auto h = [](float v) { return std::max(std::fabs(v), 1e-3f); };
  btBoxShape box(btVector3(h(halfExtents.x), h(halfExtents.y), h(halfExtents.z)));
  // The margin shrinks with thin boxes: a smallest half extent of 0.1 gives 0.02, and from 0.2
  // upwards it stays at 0.04.
  box.setMargin(std::min(0.04f, 0.2f * std::min(h(halfExtents.x), std::min(h(halfExtents.y), h(halfExtents.z)))));
  btCollisionObject probe;
  probe.setCollisionShape(&box);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Scene::ToBt(center)));
  std::vector<ColliderRuntime*> found;
  OverlapFilter cb(mask, triggers, &probe, found);
  scene.World().contactTest(&probe, cb);
  // Serials follow registration order, so the result does not depend on the order in which Bullet
  // visited the shapes.
  std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->Serial < b->Serial; });
  out.reserve(found.size());
  for (auto* r : found) out.push_back(r->Owner);
  return out;
}

Vector3 Gravity() { return {0, -9.81f, 0}; }

void SyncTransforms() {
  // Syncs even when this frame has already had its sync, where SyncForQuery would only build newly
  // added colliders.
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->SyncTransforms();
}

}  // namespace Physics
}  // namespace Engine
