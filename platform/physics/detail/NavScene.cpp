#include "platform/physics/detail/NavScene.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Colliders.h"

namespace Engine::NavDetail {
namespace {
// Both are half extents around the point searched, so 2 means up to 2 units to either side.
const float kAgentReach[3] = {2.f, 4.f, 2.f};       // how far an agent may be from the mesh
const float kTargetReach[3] = {20.f, 50.f, 20.f};  // how far a destination may be

// Each carve rebuilds the tiles it touches; a few a frame keep placing furniture cheap.
constexpr int kTilesPerFrame = 8;

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// One flag covers all reasons, so an agent reports just its first problem until Warp clears it.
void WarnOnce(AgentRuntime& a, const std::string& what) {
  if (a.Warned) return;
  a.Warned = true;
  Log::Warning("NavMeshAgent on '" + a.Owner->Owner()->Name + "': " + what);
}
}  // namespace

// Detour reports success with a zero reference when the box holds no polygon, hence the extra
// test. On failure out and refOut are left untouched.
bool NavScene::Nearest(Vector3 p, Vector3 ext, Vector3& out, dtPolyRef* refOut) const {
  if (!query_) return false;
  const float pos[3] = {p.x, p.y, p.z}, half[3] = {ext.x, ext.y, ext.z};
  float pt[3];
  dtPolyRef ref = 0;
  dtQueryFilter filter;
  if (dtStatusFailed(query_->findNearestPoly(pos, half, &filter, &ref, pt)) || !ref) return false;
  out = V(pt);
  if (refOut) *refOut = ref;
  return true;
}

// Corners run from the snapped start to the snapped end. An unreachable goal still gives true with
// a path that stops short; false leaves the list empty. The start gets only the narrow reach,
// while the goal falls back to the wide one.
bool NavScene::Path(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
  corners.clear();
  dtPolyRef start = 0, end = 0;
  Vector3 a, b;
  if (!Nearest(from, V(kAgentReach), a, &start)) return false;
  if (!Nearest(to, V(kAgentReach), b, &end) && !Nearest(to, V(kTargetReach), b, &end)) return false;
  // A route through more polygons is cut off here and then handled as a partial path.
  constexpr int kMaxPolys = 256;
  dtPolyRef polys[kMaxPolys];
  int count = 0;
  dtQueryFilter filter;
  const float sa[3] = {a.x, a.y, a.z}, sb[3] = {b.x, b.y, b.z};
  if (dtStatusFailed(query_->findPath(start, end, sa, sb, &filter, polys, &count, kMaxPolys)) || count == 0)
    return false;
  float target[3] = {sb[0], sb[1], sb[2]};
  // A partial path ends at the closest point of its last polygon.
  if (polys[count - 1] != end) query_->closestPointOnPoly(polys[count - 1], sb, target, nullptr);
  float pts[kMaxPolys * 3];
  unsigned char flags[kMaxPolys];
  dtPolyRef refs[kMaxPolys];
  int n = 0;
  if (dtStatusFailed(query_->findStraightPath(sa, target, polys, count, pts, flags, refs, &n, kMaxPolys))) return false;
  for (int i = 0; i < n; ++i) corners.push_back({pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]});
  return !corners.empty();
}

// Null means the agent is off the mesh, which Update uses to skip it.
const dtCrowdAgent* NavScene::CrowdAgent(const AgentRuntime& a) const {
  return crowd_ && a.Index >= 0 ? crowd_->getAgent(a.Index) : nullptr;
}

void NavScene::Params(const AgentRuntime& a, dtCrowdAgentParams& p) const {
  const NavMeshAgent& n = *a.Owner;
  p = dtCrowdAgentParams{};
  // The floor keeps the size above zero. The ranges below follow it: a radius of 0.5 looks for
  // neighbours within 6 units and shortens its path within 15.
  p.radius = std::max(n.Radius, 0.01f);
  p.height = std::max(n.Height, 0.01f);
  p.maxAcceleration = std::max(n.Acceleration, 0.f);
  p.maxSpeed = std::max(n.Speed, 0.f);
  // No neighbours: nothing steers or pushes it, though others still give way.
  p.collisionQueryRange = n.AvoidsOthers ? p.radius * 12.f : 0.f;
  p.pathOptimizationRange = p.radius * 30.f;
  p.separationWeight = 2.f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.userData = const_cast<AgentRuntime*>(&a);
}

void NavScene::AddAgent(NavMeshAgent& n) {
  if (n.Runtime() || !n.Owner() || n.Owner()->IsTemplate()) return;
  auto a = std::make_unique<AgentRuntime>();
  a->Owner = &n;
  n.SetRuntime(a.get());
  ++n.Owner()->NavParts;
  AgentRuntime& ref = *a;
  agents_.push_back(std::move(a));
  if (Ready()) Place(ref);
}

void NavScene::Place(AgentRuntime& a) {
  if (a.Index >= 0 || !crowd_) return;
  GameObject& o = *a.Owner->Owner();
  // The mesh point lies at the feet and the object this much higher. With an offset of 1, an
  // object at height 5.2 searches from 4.2, and if the floor is at 4 it is set to 5.
  const Vector3 lift(0, a.Owner->BaseOffset, 0);
  Vector3 at;
  if (!Nearest(o.Position() - lift, V(kAgentReach), at)) {
    WarnOnce(a, "not close enough to the navigation mesh.");
    return;
  }
  dtCrowdAgentParams p;
  Params(a, p);
  const float pos[3] = {at.x, at.y, at.z};
  a.Index = crowd_->addAgent(pos, &p);
  if (a.Index < 0) {
    WarnOnce(a, "the crowd is full.");
    return;
  }
  // Update compares the component with this copy to notice edits.
  a.Speed = a.Owner->Speed, a.Acceleration = a.Owner->Acceleration;
  a.Radius = a.Owner->Radius, a.Height = a.Owner->Height;
  a.AvoidsOthers = a.Owner->AvoidsOthers;
  o.SetPosition(at + lift);
  // Must be read after SetPosition, or the next Update would take the snap for an outside move and
  // place the agent again.
  a.SeenVersion = o.TransformVersion();
  // A goal set while off the mesh, or kept through Unplace, is asked for again.
  if (a.HasTarget && !a.Owner->IsStopped()) SetDestination(a, a.Target);
}

// The goal is kept, so a later Place resumes the walk.
void NavScene::Unplace(AgentRuntime& a) {
  if (a.Index >= 0 && crowd_) crowd_->removeAgent(a.Index);
  a.Index = -1;
}

void NavScene::RemoveAgent(NavMeshAgent& n) {
  AgentRuntime* a = n.Runtime();
  if (!a) return;
  Unplace(*a);
  n.SetRuntime(nullptr);
  if (n.Owner()) --n.Owner()->NavParts;
  agents_.erase(std::find_if(agents_.begin(), agents_.end(), [&](auto& p) { return p.get() == a; }));
}

bool NavScene::SetDestination(AgentRuntime& a, Vector3 target) {
  // Must be worked out before the new target overwrites the old one.
  const bool same = a.HasTarget && a.Target == target;
  a.HasTarget = true;
  a.Target = target;
  // The goal is already stored, so false here means not yet walking rather than forgotten.
  if (a.Index < 0) {
    if (Ready()) WarnOnce(a, "a destination was set while the agent is off the navigation mesh.");
    return false;
  }
  // Walkers set their goal every step; asking again would drop the path found (or
  // on its way) and stand the agent still until the queue plans it anew.
  if (same && !a.Owner->IsStopped()) {
    const int state = crowd_->getAgent(a.Index)->targetState;
    // These states mean a path is in use or on its way. After a zero-velocity stop the state is a
    // different one, so the same goal is planned afresh.
    if (state == DT_CROWDAGENT_TARGET_VALID || state == DT_CROWDAGENT_TARGET_REQUESTING ||
        state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE || state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
      return true;
  }
  Vector3 at;
  dtPolyRef ref = 0;
  // Off the mesh or out of reach: the nearest mesh point, and the path gets as close as it can.
  if (!Nearest(target, V(kAgentReach), at, &ref) && !Nearest(target, V(kTargetReach), at, &ref)) {
    WarnOnce(a, "the destination " + target.ToString() + " is nowhere near the navigation mesh.");
    return false;
  }
  // A stopped agent only has its goal stored and checked; SetStopped asks for the path on release.
  if (a.Owner->IsStopped()) return true;
  const float pos[3] = {at.x, at.y, at.z};
  return crowd_->requestMoveTarget(a.Index, ref, pos);
}

// Forgetting the goal also keeps Place and SetStopped from resuming it.
void NavScene::ResetPath(AgentRuntime& a) {
  a.HasTarget = false;
  if (a.Index >= 0) crowd_->resetMoveTarget(a.Index);
}

// Stopping replaces the path with a zero velocity but keeps the goal. On release the component's
// own stopped flag must already be off, since SetDestination returns early while it is set. Off
// the mesh nothing is needed, as Place reads that flag itself.
void NavScene::SetStopped(AgentRuntime& a, bool stopped) {
  if (a.Index < 0) return;
  if (stopped) {
    const float zero[3] = {0, 0, 0};
    crowd_->requestMoveVelocity(a.Index, zero);
  } else if (a.HasTarget) {
    SetDestination(a, a.Target);
  } else {
    crowd_->resetMoveTarget(a.Index);
  }
}

// The agent leaves the crowd and joins again, so its old velocity and path are gone, but a kept
// goal is requested anew. If no mesh is near, the object stays at the given position and the
// result is false.
bool NavScene::Warp(AgentRuntime& a, Vector3 position) {
  Unplace(a);
  a.Owner->Owner()->SetPosition(position);
  a.Warned = false;
  Place(a);
  return a.Index >= 0;
}

void NavScene::AddObstacle(NavMeshObstacle& n) {
  if (n.Runtime() || !n.Owner() || n.Owner()->IsTemplate()) return;
  auto o = std::make_unique<ObstacleRuntime>();
  o->Owner = &n;
  n.SetRuntime(o.get());
  ++n.Owner()->NavParts;
  ++n.Owner()->PhysicsParts;  // the physics' walk over what moved flags it
  BumpHierarchyVersion(n.Owner(), false);  // and its counts of parts below are stale
  obstacles_.push_back(std::move(o));  // carved at the next update
}

void NavScene::RemoveObstacle(NavMeshObstacle& n) {
  ObstacleRuntime* o = n.Runtime();
  if (!o) return;
  if (o->Placed && tileCache_ && !unloading_) {
    if (dtStatusFailed(tileCache_->removeObstacle(o->Ref))) pendingRemovals_.push_back(o->Ref);
    slotsFreed_ = true;
  }
  n.SetRuntime(nullptr);
  if (n.Owner()) {
    --n.Owner()->NavParts;
    --n.Owner()->PhysicsParts;
    BumpHierarchyVersion(n.Owner(), false);
  }
  // Swept at the next update: erasing one by one is quadratic when a store of boxes goes.
  o->Owner = nullptr;
  ++deadObstacles_;
}

void NavScene::RemoveObject(GameObject& obj) {
  if (obj.NavParts <= 0) return;
  for (auto& c : obj.Components()) {
    if (auto* a = dynamic_cast<NavMeshAgent*>(c.get())) RemoveAgent(*a);
    if (auto* o = dynamic_cast<NavMeshObstacle*>(c.get())) RemoveObstacle(*o);
  }
}

// The carved box: the object's box widened by the agent radius and reaching
// below its base, so the floor under it is cut.
bool NavScene::WantedBox(const ObstacleRuntime& o, Vector3& center, Vector3& half, float& yaw) const {
  const GameObject& g = *o.Owner->Owner();
  Vector3 c = o.Owner->Center, size = o.Owner->Size;
  // A box collider on the object takes precedence over the obstacle's own size.
  if (auto* box = g.GetComponent<BoxCollider>()) c = box->Center, size = box->Size;
  const Vector3 s = Vector3::Scale(Abs(size), Abs(g.LossyScale())) * 0.5f;
  const Vector3 mid = g.TransformPoint(c);
  const float r = settings_.AgentRadius, climb = settings_.AgentClimb;
  // Half the climb is added and the centre lowered by as much, so the top stays put and the bottom
  // drops by the full climb. With half height 0.5 and climb 0.4 the half becomes 0.7 and the
  // centre sinks 0.2: top still 0.5 above the middle, bottom 0.9 below.
  half = {s.x + r, s.y + climb * 0.5f, s.z + r};
  center = {mid.x, mid.y - climb * 0.5f, mid.z};
  // Detour turns boxes around the vertical axis only, so tilt is not carried over.
  yaw = g.EulerAngles().y;
  return half.x > 0 && half.z > 0;
}

// Detour bounds a turned box by its circle, which for a long box touches more
// tiles than it may; square-on and long boxes go in as axis-aligned boxes.
dtStatus NavScene::AddBox(Vector3 c, Vector3 h, float yaw, dtObstacleRef& ref) {
  const float turn = Mathf::Repeat360(yaw);
  const float square = std::fmod(turn, 90.f);
  const float tile = float(settings_.TileCells) * settings_.CellSize;
  // Within one degree of a right angle counts as square-on. With tiles of 12 units, a half length
  // of 8 gives 11.28 and may turn, while 9 gives 12.69 and goes in aligned.
  if (square > 1.f && square < 89.f && 1.41f * std::max(h.x, h.z) < tile) {
    const float center[3] = {c.x, c.y, c.z}, half[3] = {h.x, h.y, h.z};
    return tileCache_->addBoxObstacle(center, half, yaw * Mathf::Deg2Rad, &ref);
  }
  const float rad = yaw * Mathf::Deg2Rad, cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
  // Half sizes of the upright box enclosing the turned one: 4 by 1 at 90 degrees becomes 1 by 4,
  // and at 45 degrees about 3.54 each way, which cuts more than the object covers.
  const Vector3 e(cs * h.x + sn * h.z, h.y, sn * h.x + cs * h.z);
  const float lo[3] = {c.x - e.x, c.y - e.y, c.z - e.z}, hi[3] = {c.x + e.x, c.y + e.y, c.z + e.z};
  return tileCache_->addBoxObstacle(lo, hi, &ref);
}

void NavScene::UpdateObstacles() {
  for (size_t i = 0; i < pendingRemovals_.size();) {
    if (dtStatusSucceed(tileCache_->removeObstacle(pendingRemovals_[i])))
      pendingRemovals_.erase(pendingRemovals_.begin() + long(i));
    else
      ++i;
  }
  if (deadObstacles_) {
    obstacles_.erase(std::remove_if(obstacles_.begin(), obstacles_.end(), [](auto& p) { return !p->Owner; }),
                     obstacles_.end());
    deadObstacles_ = 0;
  }
  // A placed obstacle the moves did not reach is where it was: its transform
  // is not polled (a store of resting boxes costs a flag each).
  const bool all = allMoved_;
  allMoved_ = false;
  for (auto& p : obstacles_) {
    ObstacleRuntime& o = *p;
    if (!o.Owner->Carving) {
      if (o.Placed && dtStatusSucceed(tileCache_->removeObstacle(o.Ref))) o.Placed = false, slotsFreed_ = true;
      continue;
    }
    if (o.Placed ? !o.Moved && !all : obstaclesFull_) continue;  // unmoved, or waiting for room
    o.Moved = false;
    const uint64_t version = o.Owner->Owner()->TransformVersion();
    if (o.Placed && version == o.SeenVersion) continue;
    Vector3 c, h;
    float yaw;
    if (!WantedBox(o, c, h, yaw)) continue;
    if (o.Placed) {
      const bool moved = Vector3::Distance(c, o.Center) > o.Owner->MoveThreshold ||
                         std::fabs(Mathf::DeltaAngle(yaw, o.Yaw)) > 5.f ||
                         (h - o.Half).SqrMagnitude() > 1e-6f;
      if (!moved) {
        o.SeenVersion = version;
        continue;
      }
      if (dtStatusFailed(tileCache_->removeObstacle(o.Ref))) {
        allMoved_ = true;
        break;  // queue full: next frame
      }
      o.Placed = false;
      slotsFreed_ = true;
    }
    dtObstacleRef ref = 0;
    const dtStatus added = AddBox(c, h, yaw, ref);
    if (dtStatusFailed(added)) {
      if (dtStatusDetail(added, DT_OUT_OF_MEMORY)) obstaclesFull_ = true;
      else if (dtStatusDetail(added, DT_BUFFER_TOO_SMALL)) {
        allMoved_ = true;
        break;  // queue full: next frame
      }
      continue;
    }
    o.Ref = ref;
    o.Placed = true;
    o.Center = c;
    o.Half = h;
    o.Yaw = yaw;
    o.SeenVersion = version;
  }
}

bool NavScene::RebuildTiles(int budget) {
  bool done = false;
  for (int i = 0; i < budget && !done; ++i)
    if (dtStatusFailed(tileCache_->update(0, navMesh_, &done))) break;
  // Removals done free their obstacles for those waiting.
  if (slotsFreed_) obstaclesFull_ = slotsFreed_ = false;
  return done;
}

void NavScene::CarveAll() {
  // Obstacles beyond the tile cache's request queue go in on later rounds.
  for (int round = 0; round < 1000; ++round) {
    UpdateObstacles();
    const bool done = RebuildTiles(1 << 20);
    bool placed = true;
    for (auto& o : obstacles_) placed &= !o->Owner || o->Placed || !o->Owner->Carving || obstaclesFull_;
    if (done && placed && pendingRemovals_.empty()) return;
  }
}

void NavScene::Update(float dt) {
  if (!Ready()) return;
  UpdateObstacles();
  RebuildTiles(kTilesPerFrame);
  for (auto& p : agents_) {
    AgentRuntime& a = *p;
    if (a.Index < 0) continue;
    const NavMeshAgent& n = *a.Owner;
    if (n.Owner()->TransformVersion() != a.SeenVersion) {
      // Moved by code: pick it up where it was put.
      Unplace(a);
      Place(a);
      if (a.Index < 0) continue;
    }
    // Edits to the component reach the crowd here without placing the agent again, so its path
    // survives.
    if (n.Speed != a.Speed || n.Acceleration != a.Acceleration || n.Radius != a.Radius || n.Height != a.Height ||
        n.AvoidsOthers != a.AvoidsOthers) {
      dtCrowdAgentParams params;
      Params(a, params);
      crowd_->updateAgentParameters(a.Index, &params);
      a.Speed = n.Speed, a.Acceleration = n.Acceleration, a.Radius = n.Radius, a.Height = n.Height;
      a.AvoidsOthers = n.AvoidsOthers;
    }
  }
  // With no time passing, the changes above still take effect but nobody moves.
  if (dt <= 0) return;
  crowd_->update(dt, nullptr);
  for (auto& p : agents_) {
    AgentRuntime& a = *p;
    const dtCrowdAgent* ag = CrowdAgent(a);
    if (!ag) continue;
    NavMeshAgent& n = *a.Owner;
    GameObject& o = *n.Owner();
    o.SetPosition(V(ag->npos) + Vector3(0, n.BaseOffset, 0));
    const Vector3 flat(ag->vel[0], 0, ag->vel[2]);
    // This is 0.05 units per second squared; below it the direction is mostly noise and the object
    // would twitch.
    if (n.UpdateRotation && flat.SqrMagnitude() > 0.0025f)
      o.SetRotation(Quaternion::RotateTowards(o.Rotation(), Quaternion::LookRotation(flat), n.AngularSpeed * dt));
    // Covers both the position and rotation written above, so the next Update doesn't mistake them
    // for an outside move.
    a.SeenVersion = o.TransformVersion();
    // The zero velocity takes the agent out of the valid-path state, so this fires once per
    // arrival. The goal stays remembered, and setting it again plans a new path.
    if (n.StoppingDistance > 0 && a.HasTarget && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
        n.RemainingDistance() <= n.StoppingDistance) {
      const float zero[3] = {0, 0, 0};
      crowd_->requestMoveVelocity(a.Index, zero);
    }
  }
}

}  // namespace Engine::NavDetail
