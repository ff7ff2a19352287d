/*
 * Owns the Bullet scene and the navigation scene and passes the runtime's events on to them: load,
 * unload, fixed step, frame update and object destruction. On load both scenes are told first,
 * then the navigation mesh is built from the colliders in the physics registry. The latest world
 * constructed is kept in a global, through which the NavMesh functions and the rest of the engine
 * reach it.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/NavMeshArea.h"
#include "platform/physics/NavMeshObstacle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletScene.h"
#include "platform/physics/detail/NavScene.h"

namespace Engine {
namespace {
PhysicsWorld* g_world = nullptr;

// Colliders on things that move are not ground: bodies, agents, obstacles, the player.
bool ShapesTheMesh(const Collider& c, LayerMask ignore) {
  if (c.IsTrigger || c.Kind() == ColliderKind::Character) return false;
  const GameObject* o = c.Owner();
  if (LayerBit(o->Layer) & ignore) return false;
  // The walk goes up to the root, so a collider on a child of a moving object is left out as well.
  for (const GameObject* g = o; g; g = g->Parent())
    if (g->GetComponent<Rigidbody>() || g->GetComponent<NavMeshAgent>() || g->GetComponent<NavMeshObstacle>() ||
        g->GetComponent<CharacterController>())
      return false;
  return true;
}

// Adds the triangle facing away from `inside`.
void AddFacing(NavDetail::NavGeometry& geo, Vector3 a, Vector3 b, Vector3 c, Vector3 inside) {
  // The cross product gives the side the winding faces. For a = (0, 1, 0), b = (1, 1, 0), c = (0,
  // 1, 1) and `inside` at the origin, n is (0, -1, 0) and the dot is -1, so b and c swap and the
  // triangle faces up.
  Vector3 n = Vector3::Cross(b - a, c - a);
  if (Vector3::Dot(n, (a + b + c) / 3.f - inside) < 0) std::swap(b, c);
  geo.AddTriangle(a, b, c);
}

void AddBox(NavDetail::NavGeometry& geo, const GameObject& o, Vector3 center, Vector3 half) {
  // The bits of a corner's index choose its signs, bit 0 for x, 1 for y, 2 for z: corner 5 is (+x,
  // -y, +z). The face table relies on this numbering.
  Vector3 p[8];
  for (int i = 0; i < 8; ++i)
    p[i] = o.TransformPoint(center + Vector3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                             i & 4 ? half.z : -half.z));
  const Vector3 mid = o.TransformPoint(center);
  // Each row goes round the rim of one face, so corners 0-1-2 and 0-2-3 of the row cover it
  // without overlap. Rows need no consistent winding, since AddFacing sets it.
  static const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (auto& f : faces) {
    AddFacing(geo, p[f[0]], p[f[1]], p[f[2]], mid);
    AddFacing(geo, p[f[0]], p[f[2]], p[f[3]], mid);
  }
}

void AddCollider(NavDetail::NavGeometry& geo, const Collider& c) {
  const GameObject& o = *c.Owner();
  // Boxes go through the object's transform, so a tilted one keeps its slope as a ramp.
  if (c.Kind() == ColliderKind::Box) return AddBox(geo, o, c.Center, c.LocalHalfExtents());
  if (c.Kind() != ColliderKind::Mesh) {
    // Round shapes stand in as their box in world space.
    Aabb b = c.Bounds();
    // These corners are already in world space and must not go through TransformPoint again.
    Vector3 p[8];
    for (int i = 0; i < 8; ++i)
      p[i] = b.Center + Vector3(i & 1 ? b.Extents.x : -b.Extents.x, i & 2 ? b.Extents.y : -b.Extents.y,
                                i & 4 ? b.Extents.z : -b.Extents.z);
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (auto& f : faces) {
      AddFacing(geo, p[f[0]], p[f[1]], p[f[2]], b.Center);
      AddFacing(geo, p[f[0]], p[f[2]], p[f[3]], b.Center);
    }
    return;
  }
  // Mesh triangles count from both sides: whichever way they were wound, floors face up.
  auto& m = static_cast<const MeshCollider&>(c);
  const int nv = int(m.Vertices.size());
  for (size_t i = 0; i + 2 < m.Triangles.size(); i += 3) {
    int a = m.Triangles[i], b = m.Triangles[i + 1], d = m.Triangles[i + 2];
    // A triangle with an index out of range is skipped, as MakeShape does for the physics shape,
    // so both are made from the same triangles.
    if (a < 0 || b < 0 || d < 0 || a >= nv || b >= nv || d >= nv) continue;
    Vector3 pa = o.TransformPoint(m.Vertices[size_t(a)] + c.Center), pb = o.TransformPoint(m.Vertices[size_t(b)] + c.Center),
            pd = o.TransformPoint(m.Vertices[size_t(d)] + c.Center);
    // With `inside` one unit below the centroid, AddFacing's dot is just n.y: a downward triangle
    // is flipped, and a vertical one stays as wound.
    AddFacing(geo, pa, pb, pd, (pa + pb + pd) / 3.f - Vector3::Up());
  }
}
}  // namespace

PhysicsWorld::PhysicsWorld(NavMeshSettings nav)
    : navSettings_(nav),
      scene_(std::make_unique<PhysicsDetail::Scene>()),
      nav_(std::make_unique<NavDetail::NavScene>()) {
  // Lets the scene's sync tell navigation when obstacles may have moved.
  scene_->WatchObstacles(nav_.get());
  g_world = this;
}

PhysicsWorld::~PhysicsWorld() {
  // The scene drops its pointer to navigation before navigation is freed.
  scene_->WatchObstacles(nullptr);
  nav_.reset();
  scene_.reset();
  // A world constructed after this one has taken over the global and must stay installed.
  if (g_world == this) g_world = nullptr;
}

PhysicsWorld* PhysicsWorld::Get() { return g_world; }

void PhysicsWorld::OnSceneLoaded() {
  scene_->Loaded();
  nav_->Loaded();
  BuildNavMesh();
}

void PhysicsWorld::OnSceneUnloading() {
  // Drops all collider pairs at once and keeps the removals that follow from waking neighbouring
  // bodies.
  scene_->Unloading();
  nav_->Unloading();
}

// Trigger callbacks run inside this call, once the bodies' new poses are written back to their
// objects.
void PhysicsWorld::FixedStep() { scene_->Step(Time::FixedDeltaTime()); }

void PhysicsWorld::AfterUpdate() {
  // What moved this frame is walked now, so navigation sees which obstacles it reached.
  scene_->Sync();
  nav_->Update(Time::DeltaTime());
}

void PhysicsWorld::OnObjectDestroyed(GameObject& obj) {
  // Objects with no counted physics part skip the search through their components; navigation is
  // told of every object.
  if (obj.PhysicsParts > 0) scene_->RemoveObject(obj);
  nav_->RemoveObject(obj);
}

void PhysicsWorld::SyncTransforms() { scene_->Sync(); }

void PhysicsWorld::BuildNavMesh() {
  NavDetail::NavGeometry geo;
  // Colliders are registered as soon as they are added, so those still waiting for their Bullet
  // object count too. Entries without an Owner are removed ones not yet swept.
  for (auto& r : scene_->Registry())
    if (r->Owner && ShapesTheMesh(*r->Owner, navSettings_.IgnoreLayers)) AddCollider(geo, *r->Owner);
  // A copy, so one scene's area does not linger in the settings for the next build.
  NavMeshSettings s = navSettings_;
  if (auto* area = FindObjectOfType<NavMeshArea>()) {
    // Only the area's position counts, not its rotation or scale. At (5, 0, 0) with the default
    // Center and Size, x runs from 0 to 10.
    const Vector3 c = area->Owner()->Position() + area->Center, half = area->Size * 0.5f;
    s.HasBounds = true;
    s.BoundsMin = c - half;
    s.BoundsMax = c + half;
  }
  nav_->Build(s, geo);
}

bool PhysicsWorld::NavMeshReady() const { return nav_->Ready(); }

PhysicsWorld::ContactLoad PhysicsWorld::Contacts() const {
  btDiscreteDynamicsWorld& world = scene_->World();
  return {size_t(world.getPairCache()->getNumOverlappingPairs()), size_t(world.getDispatcher()->getNumManifolds())};
}

namespace NavMesh {
int AgentCapacity() { return NavDetail::kMaxAgents; }

bool SamplePosition(Vector3 position, Vector3& hit, float maxDistance) {
  PhysicsWorld* w = PhysicsWorld::Get();
  if (!w || !(maxDistance > 0)) return false;
  Vector3 at;
  if (!w->Nav().Nearest(position, {maxDistance, maxDistance, maxDistance}, at)) return false;
  // Checks the straight distance: with a limit of 1, a point offset by (0.9, 0.9, 0) is about 1.27
  // away and is refused. `hit` is written only on success.
  if (Vector3::Distance(at, position) > maxDistance) return false;
  hit = at;
  return true;
}

bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) {
  PhysicsWorld* w = PhysicsWorld::Get();
  // Cleared before the checks, so a call without a world or a mesh leaves no old path behind.
  corners.clear();
  return w && w->NavMeshReady() && w->Nav().Path(from, to, corners);
}
}  // namespace NavMesh

}  // namespace Engine
