// Scripted play for the window's pieces: aim, tap, click, drag, key, axis.
#include <algorithm>
#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/core/Script.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/window/AudioSystem.h"
#include "platform/window/AxisInput.h"
#include "platform/window/Camera.h"
#include "platform/window/MeshRenderer.h"
#include "platform/window/Presentation.h"
#include "platform/window/WindowInstall.h"

namespace Engine {
namespace {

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

// Whether the view ray from `eye` to `p` meets `o` first. With `throughTriggers`
// other objects' triggers are looked through, as the player's ray skips some.
bool SeenAt(const GameObject& o, Vector3 eye, Vector3 p, bool throughTriggers) {
  Vector3 d = p - eye;
  float left = d.Magnitude();
  if (left < 1e-4f) return false;
  d = d / left;
  for (int i = 0; i < 8 && left > 0; ++i) {
    RaycastHit hit;
    if (!Physics::Raycast(eye, d, hit, left + 0.05f)) return false;
    GameObject* h = hit.Object();
    if (h == &o || h->IsChildOf(&o)) return true;
    if (!throughTriggers || !hit.Hit->IsTrigger) return false;
    eye = hit.Point + d * 0.01f;
    left -= hit.Distance + 0.01f;
  }
  return false;
}

// Where a player would aim at `o`: its centre, or when something stands in
// front of that (a shopper in the doorway), the visible point nearest to it.
Vector3 VisiblePointOf(const GameObject& o, Vector3 eye) {
  RenderBounds b;
  TreeBounds(o, b);
  const Vector3 centre = b.Center();
  Physics::SyncTransforms();
  if (SeenAt(o, eye, centre, true)) return centre;
  constexpr float kSteps[] = {0.5f, 0.3f, 0.7f, 0.15f, 0.85f};
  // In plain sight first; failing that, past other things' triggers.
  for (bool throughTriggers : {false, true}) {
    Vector3 best = centre;
    float bestDistance = INFINITY;
    for (float fx : kSteps)
      for (float fy : kSteps)
        for (float fz : kSteps) {
          const Vector3 p{b.Min.x + fx * (b.Max.x - b.Min.x), b.Min.y + fy * (b.Max.y - b.Min.y),
                          b.Min.z + fz * (b.Max.z - b.Min.z)};
          const float away = (p - centre).Magnitude();
          if (away < bestDistance && SeenAt(o, eye, p, throughTriggers)) {
            best = p;
            bestDistance = away;
          }
        }
    if (bestDistance < INFINITY) return best;
  }
  return centre;
}

Sequence AimAction(const std::vector<std::string>& a) {
  GameObject* o = Script::Target(a[1]);
  Camera& cam = *MainCamera();
  Aim(cam, VisiblePointOf(*o, cam.Owner()->Position()));
  co_return;
}

InputState* Pointer() {
  InputState* in = Input::State();
  if (!in) throw ScriptError("there is no input");
  return in;
}

bool OnScreen(Vector2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < float(Screen::Width()) && p.y < float(Screen::Height());
}

// Down now, seen next frame by the UI and the world; up the frame after.
Sequence PressAt(Vector2 p) {
  Pointer()->PointerDown(MouseFinger, p);
  co_await NextFrame();
  if (InputState* in = Input::State()) in->PointerUp(MouseFinger, p);
  co_await NextFrame();
}

Sequence TapAction(const std::vector<std::string>& a) {
  GameObject* o = Script::Target(a[1]);
  Vector3 p = MainCamera()->WorldToScreenPoint(CenterOf(*o));
  if (p.z <= 0 || !OnScreen({p.x, p.y})) throw ScriptError("\"" + a[1] + "\" is not on screen (try aim first)");
  co_await PressAt({p.x, p.y});
}

// Taps a child by its index, for things that share one name (a product on a counter slot).
Sequence TapChildAction(const std::vector<std::string>& a) {
  GameObject* child = Script::Target(a[1])->GetChild(int(Script::NumberArg(a[2])));
  if (!child || !child->ActiveInHierarchy()) throw ScriptError("\"" + a[1] + "\" has no active child " + a[2]);
  Vector3 p = MainCamera()->WorldToScreenPoint(CenterOf(*child));
  if (p.z <= 0 || !OnScreen({p.x, p.y})) throw ScriptError("\"" + a[1] + "\" " + a[2] + " is not on screen (try aim first)");
  co_await PressAt({p.x, p.y});
}

Vector2 ScreenPointArg(const std::string& x, const std::string& y) {
  const Vector2 p{Script::NumberArg(x), Script::NumberArg(y)};
  if (!OnScreen(p))
    throw ScriptError("(" + x + ", " + y + ") is off the " + std::to_string(Screen::Width()) + " x " +
                      std::to_string(Screen::Height()) + " screen");
  return p;
}

Sequence ClickAction(const std::vector<std::string>& a) { co_await PressAt(ScreenPointArg(a[1], a[2])); }

// Press at one point, move in a straight line for that long, let go at the other.
Sequence DragAction(const std::vector<std::string>& a) {
  const Vector2 from = ScreenPointArg(a[1], a[2]), to = ScreenPointArg(a[3], a[4]);
  const float seconds = Script::SecondsArg(a[5]);
  Pointer()->PointerDown(MouseFinger, from);
  // Let go where the finger is however the drag ends, also when stopped halfway.
  struct Release {
    Vector2 At;
    bool Up = false;
    void Now() {
      if (InputState* in = Input::State(); in && !Up) in->PointerUp(MouseFinger, At);
      Up = true;
    }
    ~Release() { Now(); }
  } release{from};
  co_await NextFrame();
  for (float t = 0; t < seconds;) {
    t = std::min(seconds, t + Time::UnscaledDeltaTime());
    const float k = seconds > 0 ? t / seconds : 1;
    release.At = {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
    Pointer()->PointerMove(MouseFinger, release.At);
    co_await NextFrame();
  }
  release.At = to;
  Pointer()->PointerMove(MouseFinger, to);
  co_await NextFrame();
  release.Now();
  co_await NextFrame();
}

Key KeyNamed(const std::string& name) {
  static const std::pair<const char*, Key> keys[] = {
      {"W", Key::W}, {"A", Key::A}, {"S", Key::S}, {"D", Key::D}, {"Q", Key::Q}, {"E", Key::E}, {"F", Key::F},
      {"R", Key::R}, {"Up", Key::Up}, {"Down", Key::Down}, {"Left", Key::Left}, {"Right", Key::Right},
      {"Space", Key::Space}, {"Return", Key::Return}, {"Escape", Key::Escape}, {"Tab", Key::Tab},
      {"Backspace", Key::Backspace}, {"Delete", Key::Delete}, {"Shift", Key::Shift}, {"Ctrl", Key::Ctrl},
      {"F11", Key::F11}, {"0", Key::Digit0}, {"1", Key::Digit1}, {"2", Key::Digit2}, {"3", Key::Digit3},
      {"4", Key::Digit4}, {"5", Key::Digit5}, {"6", Key::Digit6}, {"7", Key::Digit7}, {"8", Key::Digit8},
      {"9", Key::Digit9}, {"Period", Key::Period}};
  for (auto& [n, k] : keys)
    if (name == n) return k;
  throw ScriptError("there is no key \"" + name + "\" (letters W A S D Q E F R, digits, Up, Down, Left, Right, "
                    "Space, Return, Escape, Tab, Backspace, Delete, Shift, Ctrl, F11, Period)");
}

// Down for one frame, then up, as a quick press of the key.
Sequence KeyAction(const std::vector<std::string>& a) {
  const Key k = KeyNamed(a[1]);
  Pointer()->KeyDown(k);
  co_await NextFrame();
  if (InputState* in = Input::State()) in->KeyUp(k);
  co_await NextFrame();
}

Sequence AxisAction(const std::vector<std::string>& a) {
  const std::string name = a[1];
  const float value = Script::NumberArg(a[2]);
  const float seconds = Script::SecondsArg(a[3]);
  Pointer()->SetAxis(name, value);
  // Let go however the hold ends, also when a failing line beside it stops it.
  struct Release {
    const std::string& Name;
    ~Release() {
      if (InputState* still = Input::State()) still->SetAxis(Name, 0);
    }
  } release{name};
  co_await WaitSeconds(seconds);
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

// The plays of a clip that could be heard (at a volume above 0) since the
// run began or the last such check, which starts the count afresh.
Sequence ExpectHeardAction(const std::vector<std::string>& a) {
  const float wanted = Script::NumberArg(a[2]);
  AudioSystem* audio = Audio::System();
  if (!audio) throw ScriptError("there is no audio");
  int heard = 0;
  for (const PlayRecord& p : audio->Played()) heard += p.Clip == a[1] && p.Volume * audio->MasterVolume() > 0;
  audio->ClearPlayed();
  if (float(heard) != wanted)
    throw ScriptError("\"" + a[1] + "\" was heard " + std::to_string(heard) + " times, not " + a[2]);
  co_return;
}

}  // namespace

void RegisterPresentationScriptActions() {
  Script::RegisterAction("expect-heard", 2, "CLIP COUNT", ExpectHeardAction);
  Script::RegisterAction("screen", 2, "WIDTH HEIGHT", ScreenAction);
  Script::RegisterAction("screenshot", 1, "FILE", ScreenshotAction);
  Script::RegisterAction("aim", 1, "OBJECT", AimAction);
  Script::RegisterAction("tap", 1, "OBJECT", TapAction);
  Script::RegisterAction("tap-child", 2, "OBJECT INDEX", TapChildAction);
  Script::RegisterAction("click", 2, "X Y", ClickAction);
  Script::RegisterAction("drag", 5, "X1 Y1 X2 Y2 SECONDS", DragAction);
  Script::RegisterAction("key", 1, "KEY", KeyAction);
  Script::RegisterAction("axis", 3, "NAME VALUE SECONDS", AxisAction);
}

}  // namespace Engine
