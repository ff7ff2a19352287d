// `walk-to OBJECT`: the player walks there through the movement axes, along a
// navigation-mesh path, until it stands within 2 units of the object facing it.
#include "player/WalkTo.h"

#include <cmath>
#include <vector>

#include "core/Layers.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/core/Script.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/CheckoutDesk.h"
#include "player/Door.h"
#include "player/PembCharacter.h"

namespace PlayerScript {
namespace {

using Engine::Vector3;

float Flat(Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

void Release(Engine::InputState* in) {
  if (!in) return;
  in->SetAxis("Horizontal", 0);
  in->SetAxis("Vertical", 0);
}

// Turns the camera to look along `dir` (world), keeping it level unless asked.
void Face(Engine::GameObject* cam, Vector3 dir) {
  if (dir.SqrMagnitude() < 1e-8f) return;
  cam->SetRotation(Engine::Quaternion::LookRotation(dir));
}

using Kestrovanil::Helper::Door;

// The player's capsule, for what it brushes past, and how near a walk ends.
constexpr float kBodyRadius = 0.32f;
constexpr float kArrived = 2.f;

bool IsShut(const Door& d) { return d.Owner()->Name != "dooropen"; }

// A shut door leaf standing across the straight legs of `corners` from `pos`,
// short of where the walk ends near `aim`. The walkable floor runs through
// shut entrance leaves (customers are never shut in), but the leaf stops the player.
Door* ShutLeafOnTheWay(Vector3 pos, const std::vector<Vector3>& corners, Vector3 aim) {
  Vector3 from = pos;
  for (const Vector3& to : corners) {
    Vector3 d = to - from;
    d.y = 0;
    const float len = Flat(d);
    if (len > 1e-3f) {
      const Vector3 dir = d * (1.f / len), side{-dir.z, 0, dir.x};
      for (float off : {0.f, kBodyRadius, -kBodyRadius}) {
        Vector3 origin = from + side * off + Vector3{0, 0.5f, 0};
        // Past open leaves and other fixtures the way goes round, to a shut leaf behind them.
        for (float left = len; left > 0;) {
          Engine::RaycastHit hit;
          if (!Engine::Physics::Raycast(origin, dir, hit, left, Engine::LayerBit(Layers::Fixture),
                                        Engine::TriggerHits::Ignore))
            break;
          Door* door = hit.Object() ? hit.Object()->GetComponentInParent<Door>() : nullptr;
          // Up against it the walk has arrived: a door walked to, or a spot just behind the glass.
          if (door && IsShut(*door) && Flat(hit.Point - aim) > kArrived - 2 * kBodyRadius) return door;
          left -= hit.Distance + 0.05f;
          origin = hit.Point + dir * 0.05f;
        }
      }
    }
    from = to;
  }
  return nullptr;
}

// Where a door leaf stands when shut: the middle of its doorway and the
// doorway's facing. Opening swings it by TargetRotation about its hinge.
bool Doorway(const Door& d, Vector3& middle, Vector3& facing) {
  const auto* box = d.Owner()->GetComponent<Engine::Collider>();
  if (!box) return false;
  Engine::Quaternion shut = d.Owner()->Rotation();
  if (!IsShut(d)) shut = shut * Engine::Quaternion::AngleAxis(-d.TargetRotation, Vector3::Up());
  middle = d.Owner()->Position() + shut * Vector3{box->Center.x, 0, box->Center.z};
  facing = shut * Vector3::Forward();
  return true;
}

// The way through an open leaf beside `shut`: a step before its doorway and one past it.
bool WayRound(const Door& shut, Vector3 pos, Vector3& before, Vector3& past, bool& inDoorway) {
  Vector3 shutMiddle, facing;
  if (!Doorway(shut, shutMiddle, facing)) return false;
  const Engine::GameObject* parent = shut.Owner()->Parent();
  if (!parent) return false;
  float best = 3.f;  // a leaf of the same doorway, not a door across the store
  bool found = false;
  for (auto* sibling : parent->Children()) {
    auto* leaf = sibling->GetComponent<Door>();
    const auto* box = sibling->GetComponent<Engine::Collider>();
    // The door sign turns above the heads; only leaves down to the floor let the player through.
    if (!leaf || IsShut(*leaf) || !box || box->Bounds().Min().y > pos.y + 0.5f) continue;
    Vector3 middle, face;
    if (!Doorway(*leaf, middle, face) || Flat(middle - shutMiddle) >= best) continue;
    best = Flat(middle - shutMiddle);
    Vector3 toPlayer = pos - middle;
    toPlayer.y = 0;
    const float depth = toPlayer.x * face.x + toPlayer.z * face.z;
    const Vector3 out = face * (depth >= 0 ? 1.f : -1.f);
    before = middle + out * 0.9f;
    past = middle - out * 0.9f;
    before.y = past.y = pos.y;
    inDoorway = std::fabs(depth) < 0.6f;
    found = true;
  }
  return found;
}

// The corners of the player's way to `aim`, through an open leaf when the
// shortest way runs into a shut one; throws when every way is shut.
void PlanWalk(Vector3 pos, Vector3 aim, const std::string& name, std::vector<Vector3>& corners) {
  if (!Engine::NavMesh::CalculatePath(pos, aim, corners) || corners.empty()) corners = {aim};
  Door* shut = ShutLeafOnTheWay(pos, corners, aim);
  if (!shut) return;
  Vector3 before, past;
  bool inDoorway = false;
  if (!WayRound(*shut, pos, before, past, inDoorway))
    throw Engine::ScriptError("the way to \"" + name + "\" is shut by \"" + shut->Owner()->Name + "\"");
  corners.clear();
  if (!inDoorway && (!Engine::NavMesh::CalculatePath(pos, before, corners) || corners.empty())) corners = {before};
  corners.push_back(past);
  std::vector<Vector3> rest;
  if (!Engine::NavMesh::CalculatePath(past, aim, rest) || rest.empty()) rest = {aim};
  corners.insert(corners.end(), rest.begin(), rest.end());
}

Engine::Sequence WalkTo(const std::vector<std::string>& args) {
  const std::string& name = args[1];
  Engine::GameObject* target = Engine::Script::Target(name);
  Engine::GameObject* body = Engine::Script::Target("Player");
  auto* player = body ? body->GetComponent<PembCharacter>() : nullptr;
  if (!player || !player->CameraTransform) throw Engine::ScriptError("there is no player to walk");
  Engine::Ref<Engine::GameObject> goal(target);
  Engine::Ref<PembCharacter> who(player);
  Engine::InputState* in = Engine::Input::State();
  const double deadline = Engine::Time::TimeSinceStart() + 30;
  std::vector<Vector3> corners;
  double replanAt = 0;
  for (;;) {
    if (!goal || !who) {
      Release(in);
      throw Engine::ScriptError("\"" + name + "\" or the player went away");
    }
    const Vector3 pos = who->Owner()->Position();
    const Vector3 aim = goal->Position();
    if (Flat(aim - pos) <= kArrived) {
      Release(in);
      Face(who->CameraTransform.Get(), aim - who->CameraTransform->Position());
      co_return;
    }
    // Walking in behind the counter steps the player in, and there they stay.
    if (who->CashData && who->CashData->PlayerBehind()) {
      Release(in);
      throw Engine::ScriptError("the player stepped in behind the counter on the way to \"" + name + "\"");
    }
    if (Engine::Time::TimeSinceStart() > deadline) {
      Release(in);
      throw Engine::ScriptError("the player did not reach \"" + name + "\" within 30 s");
    }
    if (Engine::Time::TimeSinceStart() >= replanAt) {
      try {
        PlanWalk(pos, aim, name, corners);
      } catch (const Engine::ScriptError&) {
        Release(in);
        throw;
      }
      replanAt = Engine::Time::TimeSinceStart() + 0.5;
    }
    while (corners.size() > 1 && Flat(corners.front() - pos) < 0.3f) corners.erase(corners.begin());
    Vector3 dir = corners.front() - pos;
    dir.y = 0;
    Face(who->CameraTransform.Get(), dir);
    if (in) {
      in->SetAxis("Horizontal", 0);
      in->SetAxis("Vertical", 1);
    }
    co_await Engine::NextFrame();
  }
}

}  // namespace

void RegisterActions() { Engine::Script::RegisterAction("walk-to", 1, "OBJECT", WalkTo); }

}  // namespace PlayerScript
