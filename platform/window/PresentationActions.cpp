// Scripted play for the window's pieces: aim, tap, axis.
#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/core/Script.h"
#include "platform/window/AxisInput.h"
#include "platform/window/Camera.h"
#include "platform/window/MeshRenderer.h"
#include "platform/window/WindowInstall.h"

namespace Engine {
namespace {

GameObject* Named(const std::string& name) {
  GameObject* o = FindObject(name);
  if (!o) throw ScriptError("there is no active object named \"" + name + "\"");
  return o;
}

Camera* MainCamera() {
  Camera* c = Camera::Main();
  if (!c) throw ScriptError("there is no camera");
  return c;
}

Vector3 CenterOf(const GameObject& o) {
  RenderBounds b;
  TreeBounds(o, b);
  return b.Center();
}

// Turns the camera to look at `target`. When the camera rides on a body, the
// body takes the yaw and the camera the pitch, as a player would turn.
void Aim(Camera& cam, Vector3 target) {
  GameObject* eye = cam.Owner();
  GameObject* body = eye->Parent();
  if (body) {
    Vector3 d = target - eye->Position();
    if (d.x * d.x + d.z * d.z > 1e-8f) {
      body->SetRotation(Quaternion::Euler(0, std::atan2(d.x, d.z) * Mathf::Rad2Deg, 0));
    }
    Vector3 local = body->InverseTransformDirection(target - eye->Position());
    eye->SetLocalRotation(Quaternion::LookRotation(local));
  } else {
    eye->SetRotation(Quaternion::LookRotation(target - eye->Position()));
  }
}

Sequence AimAction(const std::vector<std::string>& a) {
  GameObject* o = Named(a[1]);
  Aim(*MainCamera(), CenterOf(*o));
  co_return;
}

// Presses and releases the pointer over `o`, as a finger would.
Sequence TapOn(GameObject* o, const std::string& what) {
  Vector3 p = MainCamera()->WorldToScreenPoint(CenterOf(*o));
  const float w = float(Screen::Width()), h = float(Screen::Height());
  if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= w || p.y >= h)
    throw ScriptError("\"" + what + "\" is not on screen (try aim first)");
  InputState* in = Input::State();
  if (!in) throw ScriptError("there is no input");
  // Down now, seen next frame by the UI and the world; up the frame after.
  in->PointerDown(MouseFinger, {p.x, p.y});
  co_await NextFrame();
  in->PointerUp(MouseFinger, {p.x, p.y});
  co_await NextFrame();
}

Sequence TapAction(const std::vector<std::string>& a) { co_await TapOn(Named(a[1]), a[1]); }

// Taps the first child of an object, for things that share one name (a product on a counter slot).
Sequence TapChildAction(const std::vector<std::string>& a) {
  GameObject* parent = Named(a[1]);
  GameObject* child = parent->GetChild(int(Script::NumberArg(a[2])));
  if (!child || !child->ActiveInHierarchy())
    throw ScriptError("\"" + a[1] + "\" has no active child " + a[2]);
  co_await TapOn(child, a[1] + "/" + a[2]);
}

Sequence AxisAction(const std::vector<std::string>& a) {
  const std::string name = a[1];
  const float value = Script::NumberArg(a[2]);
  const float seconds = Script::NumberArg(a[3]);
  if (seconds < 0) throw ScriptError("the time to hold an axis cannot be negative");
  InputState* in = Input::State();
  if (!in) throw ScriptError("there is no input");
  in->SetAxis(name, value);
  co_await WaitSeconds(seconds);
  if (InputState* still = Input::State()) still->SetAxis(name, 0);
}

}  // namespace

void RegisterPresentationScriptActions() {
  Script::RegisterAction("aim", 1, "OBJECT", AimAction);
  Script::RegisterAction("tap", 1, "OBJECT", TapAction);
  Script::RegisterAction("tap-child", 2, "OBJECT INDEX", TapChildAction);
  Script::RegisterAction("axis", 3, "NAME VALUE SECONDS", AxisAction);
}

}  // namespace Engine
