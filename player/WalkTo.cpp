// `walk-to OBJECT`: the player walks there through the movement axes, along a
// navigation-mesh path, until it stands within 2 units of the object facing it.
#include "player/WalkTo.h"

#include <cmath>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/core/Script.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/CheckoutDesk.h"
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
    if (Flat(aim - pos) <= 2.f) {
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
      corners.clear();
      if (!Engine::NavMesh::CalculatePath(pos, aim, corners) || corners.empty()) corners = {aim};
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
