#pragma once
// The Bullet side of the physics world. Only platform/physics sources include this.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Engine::NavDetail {
class NavScene;
}

namespace Engine::PhysicsDetail {

// Broadphase groups; masks are chosen so only pairs that matter are ever tested.
enum Group : int {
  GroupDynamic = 1,
  GroupStatic = 2,
  GroupKinematic = 4,
  GroupTrigger = 16,
  GroupCharacter = 32,
  GroupAll = -1,
};

// Passenger: a solid collider riding on a dynamic body (items in a box); it
// serves queries and triggers only, so it never shoves the body or its neighbours.
enum class BodyKind { Static, Kinematic, Dynamic, Trigger, Character, Passenger };

struct ColliderRuntime {
  Collider* Owner = nullptr;
  uint64_t Serial = 0;  // registration order: every sweep runs in it, so runs repeat
  BodyKind Kind = BodyKind::Static;
  std::unique_ptr<btTriangleMesh> Mesh;
  std::unique_ptr<btCollisionShape> Shape;
  std::unique_ptr<btCollisionObject> Object;  // a btRigidBody when Body is set
  Rigidbody* Body = nullptr;                  // the body this collider drives
  uint64_t SeenVersion = 0;
  Vector3 SeenScale;
  // The object whose body this collider belongs to: the nearest Rigidbody at or
  // above it, else its own object. Colliders of one rig never touch each other.
  const GameObject* Rig = nullptr;
  const GameObject* SeenParent = nullptr;
  bool Rebuild = false;
  // Registered but without physics objects yet: they are made at the next sync,
  // at the pose the object has by then (a spawned copy is usually placed right after).
  bool Unbuilt = false;
  // Enclosed by its body's collider: registered, without physics objects.
  bool Dormant = false;
  // A dynamic body asleep, taken out of the dynamics world's per-body lists (it
  // stays in the collision world: rays, contacts and islands still see it).
  bool Parked = false;
  // The other side of each broadphase pair it is in: a step tests the pairs of
  // what moved from these, not every pair of the scene.
  std::vector<btBroadphaseProxy*> Partners;
  btRigidBody* Rigid() const { return Body ? static_cast<btRigidBody*>(Object.get()) : nullptr; }
};

struct TriggerPair {
  uint64_t A, B;  // serials, A < B
  bool operator<(const TriggerPair& o) const { return A != o.A ? A < o.A : B < o.B; }
  bool operator==(const TriggerPair& o) const { return A == o.A && B == o.B; }
};

enum class ContactEvent { Enter, Stay, Exit };

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  void Add(Collider& c);
  void Remove(Collider& c);
  // Recreates the object's colliders at the next sync (a body was added, removed or changed).
  void MarkRebuild(GameObject& obj);
  void MarkRebuild(Collider& c);
  // Every collider at or below `obj` (a body there changes what they belong to).
  void MarkRebuildTree(GameObject& obj);
  // Drops the physics objects of the collider driving `rb` (rebuilt at the next sync).
  void DetachBody(Rigidbody& rb);
  // Wakes a dynamic body (a velocity set, a push): back in the step's lists at once.
  void Wake(ColliderRuntime& r);
  // A force for the coming step on a body that may be asleep.
  void NoteForce(ColliderRuntime& r);

  void Sync();
  // Makes the physics objects of colliders registered since the last sync.
  void BuildPending();
  // Sync once per frame for queries made outside the physics step.
  void SyncForQuery();
  void Step(float dt);
  void RemoveObject(GameObject& obj);
  // The scene's objects are all about to go: nothing needs waking, and the
  // pairs are dropped at once rather than searched for at every removal.
  void Unloading();
  void Loaded() { unloading_ = false; }

  // Told which obstacles the moves it follows reach, so navigation looks only at those.
  void WatchObstacles(NavDetail::NavScene* nav) { nav_ = nav; }

  btDiscreteDynamicsWorld& World() { return *world_; }
  const std::vector<std::unique_ptr<ColliderRuntime>>& Registry() const { return registry_; }
  ColliderRuntime* FindSerial(uint64_t serial) const;

  static btTransform PoseOf(const Collider& c);
  static btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
  static Vector3 FromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }

 private:
  void Create(ColliderRuntime& r);
  // Create in two halves: where it sits (and whether its body encloses it, all
  // it needs then), and its physics objects.
  // In a bulk nothing changes between seats: a rig found stays what it was.
  struct RigCache {
    const GameObject* Rig = nullptr;
    bool Encloses = false;
  };
  bool Seat(ColliderRuntime& r, RigCache* rigs = nullptr);
  void MakeObject(ColliderRuntime& r);
  void Build(ColliderRuntime& r);
  // Marks the object moved for the coming contact pass (its user index 2): its
  // pairs are tested then, and afterwards only when the other side moves.
  void Stamp(btCollisionObject& o);
  void Destroy(ColliderRuntime& r);
  void Teleport(ColliderRuntime& r);
  struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  };
  PairFilter pairFilter_;
  // Every body an island brings to the solver is awake in this step: a parked
  // one woken by a neighbour goes back into the lists before it is integrated.
  struct Solver final : btSequentialImpulseConstraintSolver {
    Scene* Owner = nullptr;
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;
  };
  // Counts the contact passes, so a pair of colliders that stayed put since the
  // last one keeps its contacts untested. A step that moves little tests only
  // the pairs of what moves, and its islands and triggers see only the contact
  // manifolds of those pairs (every other manifold is as it was, between two
  // bodies asleep or still).
  struct Dispatcher final : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    Scene* Owner = nullptr;
    uint64_t Pass = 1;  // the pass the next step runs
    bool Viewing = false;  // the step's manifolds stand in for all of them
    std::vector<btPersistentManifold*> View;
    void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;
    void releaseManifold(btPersistentManifold* m) override;
  };
  // Keeps ColliderRuntime::Partners in step with the broadphase's pairs.
  struct PairLinks final : btOverlappingPairCallback {
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher*) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* p, btDispatcher*) override;
  };
  PairLinks pairLinks_;
  // The pairs of the bodies listed (awake or kinematic) and of what was made
  // or teleported since the last pass; false when that is most of the scene.
  bool CollectStepPairs(btOverlappingPairCache& cache);
  void AddPairsOf(btCollisionObject& o, btOverlappingPairCache& cache);
  bool TriggerTouch(btPersistentManifold& m, TriggerPair& out) const;
  bool StillTouching(const TriggerPair& p);
  std::vector<ColliderRuntime*> stamped_;  // made or teleported since the last pass
  bool stepping_ = false;                  // in Step: a world stepped bare tests every pair
  std::vector<btBroadphasePair*> stepPairs_;
  btManifoldArray manifolds_;
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  void WriteBack(ColliderRuntime& r);
  void CollectTouched(GameObject& o, uint64_t tree);  // `tree`: TreeVersion of o's tree
  static int PartsBelow(GameObject& o, uint64_t tree);
  void CollectTriggerPairs();
  void DeliverTriggers();
  void Deliver(ContactEvent e, Collider& self, Collider& other);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<Dispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<Solver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<std::unique_ptr<ColliderRuntime>> registry_;  // sorted by serial
  uint64_t nextSerial_ = 1;
  bool anyRebuild_ = false;
  bool anyUnbuilt_ = false;
  uint64_t syncedClock_ = 0;
  size_t dead_ = 0;  // removed entries still in registry_  // the transform clock at the end of the last full pass
  uint64_t syncedFrame_ = ~uint64_t(0);

  void Unpark(ColliderRuntime& r);
  void ParkSleepers();
  void WakeAround(const btCollisionObject& o);
  void AddAwake(ColliderRuntime& r);
  void DropAwake(ColliderRuntime& r);
  void SortAwake();
  std::vector<ColliderRuntime*> awake_;   // dynamic bodies not parked, by serial once sorted
  bool awakeSorted_ = true;
  std::vector<ColliderRuntime*> forced_;  // bodies given a force since the last step
  bool tearingDown_ = false;
  bool unloading_ = false;
  std::vector<ColliderRuntime*> unbuilt_;  // registered since the last build, in serial order
  std::vector<ColliderRuntime*> pending_;  // made at the next sync
  std::vector<GameObject*> moved_;          // objects moved since the last pass
  std::vector<ColliderRuntime*> touched_;  // the colliders at or below them
  NavDetail::NavScene* nav_ = nullptr;
  uint64_t walk_ = 0;                      // counts those walks (GameObject::PhysicsWalk)
  std::vector<TriggerPair> current_, next_;
  struct PendingEvent {
    ContactEvent Kind;
    TriggerPair Pair;
    bool Done = false;
  };
  std::vector<PendingEvent> events_;
};

}  // namespace Engine::PhysicsDetail
