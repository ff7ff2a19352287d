#include "platform/physics/detail/BulletScene.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/NavMeshObstacle.h"
#include "platform/physics/detail/NavScene.h"

namespace Engine::PhysicsDetail {
namespace {

const btVector3 kGravity(0, -9.81f, 0);
// Colliders made in one go beyond which the broadphase pairs them in one pass.
constexpr size_t kBulk = 64;
// Bodies made in a bulk (a store restored) start with this much of Bullet's
// two seconds at rest behind them: saved where they lay, they are asleep half
// a second in, while one saved in the air is moving by then and starts over.
constexpr float kRestoredRest = 1.5f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(Vector3 v) { return std::max(v.x, std::max(v.y, v.z)); }

std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, Vector3 scale, std::unique_ptr<btTriangleMesh>& mesh) {
  const Vector3 s = Abs(scale);
  switch (c.Kind()) {
    case ColliderKind::Box: {
      Vector3 h = Vector3::Scale(static_cast<const BoxCollider&>(c).Size, s) * 0.5f;
      h = {std::max(std::fabs(h.x), 1e-3f), std::max(std::fabs(h.y), 1e-3f), std::max(std::fabs(h.z), 1e-3f)};
      auto box = std::make_unique<btBoxShape>(Scene::ToBt(h));
      // Bullet rounds corners by the margin; keep it small against small boxes.
      box->setMargin(std::min(0.04f, 0.2f * std::min(h.x, std::min(h.y, h.z))));
      return box;
    }
    case ColliderKind::Sphere:
      return std::make_unique<btSphereShape>(std::max(static_cast<const SphereCollider&>(c).Radius * MaxOf(s), 1e-3f));
    case ColliderKind::Capsule: {
      auto& k = static_cast<const CapsuleCollider&>(c);
      int axis = std::clamp(k.Direction, 0, 2);
      float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
      float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      float r = std::max(k.Radius * across, 1e-3f);
      float cyl = std::max(0.f, k.Height * along - 2 * r);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
      return std::make_unique<btCapsuleShape>(r, cyl);
    }
    case ColliderKind::Character: {
      auto& k = static_cast<const CharacterController&>(c);
      float r = std::max(k.Radius * std::max(s.x, s.z), 1e-3f);
      return std::make_unique<btCapsuleShape>(r, std::max(0.f, k.Height * s.y - 2 * r));
    }
    case ColliderKind::Mesh: {
      auto& m = static_cast<const MeshCollider&>(c);
      mesh = std::make_unique<btTriangleMesh>();
      const int nv = int(m.Vertices.size());
      for (size_t i = 0; i + 2 < m.Triangles.size(); i += 3) {
        int a = m.Triangles[i], b = m.Triangles[i + 1], d = m.Triangles[i + 2];
        if (a < 0 || b < 0 || d < 0 || a >= nv || b >= nv || d >= nv) continue;
        mesh->addTriangle(Scene::ToBt(Vector3::Scale(m.Vertices[size_t(a)], scale)),
                          Scene::ToBt(Vector3::Scale(m.Vertices[size_t(b)], scale)),
                          Scene::ToBt(Vector3::Scale(m.Vertices[size_t(d)], scale)));
      }
      if (mesh->getNumTriangles() == 0) {
        mesh.reset();
        return nullptr;
      }
      return std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    }
  }
  return nullptr;
}

int MaskOf(BodyKind k) {
  switch (k) {
    case BodyKind::Dynamic: return GroupAll;
    case BodyKind::Static: return GroupDynamic | GroupTrigger;
    case BodyKind::Kinematic: return GroupDynamic | GroupTrigger;
    case BodyKind::Trigger: return GroupDynamic | GroupStatic | GroupKinematic | GroupCharacter;
    case BodyKind::Character: return GroupTrigger;
    case BodyKind::Passenger: return GroupTrigger;
  }
  return GroupAll;
}

int GroupOf(BodyKind k) {
  switch (k) {
    case BodyKind::Dynamic: return GroupDynamic;
    case BodyKind::Static: return GroupStatic;
    case BodyKind::Kinematic: return GroupKinematic;
    case BodyKind::Trigger: return GroupTrigger;
    case BodyKind::Character: return GroupCharacter;
    case BodyKind::Passenger: return GroupKinematic;
  }
  return GroupStatic;
}

// Islands join bodies that touch (a manifold with contact points), not bodies
// whose bounds overlap as Bullet's own do: boxes lying side by side each sleep
// on their own, and one moving box wakes only what it meets. The islands are
// made of the awake bodies and the sleeping ones touching something not
// asleep, so their cost follows what moves, not what rests.
class ContactIslands final : public btSimulationIslandManager {
 public:
  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
    Forget();
    auto& listed = static_cast<btDiscreteDynamicsWorld*>(world)->getNonStaticRigidBodies();
    for (int i = 0; i < listed.size(); ++i)
      if (!listed[i]->isStaticOrKinematicObject()) Join(listed[i]);
    // The array once, not a call a manifold: the dispatcher may be the step's view.
    const int n = dispatcher->getNumManifolds();
    btPersistentManifold** all = dispatcher->getInternalManifoldPointer();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = all[i];
      if (m->getNumContacts() == 0) continue;
      auto* a = const_cast<btCollisionObject*>(m->getBody0());
      auto* b = const_cast<btCollisionObject*>(m->getBody1());
      if (a->getActivationState() == ISLAND_SLEEPING && b->getActivationState() == ISLAND_SLEEPING) continue;
      if (!a->isStaticOrKinematicObject()) Join(a);
      if (!b->isStaticOrKinematicObject()) Join(b);
    }
    initUnionFind(int(members_.size()));
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = all[i];
      const btCollisionObject* a = m->getBody0();
      const btCollisionObject* b = m->getBody1();
      if (m->getNumContacts() > 0 && a->mergesSimulationIslands() && b->mergesSimulationIslands() &&
          a->getIslandTag() >= 0 && b->getIslandTag() >= 0)
        getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
    }
  }
  void storeIslandActivationState(btCollisionWorld*) override {
    for (int i = 0; i < int(members_.size()); ++i) {
      btCollisionObject* o = members_[size_t(i)];
      o->setIslandTag(getUnionFind().find(i));
      getUnionFind().getElement(i).m_sz = o->getWorldArrayIndex();
      o->setCompanionId(-1);
    }
  }

  // After the step: the next one tags afresh, and a body removed meanwhile is
  // not looked at again.
  void Forget() {
    for (btCollisionObject* o : members_) o->setIslandTag(-1);
    members_.clear();
  }

 private:
  void Join(btCollisionObject* o) {
    if (o->getIslandTag() >= 0) return;
    o->setIslandTag(int(members_.size()));
    o->setCompanionId(-1);
    o->setHitFraction(1);
    members_.push_back(o);
  }
  std::vector<btCollisionObject*> members_;  // tagged in this step
};

// Stands in for the dispatcher while a step that tested only its movers' pairs
// builds its islands: the manifolds are those pairs' (the rest are between
// sides asleep or still), everything else is the dispatcher's own. A step that
// tested every pair keeps the dispatcher itself.
class ManifoldView final : public btDispatcher {
 public:
  ManifoldView(btCollisionDispatcher& real, std::vector<btPersistentManifold*>& manifolds)
      : real_(real), manifolds_(manifolds) {}
  btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                      btPersistentManifold* shared, ebtDispatcherQueryType type) override {
    return real_.findAlgorithm(a, b, shared, type);
  }
  btPersistentManifold* getNewManifold(const btCollisionObject* a, const btCollisionObject* b) override {
    return real_.getNewManifold(a, b);
  }
  void releaseManifold(btPersistentManifold* m) override { real_.releaseManifold(m); }
  void clearManifold(btPersistentManifold* m) override { real_.clearManifold(m); }
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return real_.needsCollision(a, b);
  }
  bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
    return real_.needsResponse(a, b);
  }
  void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override {
    real_.dispatchAllCollisionPairs(cache, info, dispatcher);
  }
  int getNumManifolds() const override { return int(manifolds_.size()); }
  btPersistentManifold* getManifoldByIndexInternal(int i) override { return manifolds_[size_t(i)]; }
  btPersistentManifold** getInternalManifoldPointer() override { return manifolds_.data(); }
  btPoolAllocator* getInternalManifoldPool() override { return real_.getInternalManifoldPool(); }
  const btPoolAllocator* getInternalManifoldPool() const override {
    return static_cast<const btCollisionDispatcher&>(real_).getInternalManifoldPool();
  }
  void* allocateCollisionAlgorithm(int size) override { return real_.allocateCollisionAlgorithm(size); }
  void freeCollisionAlgorithm(void* p) override { real_.freeCollisionAlgorithm(p); }

 private:
  btCollisionDispatcher& real_;
  std::vector<btPersistentManifold*>& manifolds_;
};

// Only an awake dynamic body moves during a step; everything else has its
// bounds refreshed where it is made or teleported, so the step's refresh of
// every active object's bounds (triggers and kinematics included) is left to
// those. Kinematic bodies are all in the per-body list: their motion is saved
// from there rather than from a walk over every object.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btCollisionDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c,
                const bool& viewing, std::vector<btPersistentManifold*>& view)
      : btDiscreteDynamicsWorld(d, b, s, c), real_(d), viewing_(viewing), view_(*d, view) {
    if (m_ownsIslandManager) {
      m_islandManager->~btSimulationIslandManager();
      btAlignedFree(m_islandManager);
    }
    m_islandManager = &islands_;
    m_ownsIslandManager = false;
  }
  ~DynamicsWorld() override { m_islandManager = nullptr; }
  void AfterStep() {
    m_dispatcher1 = real_;
    islands_.Forget();
  }
  void performDiscreteCollisionDetection() override {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    if (viewing_) m_dispatcher1 = &view_;  // until the step is over
  }
  void updateAabbs() override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* b = m_nonStaticRigidBodies[i];
      if (b->isActive() && !b->isStaticOrKinematicObject()) updateSingleAabb(b);
    }
  }

 protected:
  void saveKinematicState(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* b = m_nonStaticRigidBodies[i];
      if (b->getActivationState() != ISLAND_SLEEPING && b->isKinematicObject()) b->saveKinematicState(timeStep);
    }
  }

 private:
  ContactIslands islands_;
  btCollisionDispatcher* real_;
  const bool& viewing_;
  ManifoldView view_;
};

Rigidbody* UsableBody(const GameObject& o) {
  Rigidbody* rb = o.GetComponent<Rigidbody>();
  return rb && rb->Enabled() ? rb : nullptr;
}

const GameObject* RigOf(const GameObject& o) {
  for (const GameObject* g = &o; g; g = g->Parent())
    if (UsableBody(*g)) return g;
  return &o;
}

bool SolidShape(const Collider& c) {
  return !c.IsTrigger && c.Kind() != ColliderKind::Mesh && c.Kind() != ColliderKind::Character;
}

// A solid collider below `rig` that its body's own solid collider encloses.
bool Enclosed(const GameObject& o, const GameObject* rig) {
  if (!rig || rig == &o) return false;
  const Rigidbody* rb = UsableBody(*rig);
  if (!rb || !rb->EnclosesContents || rb->IsKinematic() || !rig->ActiveInHierarchy()) return false;
  for (auto& comp : rig->Components())
    if (auto* c = dynamic_cast<const Collider*>(comp.get()); c && c->Enabled() && SolidShape(*c)) return true;
  return false;
}

}  // namespace

Scene::Scene()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<Solver>()),
      world_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get(),
                                             dispatcher_->Viewing, dispatcher_->View)) {
  solver_->Owner = this;
  dispatcher_->Owner = this;
  world_->setGravity(kGravity);
  world_->getPairCache()->setInternalGhostPairCallback(&pairLinks_);
  world_->getPairCache()->setOverlapFilterCallback(&pairFilter_);
  dispatcher_->setNearCallback(&Scene::NearCallback);
  // Static colliders sleep; only what moves needs its bounds refreshed each step.
  world_->setForceUpdateAllAabbs(false);
  GameObject::TrackMoves(true);
  // Pairs are found as proxies move; a bulk of new ones (a store loading) finds
  // its pairs at the next step in one pass instead (see BuildPending).
  broadphase_->m_deferedcollide = false;
  // A moving proxy's box reaches ahead by its own half size, so a walker leaves
  // it (and searches the tree for new pairs) every few steps, not every other one.
  broadphase_->m_prediction = 1;
}

Scene::~Scene() {
  tearingDown_ = true;
  for (auto& r : registry_) {
    Destroy(*r);
    if (r->Owner) r->Owner->SetRuntime(nullptr);
  }
  registry_.clear();
  world_->getPairCache()->setInternalGhostPairCallback(nullptr);
  GameObject::TrackMoves(false);
}

bool Scene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  auto* ra = static_cast<const ColliderRuntime*>(static_cast<btCollisionObject*>(a->m_clientObject)->getUserPointer());
  auto* rb = static_cast<const ColliderRuntime*>(static_cast<btCollisionObject*>(b->m_clientObject)->getUserPointer());
  if (!ra || !rb || !ra->Owner || !rb->Owner) return true;
  if (ra->Rig == rb->Rig) return false;
  const Collider& ca = *ra->Owner;
  const Collider& cb = *rb->Owner;
  return !(ca.ExcludeLayers & LayerBit(cb.Owner()->Layer & 31)) && !(cb.ExcludeLayers & LayerBit(ca.Owner()->Layer & 31));
}

void Scene::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // Two asleep (a box resting on the floor) Bullet skips too; said here first,
  // since most pairs of a full store are such.
  if (!a->isActive() && !b->isActive()) return;
  if (pair.m_algorithm) {
    // Only a dynamic body moves by itself; every other collider moves when it is
    // made or teleported, which stamps the pass on its object. Two that sat still
    // since the last pass touch exactly as they did then.
    auto still = [pass = uint32_t(static_cast<Dispatcher&>(dispatcher).Pass)](const btCollisionObject* o) {
      return o->isStaticOrKinematicObject() && int32_t(pass - uint32_t(o->getUserIndex2())) > 0;
    };
    if (still(a) && still(b)) return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

namespace {
ColliderRuntime* RuntimeOf(const btBroadphaseProxy* p) {
  return static_cast<ColliderRuntime*>(static_cast<const btCollisionObject*>(p->m_clientObject)->getUserPointer());
}
void Unlink(btBroadphaseProxy* from, const btBroadphaseProxy* to) {
  ColliderRuntime* r = RuntimeOf(from);
  if (!r) return;
  auto& v = r->Partners;
  if (auto it = std::find(v.begin(), v.end(), to); it != v.end()) {
    *it = v.back();
    v.pop_back();
  }
}
}  // namespace

btBroadphasePair* Scene::PairLinks::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  if (ColliderRuntime* r = RuntimeOf(a)) r->Partners.push_back(b);
  if (ColliderRuntime* r = RuntimeOf(b)) r->Partners.push_back(a);
  return nullptr;
}

void* Scene::PairLinks::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher*) {
  Unlink(a, b);
  Unlink(b, a);
  return nullptr;
}

void Scene::PairLinks::removeOverlappingPairsContainingProxy(btBroadphaseProxy* p, btDispatcher*) {
  ColliderRuntime* r = RuntimeOf(p);
  if (!r) return;
  for (btBroadphaseProxy* q : r->Partners) Unlink(q, p);
  r->Partners.clear();
}

void Scene::AddPairsOf(btCollisionObject& o, btOverlappingPairCache& cache) {
  auto* r = static_cast<ColliderRuntime*>(o.getUserPointer());
  btBroadphaseProxy* self = o.getBroadphaseHandle();
  if (!r || !self) return;
  for (btBroadphaseProxy* other : r->Partners)
    if (btBroadphasePair* p = cache.findPair(self, other)) stepPairs_.push_back(p);
}

bool Scene::CollectStepPairs(btOverlappingPairCache& cache) {
  auto& listed = world_->getNonStaticRigidBodies();
  // A load, a store settling, a pile: when the movers hold a good part of the
  // pairs, one walk over all of them is cheaper than finding each.
  const size_t pairs = size_t(cache.getNumOverlappingPairs());
  size_t theirs = stamped_.size();
  for (int i = 0; i < listed.size() && theirs * 4 <= pairs; ++i)
    if (auto* r = static_cast<const ColliderRuntime*>(listed[i]->getUserPointer())) theirs += r->Partners.size() + 1;
  for (const ColliderRuntime* r : stamped_) theirs += r->Owner ? r->Partners.size() : 0;
  if (broadphase_->m_deferedcollide || theirs * 4 > pairs) {
    stamped_.clear();
    return false;
  }
  stepPairs_.clear();
  for (int i = 0; i < listed.size(); ++i) AddPairsOf(*listed[i], cache);
  for (ColliderRuntime* r : stamped_)
    if (r->Owner && r->Object) AddPairsOf(*r->Object, cache);
  stamped_.clear();
  // In the pair array's order, as a walk over every pair would test them.
  std::sort(stepPairs_.begin(), stepPairs_.end());
  stepPairs_.erase(std::unique(stepPairs_.begin(), stepPairs_.end()), stepPairs_.end());
  return true;
}

void Scene::Dispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                                  btDispatcher* dispatcher) {
  Viewing = false;
  if (!Owner || !Owner->stepping_ || !Owner->CollectStepPairs(*cache)) {
    btCollisionDispatcher::dispatchAllCollisionPairs(cache, info, dispatcher);
    return;
  }
  for (btBroadphasePair* p : Owner->stepPairs_) (*getNearCallback())(*p, *this, info);
  // The manifolds of those pairs, in the dispatcher's order: islands (see
  // ManifoldView) and triggers go through them as they would through all.
  btManifoldArray& found = Owner->manifolds_;
  found.resizeNoInitialize(0);
  for (btBroadphasePair* p : Owner->stepPairs_)
    if (p->m_algorithm) p->m_algorithm->getAllContactManifolds(found);
  View.clear();
  for (int i = 0; i < found.size(); ++i) View.push_back(found[i]);
  std::sort(View.begin(), View.end(),
            [](const btPersistentManifold* a, const btPersistentManifold* b) { return a->m_index1a < b->m_index1a; });
  View.erase(std::unique(View.begin(), View.end()), View.end());
  Viewing = true;
}

void Scene::Dispatcher::releaseManifold(btPersistentManifold* m) {
  if (Viewing) View.erase(std::remove(View.begin(), View.end(), m), View.end());
  btCollisionDispatcher::releaseManifold(m);
}

btTransform Scene::PoseOf(const Collider& c) {
  Vector3 p, scale;
  Quaternion q;
  c.Owner()->WorldPose(p, q, scale);
  p = p + q * Vector3::Scale(c.Center, scale);
  if (c.Kind() == ColliderKind::Character) q = Quaternion::Identity();  // stays upright
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(p));
}

ColliderRuntime* Scene::FindSerial(uint64_t serial) const {
  auto it = std::lower_bound(registry_.begin(), registry_.end(), serial,
                             [](const std::unique_ptr<ColliderRuntime>& r, uint64_t s) { return r->Serial < s; });
  return it != registry_.end() && (*it)->Serial == serial && (*it)->Owner ? it->get() : nullptr;
}

void Scene::Add(Collider& c) {
  if (c.Runtime() || !c.Owner() || c.Owner()->IsTemplate()) return;
  auto r = std::make_unique<ColliderRuntime>();
  r->Owner = &c;
  r->Serial = nextSerial_++;
  c.SetRuntime(r.get());
  // Built at the next sync: made at the template's pose and moved at once, every
  // copy would first meet every other in the broadphase.
  r->Unbuilt = true;
  anyUnbuilt_ = true;
  unbuilt_.push_back(r.get());
  registry_.push_back(std::move(r));
  ++c.Owner()->PhysicsParts;
  BumpHierarchyVersion(c.Owner(), false);  // the tree's counts of parts below (PartsBelow) are stale
  if (const Rigidbody* rb = UsableBody(*c.Owner()); rb && rb->EnclosesContents && SolidShape(c))
    for (GameObject* ch : c.Owner()->Children()) MarkRebuildTree(*ch);
}

void Scene::BuildPending() {
  if (!anyUnbuilt_) return;
  anyUnbuilt_ = false;
  // From the list of those added, not a sweep of the registry: a restore asks
  // the world between boxes, and each sweep would cost the whole store.
  pending_.clear();
  for (ColliderRuntime* r : unbuilt_)
    if (r->Unbuilt) pending_.push_back(r);
  unbuilt_.clear();
  const size_t n = pending_.size();
  if (n < kBulk) {
    for (ColliderRuntime* r : pending_) Build(*r);
    return;
  }
  // A bulk (a store loading): its pairs are found at the step in one pass, and
  // it goes into the broadphase tree in bit-reversed order, so colliders laid
  // out row by row do not grow the tree into a deep chain, every insertion
  // slower than the last.
  // Those riding inside their box (most of a restored store) go into no tree:
  // they are settled first, in the order they were made, which is the order
  // their objects lie in memory.
  broadphase_->m_deferedcollide = true;
  size_t solid = 0;
  RigCache rigs;
  // A store's worth of colliders is far beyond the caches: each one's parts
  // are asked for a few seats ahead, so they are at hand when it comes up.
  for (size_t i = 0; i < n; ++i) {
    if (i + 16 < n) __builtin_prefetch(pending_[i + 16]);
    if (i + 8 < n) __builtin_prefetch(pending_[i + 8]->Owner);
    if (i + 4 < n) __builtin_prefetch(pending_[i + 4]->Owner->Owner());
    ColliderRuntime* r = pending_[i];
    r->Unbuilt = r->Rebuild = false;
    if (!Seat(*r, &rigs)) pending_[solid++] = r;
  }
  int bits = 0;
  while ((size_t(1) << bits) < solid) ++bits;
  for (size_t i = 0; i < (size_t(1) << bits); ++i) {
    size_t k = 0;
    for (int b = 0; b < bits; ++b) k |= ((i >> b) & 1) << (bits - 1 - b);
    if (k >= solid) continue;
    MakeObject(*pending_[k]);
    if (pending_[k]->Kind == BodyKind::Dynamic) pending_[k]->Rigid()->setDeactivationTime(kRestoredRest);
  }
}

void Scene::Build(ColliderRuntime& r) {
  r.Unbuilt = false;
  r.Rebuild = false;
  Create(r);
}

void Scene::Create(ColliderRuntime& r) {
  if (!Seat(r)) MakeObject(r);
}

bool Scene::Seat(ColliderRuntime& r, RigCache* rigs) {
  Collider& c = *r.Owner;
  GameObject& o = *c.Owner();
  r.SeenVersion = o.TransformVersion();
  r.SeenScale = o.LossyScale();
  r.SeenParent = o.Parent();
  bool enclosed = false;
  if (!rigs) {
    r.Rig = RigOf(o);
    enclosed = Enclosed(o, r.Rig);
  } else {
    // RigOf, stopping at the rig the last one seated found (the units of one
    // box): its body and what it encloses are known.
    const GameObject* rig = nullptr;
    bool known = false;
    for (const GameObject* g = &o; g && !rig; g = g->Parent()) {
      if (g != &o && g == rigs->Rig) known = true;
      if (known || UsableBody(*g)) rig = g;
    }
    r.Rig = rig ? rig : &o;
    if (known) {
      enclosed = rigs->Encloses;
    } else {
      enclosed = Enclosed(o, r.Rig);
      if (r.Rig != &o) *rigs = {r.Rig, enclosed};
    }
  }
  if (!SolidShape(c) || !enclosed) return false;
  r.Kind = BodyKind::Passenger;
  r.Dormant = true;
  return true;
}

void Scene::MakeObject(ColliderRuntime& r) {
  Collider& c = *r.Owner;
  GameObject& o = *c.Owner();
  r.Shape = MakeShape(c, r.SeenScale, r.Mesh);
  if (!r.Shape) return;
  const btTransform pose = PoseOf(c);

  Rigidbody* rb = UsableBody(o);
  Rigidbody* rigBody = r.Rig != &o ? UsableBody(*r.Rig) : rb;
  const bool solid = SolidShape(c);
  if (c.Kind() == ColliderKind::Character) r.Kind = BodyKind::Character;
  else if (c.IsTrigger) r.Kind = BodyKind::Trigger;
  else if (rb && solid && !rb->Driver()) r.Kind = rb->IsKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
  else if (rigBody) r.Kind = rigBody->IsKinematic() ? BodyKind::Kinematic : BodyKind::Passenger;
  else r.Kind = BodyKind::Static;

  if (rb && solid && !rb->Driver()) {
    const bool dynamic = !rb->IsKinematic();
    const float mass = dynamic ? std::max(rb->Mass, 1e-3f) : 0.f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) r.Shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, r.Shape.get(), inertia);
    info.m_startWorldTransform = pose;
    info.m_friction = 0.6f;
    info.m_linearDamping = std::clamp(rb->Drag, 0.f, 1.f);
    info.m_angularDamping = std::clamp(rb->AngularDrag, 0.f, 1.f);
    auto body = std::make_unique<btRigidBody>(info);
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (dynamic) {
      body->setGravity(rb->UseGravity ? kGravity : btVector3(0, 0, 0));
      body->setLinearVelocity(ToBt(rb->StoredVelocity));
      body->setAngularVelocity(ToBt(rb->StoredAngular));
      if (rb->FreezeRotation) body->setAngularFactor(0);
    } else {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setActivationState(DISABLE_DEACTIVATION);
    }
    body->setUserPointer(&r);
    Stamp(*body);
    world_->addRigidBody(body.get(), GroupOf(r.Kind), MaskOf(r.Kind));
    r.Body = rb;
    rb->SetDriver(&r);
    r.Object = std::move(body);
    if (dynamic) AddAwake(r);
    return;
  }

  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(r.Shape.get());
  obj->setWorldTransform(pose);
  obj->setFriction(0.6f);
  obj->setUserPointer(&r);
  Stamp(*obj);
  int flags = obj->getCollisionFlags();
  if (r.Kind == BodyKind::Static) {
    obj->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    obj->setActivationState(ISLAND_SLEEPING);
  } else {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (r.Kind != BodyKind::Kinematic) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    // Passengers get their bounds refreshed when they are moved, never by the step.
    obj->setActivationState(r.Kind == BodyKind::Passenger ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  }
  world_->addCollisionObject(obj.get(), GroupOf(r.Kind), MaskOf(r.Kind));
  r.Object = std::move(obj);
}

void Scene::Stamp(btCollisionObject& o) {
  const int pass = int(uint32_t(dispatcher_->Pass));
  if (o.getUserIndex2() == pass) return;
  o.setUserIndex2(pass);
  if (auto* r = static_cast<ColliderRuntime*>(o.getUserPointer())) stamped_.push_back(r);
}

void Scene::Destroy(ColliderRuntime& r) {
  // What rested on it falls now: a body asleep is woken only by what is around it.
  if (r.Object && !tearingDown_ && !unloading_ && (r.Kind == BodyKind::Static || r.Kind == BodyKind::Kinematic ||
                                    r.Kind == BodyKind::Dynamic))
    WakeAround(*r.Object);
  if (r.Kind == BodyKind::Dynamic) {
    DropAwake(r);
    if (!forced_.empty()) forced_.erase(std::remove(forced_.begin(), forced_.end(), &r), forced_.end());
  }
  r.Parked = false;
  if (r.Body) {
    if (btRigidBody* b = r.Rigid(); b && r.Kind == BodyKind::Dynamic) {
      r.Body->StoredVelocity = FromBt(b->getLinearVelocity());
      r.Body->StoredAngular = FromBt(b->getAngularVelocity());
    }
    r.Body->SetDriver(nullptr);
    r.Body = nullptr;
  }
  if (r.Object) world_->removeCollisionObject(r.Object.get());
  r.Dormant = false;
  r.Object.reset();
  r.Shape.reset();
  r.Mesh.reset();
}

void Scene::Remove(Collider& c) {
  ColliderRuntime* r = c.Runtime();
  if (!r) return;
  const uint64_t serial = r->Serial;
  // Every contact it still has ends now, once.
  std::vector<uint64_t> partners;
  for (const auto& p : current_)
    if (p.A == serial || p.B == serial) partners.push_back(p.A == serial ? p.B : p.A);
  current_.erase(std::remove_if(current_.begin(), current_.end(),
                                [&](const TriggerPair& p) { return p.A == serial || p.B == serial; }),
                 current_.end());
  for (auto& e : events_) {
    if (e.Done || (e.Pair.A != serial && e.Pair.B != serial)) continue;
    e.Done = true;
    if (e.Kind == ContactEvent::Exit) partners.push_back(e.Pair.A == serial ? e.Pair.B : e.Pair.A);
  }
  GameObject* owner = c.Owner();
  if (owner) {
    --owner->PhysicsParts;
    BumpHierarchyVersion(owner, false);
  }
  const bool drove = r->Body != nullptr;
  Destroy(*r);
  c.SetRuntime(nullptr);
  // Left in place without an owner and swept at the next sync: erasing one by one
  // is quadratic when a whole store of boxes goes at once.
  r->Owner = nullptr;
  r->Unbuilt = r->Rebuild = false;
  ++dead_;
  if (drove && owner && !owner->IsDestroying()) {
    // Another collider may drive the body; what it enclosed is open to the world now.
    if (const Rigidbody* rb = UsableBody(*owner); rb && rb->EnclosesContents) MarkRebuildTree(*owner);
    else MarkRebuild(*owner);
  }
  std::sort(partners.begin(), partners.end());
  for (uint64_t s : partners) {
    ColliderRuntime* p = FindSerial(s);
    if (!p) continue;
    Collider& other = *p->Owner;
    Deliver(ContactEvent::Exit, other, c);
    Deliver(ContactEvent::Exit, c, other);
  }
}

void Scene::RemoveObject(GameObject& obj) {
  for (auto& comp : obj.Components())
    if (auto* c = dynamic_cast<Collider*>(comp.get())) Remove(*c);
}

void Scene::MarkRebuild(GameObject& obj) {
  for (auto& comp : obj.Components())
    if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->Runtime()) MarkRebuild(*c);
}

void Scene::MarkRebuildTree(GameObject& obj) {
  MarkRebuild(obj);
  for (GameObject* ch : obj.Children()) MarkRebuildTree(*ch);
}

void Scene::MarkRebuild(Collider& c) {
  if (!c.Runtime()) return;
  c.Runtime()->Rebuild = true;
  anyRebuild_ = true;
}

void Scene::DetachBody(Rigidbody& rb) {
  if (ColliderRuntime* d = rb.Driver()) Destroy(*d);
}

void Scene::Teleport(ColliderRuntime& r) {
  GameObject& o = *r.Owner->Owner();
  r.SeenVersion = o.TransformVersion();
  if (r.Dormant) {
    // Riding inside its body: nothing to move until it leaves (taken to a shelf).
    if (o.Parent() != r.SeenParent) {
      Destroy(r);
      Create(r);
    }
    return;
  }
  Stamp(*r.Object);
  Vector3 scale = o.LossyScale();
  if (!(scale == r.SeenScale)) {
    Destroy(r);
    Create(r);
    return;
  }
  btCollisionObject* obj = r.Object.get();
  if (o.Parent() != r.SeenParent) {
    // Reparented: it may have joined or left a body, and its pairs follow that.
    r.SeenParent = o.Parent();
    if (RigOf(o) != r.Rig) {
      Destroy(r);
      Create(r);
      return;
    }
  }
  if (r.Kind == BodyKind::Static) {
    // Moved by code: from now on it is kinematic, so resting bodies wake and get pushed.
    world_->removeCollisionObject(obj);
    obj->setCollisionFlags((obj->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
    obj->forceActivationState(DISABLE_DEACTIVATION);
    r.Kind = BodyKind::Kinematic;
    world_->addCollisionObject(obj, GroupOf(r.Kind), MaskOf(r.Kind));
  }
  const btTransform pose = PoseOf(*r.Owner);
  obj->setWorldTransform(pose);
  if (r.Kind == BodyKind::Dynamic) {
    auto* b = static_cast<btRigidBody*>(obj);
    b->setInterpolationWorldTransform(pose);
    b->setLinearVelocity(btVector3(0, 0, 0));  // put somewhere by code: it starts there at rest
    b->setAngularVelocity(btVector3(0, 0, 0));
    Wake(r);
  }
  world_->updateSingleAabb(obj);
}

void Scene::Sync() {
  if (dead_) {
    stamped_.erase(std::remove_if(stamped_.begin(), stamped_.end(), [](const ColliderRuntime* r) { return !r->Owner; }),
                   stamped_.end());
    unbuilt_.erase(std::remove_if(unbuilt_.begin(), unbuilt_.end(), [](const ColliderRuntime* r) { return !r->Owner; }),
                   unbuilt_.end());
    registry_.erase(std::remove_if(registry_.begin(), registry_.end(),
                                   [](const std::unique_ptr<ColliderRuntime>& r) { return !r->Owner; }),
                    registry_.end());
    dead_ = 0;
  }
  bool rebuilt = anyUnbuilt_ || anyRebuild_;
  BuildPending();
  if (anyRebuild_) {
    anyRebuild_ = false;
    for (size_t i = 0; i < registry_.size(); ++i) {
      ColliderRuntime& r = *registry_[i];
      if (!r.Rebuild) continue;
      r.Rebuild = false;
      Destroy(r);
      Create(r);
    }
  }
  // Nothing moved anywhere since the last pass: every collider is where it was.
  if (GameObject::TransformClock() == syncedClock_ && !rebuilt) return;
  // Only the colliders at or below what moved can have moved, taken in
  // registration order as a sweep of every collider would.
  GameObject::TakeMoved(moved_);
  touched_.clear();
  if (moved_.size() > registry_.size() / 4) {
    // Most of the scene moved (a load, a store settling): one sweep is cheaper.
    for (auto& r : registry_) touched_.push_back(r.get());
    if (nav_) nav_->AllObstaclesMoved();
  } else {
    ++walk_;
    for (GameObject* o : moved_)
      if (o) CollectTouched(*o, TreeVersion(*o));
    std::sort(touched_.begin(), touched_.end(),
              [](const ColliderRuntime* a, const ColliderRuntime* b) { return a->Serial < b->Serial; });
    touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
  }
  for (ColliderRuntime* r : touched_)
    if (r->Owner && (r->Object || r->Dormant) && r->Owner->Owner()->TransformVersion() != r->SeenVersion) Teleport(*r);
  syncedClock_ = GameObject::TransformClock();
}

void Scene::CollectTouched(GameObject& o, uint64_t tree) {
  // Colliders of templates and inactive objects are out of the world; a tree
  // already walked in this pass (a rig whose every bone moved) is walked once,
  // and a branch with no collider at all (limbs, clothes) not at all.
  if (o.PhysicsWalk == walk_ || o.IsTemplate() || !o.ActiveInHierarchy()) return;
  o.PhysicsWalk = walk_;
  if (PartsBelow(o, tree) == 0) return;
  if (o.PhysicsParts > 0)
    for (auto& comp : o.Components()) {
      if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->Runtime()) touched_.push_back(c->Runtime());
      else if (auto* n = dynamic_cast<NavMeshObstacle*>(comp.get()); n && n->Runtime()) n->Runtime()->Moved = true;
    }
  for (GameObject* ch : o.Children()) CollectTouched(*ch, tree);
}

// Kept per object for the version of its tree: any change there (an object
// made, moved between parents, shown, hidden or destroyed, a collider or an
// obstacle made or dropped) gives the tree a new version, and the counts are taken again.
int Scene::PartsBelow(GameObject& o, uint64_t tree) {
  if (o.PhysicsBelowKey == tree) return o.PhysicsBelow;
  int n = o.PhysicsParts;
  for (GameObject* ch : o.Children()) n += PartsBelow(*ch, tree);
  o.PhysicsBelowKey = tree;
  o.PhysicsBelow = n;
  return n;
}

void Scene::SyncForQuery() {
  uint64_t frame = Runtime::Exists() ? Runtime::Current().GetClock().Frame : 0;
  if (frame == syncedFrame_) {
    BuildPending();  // what was added since still answers this frame's queries
    return;
  }
  syncedFrame_ = frame;
  Sync();
}

void Scene::WriteBack(ColliderRuntime& r) {
  btRigidBody* b = r.Rigid();
  if (!b->isActive()) return;
  const btTransform& t = b->getWorldTransform();
  const btQuaternion bq = t.getRotation();
  const Quaternion q(float(bq.x()), float(bq.y()), float(bq.z()), float(bq.w()));
  GameObject& o = *r.Owner->Owner();
  o.SetPosition(FromBt(t.getOrigin()) - q * Vector3::Scale(r.Owner->Center, r.SeenScale));
  o.SetRotation(q);
  r.SeenVersion = o.TransformVersion();
}

void Scene::Step(float dt) {
  Sync();
  // A force reaches a parked body too; it stays asleep when the force is nil.
  for (ColliderRuntime* r : forced_) Unpark(*r);
  forced_.clear();
  SortAwake();
  for (size_t i = 0; i < awake_.size(); ++i) {
    ColliderRuntime* r = awake_[i];
    btRigidBody* b = r->Rigid();
    Rigidbody& rb = *r->Body;
    if (!b->isActive() && rb.PendingForce == Vector3::Zero()) continue;  // asleep, and nothing wakes it
    b->setGravity(rb.UseGravity ? kGravity : btVector3(0, 0, 0));
    b->setDamping(std::clamp(rb.Drag, 0.f, 1.f), std::clamp(rb.AngularDrag, 0.f, 1.f));
    if (!(rb.PendingForce == Vector3::Zero())) {
      b->activate(true);
      b->applyCentralForce(ToBt(rb.PendingForce));
      rb.PendingForce = Vector3::Zero();
    }
  }
  stepping_ = true;
  world_->stepSimulation(dt, 0, dt);
  stepping_ = false;
  static_cast<DynamicsWorld&>(*world_).AfterStep();
  // The step's pass has paired every proxy: from here pairs follow the moves
  // again (one pass a step over every moving proxy costs more than it saves).
  broadphase_->m_deferedcollide = false;
  ++dispatcher_->Pass;
  SortAwake();  // bodies an island woke are at the end
  for (ColliderRuntime* r : awake_) WriteBack(*r);
  ParkSleepers();
  Sync();  // colliders that ride on the bodies just moved
  if (Runtime::Exists()) syncedFrame_ = Runtime::Current().GetClock().Frame;
  CollectTriggerPairs();
  dispatcher_->Viewing = false;
  DeliverTriggers();
}

// ---- bodies asleep leave the dynamics world's per-body lists (motion
// prediction, gravity, integration, deactivation walk every body listed,
// asleep or not) and come back the moment anything wakes them.

// Sorted when next needed: a store loading makes its bodies out of order (see
// BuildPending), and putting each in its place would move the rest every time.
void Scene::AddAwake(ColliderRuntime& r) {
  awakeSorted_ = awakeSorted_ && (awake_.empty() || awake_.back()->Serial < r.Serial);
  awake_.push_back(&r);
}

void Scene::SortAwake() {
  if (awakeSorted_) return;
  awakeSorted_ = true;
  std::sort(awake_.begin(), awake_.end(),
            [](const ColliderRuntime* a, const ColliderRuntime* b) { return a->Serial < b->Serial; });
  awake_.erase(std::unique(awake_.begin(), awake_.end()), awake_.end());
}

void Scene::DropAwake(ColliderRuntime& r) {
  SortAwake();
  auto it = std::lower_bound(awake_.begin(), awake_.end(), r.Serial,
                             [](const ColliderRuntime* a, uint64_t s) { return a->Serial < s; });
  if (it != awake_.end() && *it == &r) awake_.erase(it);
}

void Scene::Unpark(ColliderRuntime& r) {
  if (!r.Parked) return;
  r.Parked = false;
  world_->getNonStaticRigidBodies().push_back(r.Rigid());
  AddAwake(r);
}

void Scene::Unloading() {
  unloading_ = true;
  // Removing a body searches every pair for its own; with the whole scene
  // going, the pairs go first, each found by its hash.
  btOverlappingPairCache* cache = world_->getPairCache();
  btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
  while (pairs.size() > 0) {
    btBroadphasePair& p = pairs[pairs.size() - 1];
    cache->removeOverlappingPair(p.m_pProxy0, p.m_pProxy1, dispatcher_.get());
  }
}

void Scene::Wake(ColliderRuntime& r) {
  btRigidBody* b = r.Rigid();
  if (!b || r.Kind != BodyKind::Dynamic) return;
  Unpark(r);
  b->activate(true);
}

void Scene::NoteForce(ColliderRuntime& r) {
  if (r.Parked) forced_.push_back(&r);
}

void Scene::ParkSleepers() {
  auto& listed = world_->getNonStaticRigidBodies();
  int kept = 0;
  bool any = false;
  for (int i = 0; i < listed.size(); ++i) {
    btRigidBody* b = listed[i];
    auto* r = static_cast<ColliderRuntime*>(b->getUserPointer());
    if (r && r->Kind == BodyKind::Dynamic && b->getActivationState() == ISLAND_SLEEPING) {
      r->Parked = any = true;
      Stamp(*b);  // its pairs are tested once more where it came to rest
      continue;
    }
    listed[kept++] = b;
  }
  if (!any) return;
  listed.resize(kept);
  awake_.erase(std::remove_if(awake_.begin(), awake_.end(), [](const ColliderRuntime* r) { return r->Parked; }),
               awake_.end());
}

btScalar Scene::Solver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                   int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                   const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                   btDispatcher* dispatcher) {
  for (int i = 0; i < numBodies; ++i)
    if (auto* r = static_cast<ColliderRuntime*>(bodies[i]->getUserPointer()); r && r->Parked) Owner->Unpark(*r);
  // A manifold without points has nothing to solve, yet the solver takes in both
  // its bodies. Islands join only bodies that touch, so one of them may be
  // another island's, solved there too: its gravity would count twice in the
  // step (a column of boxes beside another sinks into the floor and sways).
  int kept = 0;
  for (int i = 0; i < numManifolds; ++i)
    if (manifolds[i]->getNumContacts() > 0) std::swap(manifolds[kept++], manifolds[i]);
  return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, kept, constraints,
                                                         numConstraints, info, debugDrawer, dispatcher);
}

void Scene::WakeAround(const btCollisionObject& o) {
  struct Near final : btBroadphaseAabbCallback {
    Scene* Self;
    const btCollisionObject* Gone;
    bool process(const btBroadphaseProxy* proxy) override {
      auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
      auto* r = other && other != Gone ? static_cast<ColliderRuntime*>(other->getUserPointer()) : nullptr;
      if (r && r->Kind == BodyKind::Dynamic && !other->isActive()) Self->Wake(*r);
      return true;
    }
  } nearby;
  nearby.Self = this;
  nearby.Gone = &o;
  if (!o.getBroadphaseHandle()) return;
  const btVector3 reach(0.02f, 0.02f, 0.02f);
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  broadphase_->aabbTest(lo - reach, hi + reach, nearby);
}

bool Scene::TriggerTouch(btPersistentManifold& m, TriggerPair& out) const {
  // A trigger never sleeps: two sides asleep (a box resting on the floor) are no trigger's.
  if (!m.getBody0()->isActive() && !m.getBody1()->isActive()) return false;
  auto* a = static_cast<ColliderRuntime*>(m.getBody0()->getUserPointer());
  auto* b = static_cast<ColliderRuntime*>(m.getBody1()->getUserPointer());
  if (!a || !b || (a->Kind != BodyKind::Trigger && b->Kind != BodyKind::Trigger)) return false;
  if (a->Owner->Owner() == b->Owner->Owner()) return false;
  bool touching = false;
  for (int j = 0; j < m.getNumContacts() && !touching; ++j) touching = m.getContactPoint(j).getDistance() <= 0;
  out = {std::min(a->Serial, b->Serial), std::max(a->Serial, b->Serial)};
  return touching;
}

// A contact of the last step, looked up in its pair: pairs the step did not
// test are as they were, so this is what a walk over every manifold would see.
bool Scene::StillTouching(const TriggerPair& p) {
  ColliderRuntime* a = FindSerial(p.A);
  ColliderRuntime* b = FindSerial(p.B);
  if (!a || !b || !a->Object || !b->Object || !a->Object->getBroadphaseHandle() || !b->Object->getBroadphaseHandle())
    return false;
  btBroadphasePair* pair =
      world_->getPairCache()->findPair(a->Object->getBroadphaseHandle(), b->Object->getBroadphaseHandle());
  if (!pair || !pair->m_algorithm) return false;
  manifolds_.resizeNoInitialize(0);
  pair->m_algorithm->getAllContactManifolds(manifolds_);
  TriggerPair seen{};
  for (int i = 0; i < manifolds_.size(); ++i)
    if (TriggerTouch(*manifolds_[i], seen) && seen == p) return true;
  return false;
}

void Scene::CollectTriggerPairs() {
  next_.clear();
  TriggerPair p{};
  if (dispatcher_->Viewing) {
    // Only the step's pairs were tested: the rest of the contacts stand.
    for (const TriggerPair& c : current_)
      if (StillTouching(c)) next_.push_back(c);
    for (btPersistentManifold* m : dispatcher_->View)
      if (TriggerTouch(*m, p)) next_.push_back(p);
  } else {
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i)
      if (TriggerTouch(*dispatcher_->getManifoldByIndexInternal(i), p)) next_.push_back(p);
  }
  std::sort(next_.begin(), next_.end());
  next_.erase(std::unique(next_.begin(), next_.end()), next_.end());

  // Exits first, so a callback reacting to an enter never sees a stale pair.
  events_.clear();
  for (const auto& p : current_)
    if (!std::binary_search(next_.begin(), next_.end(), p)) events_.push_back({ContactEvent::Exit, p});
  for (const auto& p : next_)
    if (!std::binary_search(current_.begin(), current_.end(), p)) events_.push_back({ContactEvent::Enter, p});
  for (const auto& p : next_)
    if (std::binary_search(current_.begin(), current_.end(), p)) events_.push_back({ContactEvent::Stay, p});
  current_.swap(next_);
}

void Scene::DeliverTriggers() {
  for (size_t i = 0; i < events_.size(); ++i) {
    if (events_[i].Done) continue;
    events_[i].Done = true;
    const PendingEvent e = events_[i];
    ColliderRuntime* a = FindSerial(e.Pair.A);
    ColliderRuntime* b = FindSerial(e.Pair.B);
    if (!a || !b) continue;
    Collider* ca = a->Owner;
    Collider* cb = b->Owner;
    Deliver(e.Kind, *ca, *cb);
    if (FindSerial(e.Pair.A) == a && FindSerial(e.Pair.B) == b) Deliver(e.Kind, *cb, *ca);
  }
  events_.clear();
}

void Scene::Deliver(ContactEvent e, Collider& self, Collider& other) {
  GameObject* o = self.Owner();
  if (!o) return;
  auto& comps = o->Components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c->IsDestroying()) continue;
    try {
      if (e == ContactEvent::Enter) c->OnTriggerEnter(other);
      else if (e == ContactEvent::Stay) c->OnTriggerStay(other);
      else c->OnTriggerExit(other);
    } catch (const std::exception& ex) {
      Log::Error(c->TypeName() + ".OnTrigger stopped: " + ex.what());
    }
  }
}

}  // namespace Engine::PhysicsDetail
