// Scripted play for the window's pieces: aim, tap, axis.
#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/core/Script.h"
#include "platform/window/AxisInput.h"
#include "platform/window/Camera.h"
#include "platform/window/MeshRenderer.h"
#include "platform/window/Presentation.h"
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

Sequence TapAction(const std::vector<std::string>& a) {
  GameObject* o = Named(a[1]);
  Vector3 p = MainCamera()->WorldToScreenPoint(CenterOf(*o));
  const float w = float(Screen::Width()), h = float(Screen::Height());
  if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= w || p.y >= h)
    throw ScriptError("\"" + a[1] + "\" is not on screen (try aim first)");
  InputState* in = Input::State();
  if (!in) throw ScriptError("there is no input");
  // Down now, seen next frame by the UI and the world; up the frame after.
  in->PointerDown(MouseFinger, {p.x, p.y});
  co_await NextFrame();
  in->PointerUp(MouseFinger, {p.x, p.y});
  co_await NextFrame();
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

// A window of another size (or a phone's screen headless): the UI lays itself out again.
Sequence ScreenAction(const std::vector<std::string>& a) {
  int w = 0, h = 0;
  try {
    w = std::stoi(a[1]);
    h = std::stoi(a[2]);
  } catch (const std::exception&) {
  }
  if (w < 320 || h < 240 || w > 8192 || h > 8192) throw ScriptError("screen takes a width and a height in pixels");
  if (Presentation::HasWindow()) Presentation::RequestWindowSize(w, h);
  else if (InputState* in = Input::State()) in->SetScreenSize(w, h);
  co_await NextFrame();
  co_await NextFrame();
}

// A picture of the window as it is drawn next; nothing headless.
Sequence ScreenshotAction(const std::vector<std::string>& a) {
  if (Presentation::HasWindow()) Presentation::RequestScreenshot(a[1]);
  co_await NextFrame();
}

}  // namespace

void RegisterPresentationScriptActions() {
  Script::RegisterAction("screen", 2, "WIDTH HEIGHT", ScreenAction);
  Script::RegisterAction("screenshot", 1, "FILE", ScreenshotAction);
  Script::RegisterAction("aim", 1, "OBJECT", AimAction);
  Script::RegisterAction("tap", 1, "OBJECT", TapAction);
  Script::RegisterAction("axis", 3, "NAME VALUE SECONDS", AxisAction);
}

}  // namespace Engine
