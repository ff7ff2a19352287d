/*
 * Passes an agent's orders to the navigation scene and reads its state back from the Detour crowd.
 * Without a world or a Runtime(), SetDestination() fails, Warp() moves the object directly, and
 * readings taken from the crowd are zero or false. The stopped flag is kept here, so it can be set
 * while the agent is out of the crowd.
 */
#include "platform/physics/NavMeshAgent.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/NavScene.h"

namespace Engine {
namespace {
NavDetail::NavScene* Nav() {
  PhysicsWorld* w = PhysicsWorld::Get();
  return w ? &w->Nav() : nullptr;
}
const dtCrowdAgent* CrowdAgentOf(const NavMeshAgent& a) {
  auto* nav = Nav();
  return nav && a.Runtime() ? nav->CrowdAgent(*a.Runtime()) : nullptr;
}
Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }
}  // namespace

bool NavMeshAgent::SetDestination(Vector3 target) {
  auto* nav = Nav();
  return nav && Runtime() && nav->SetDestination(*Runtime(), target);
}

Vector3 NavMeshAgent::Destination() const {
  // Without a target the destination is the object's own position.
  if (Runtime() && Runtime()->HasTarget) return Runtime()->Target;
  return Owner() ? Owner()->Position() : Vector3::Zero();
}

void NavMeshAgent::ResetPath() {
  if (auto* nav = Nav(); nav && Runtime()) nav->ResetPath(*Runtime());
}

void NavMeshAgent::SetStopped(bool on) {
  if (stopped_ == on) return;
  stopped_ = on;
  if (auto* nav = Nav(); nav && Runtime()) nav->SetStopped(*Runtime(), on);
}

bool NavMeshAgent::Warp(Vector3 position) {
  auto* nav = Nav();
  if (!nav || !Runtime()) {
    // The object still moves, but false tells the caller that it was not put on the mesh.
    if (Owner()) Owner()->SetPosition(position);
    return false;
  }
  return nav->Warp(*Runtime(), position);
}

Vector3 NavMeshAgent::Velocity() const {
  const dtCrowdAgent* ag = CrowdAgentOf(*this);
  return ag ? V(ag->vel) : Vector3::Zero();
}

float NavMeshAgent::RemainingDistance() const {
  const dtCrowdAgent* ag = CrowdAgentOf(*this);
  // The result is 0 while a path is still pending too, so check PathPending() before taking 0 as
  // arrival.
  if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return 0;
  Vector3 at = V(ag->npos);
  float d = 0;
  // Adds the legs through the known corners: from (0, 0, 0) by (3, 0, 0) to (3, 0, 4) is 3 + 4 =
  // 7.
  for (int i = 0; i < ag->ncorners; ++i) {
    Vector3 c = V(&ag->cornerVerts[i * 3]);
    d += Vector3::Distance(at, c);
    at = c;
  }
  // The crowd holds only the next few corners. When the last of them is not the path's end, the
  // rest counts as a straight line to the target, so the result can be shorter than the real way.
  if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
    d += Vector3::Distance(at, V(ag->targetPos));
  return d;
}

bool NavMeshAgent::HasPath() const {
  const dtCrowdAgent* ag = CrowdAgentOf(*this);
  return ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::PathPending() const {
  const dtCrowdAgent* ag = CrowdAgentOf(*this);
  return ag && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

bool NavMeshAgent::IsOnNavMesh() const { return CrowdAgentOf(*this) != nullptr; }

void NavMeshAgent::OnEnable() {
  if (auto* nav = Nav()) nav->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  if (auto* nav = Nav()) nav->RemoveAgent(*this);
}

}  // namespace Engine
