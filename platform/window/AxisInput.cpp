/*
 * Turns keys, mouse and touches into five named input axes. BeginFrame assigns fingers to an
 * on-screen joystick or to looking around, combines them with keys and mouse, and passes the
 * results through Write. AfterUpdate must run later in the same frame, once presses may have been
 * consumed, to take back look drags that began on a consumed press.
 */
#include "platform/window/AxisInput.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
const char* const kAxes[5] = {"Horizontal", "Vertical", "RotationX", "RotationY", "Depth"};
enum { Horizontal, Vertical, RotationX, RotationY, Depth };

// The press this frame at that point, if any.
int PressAt(const InputState& in, Vector2 p) {
  const auto& ps = in.PressesThisFrame();
  for (size_t i = 0; i < ps.size(); ++i)
    if (ps[i] == p) return int(i);
  return -1;
}
}  // namespace

float AxisInput::JoystickRadius() const {
  return std::max(40.f, 0.1f * float(std::min(Screen::Width(), Screen::Height())));
}

Vector2 AxisInput::JoystickCenter() const {
  float r = JoystickRadius();
  return {2 * r, 2 * r};
}

void AxisInput::Write(int axis, float value) {
  // An unchanged value is not written again, so a value a script sets on an axis lasts until the
  // input here changes.
  if (!first_ && written_[size_t(axis)] == value) return;
  written_[size_t(axis)] = value;
  InputState* in = Input::State();
  // The first frame only fills the axes in: a value held before it (by a script) stays.
  if (in && !(first_ && value == 0 && in->GetAxis(kAxes[axis]) != 0)) in->SetAxis(kAxes[axis], value);
}

void AxisInput::BeginFrame() {
  InputState* in = Input::State();
  if (!in) return;
  const Vector2 center = JoystickCenter();
  const float radius = JoystickRadius();
  const float half = float(Screen::Width()) * 0.5f;
  bool joySeen = false, lookSeen = false;
  Vector2 look, mouse = in->PointerLookDelta();
  for (int i = 0; i < in->TouchCount(); ++i) {
    const Touch& t = in->GetTouch(i);
    const bool over = t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled;
    if (t.FingerId == MouseFinger) {
      if (t.Phase == TouchPhase::Began) mouseIsUi_ = false;
      else if (!mouseIsUi_ && t.Phase != TouchPhase::Canceled) mouse = mouse + t.DeltaPosition;
      continue;
    }
    touchSeen_ = true;
    if (t.Phase == TouchPhase::Began) {
      // The catching area is twice the joystick's radius: on a 1280 x 720 screen the radius is 72,
      // the centre (144, 144), and a touch within 144 pixels of it takes the stick.
      if (joyFinger_ < 0 && (t.Position - center).Magnitude() <= 2 * radius) {
        joyFinger_ = t.FingerId;
        // Consuming the press marks it as taken for code that checks presses later in the frame.
        if (int p = PressAt(*in, t.Position); p >= 0) in->ConsumePress(size_t(p));
      } else if (lookFinger_ < 0 && t.Position.x >= half) {
        lookFinger_ = t.FingerId;
      }
    }
    if (t.FingerId == joyFinger_) {
      joySeen = !over;
      Vector2 v = (t.Position - center) / radius;
      float m = v.Magnitude();
      // Beyond the radius only the direction counts, so the stick's length stays at most 1.
      joy_ = m > 1 ? v / m : v;
    } else if (t.FingerId == lookFinger_) {
      lookSeen = !over;
      if (t.Phase != TouchPhase::Began && t.Phase != TouchPhase::Canceled) look = look + t.DeltaPosition;
    }
  }
  // Also frees the stick when its finger is missing from the touch list without having reported an
  // end.
  if (!joySeen) { joyFinger_ = -1; joy_ = {}; }
  if (!lookSeen) lookFinger_ = -1;

  auto key = [&](Key a, Key b) { return in->GetKey(a) || in->GetKey(b) ? 1.f : 0.f; };
  const float h = key(Key::D, Key::Right) - key(Key::A, Key::Left);
  const float v = key(Key::W, Key::Up) - key(Key::S, Key::Down);
  Write(Horizontal, std::clamp(h + joy_.x, -1.f, 1.f));
  Write(Vertical, std::clamp(v + joy_.y, -1.f, 1.f));
  // Touch look is scaled by screen height, so a drag over the same share of the height turns
  // equally at any resolution; mouse movement is scaled per pixel.
  const float scale = LookPerScreenHeight / float(std::max(1, Screen::Height()));
  Write(RotationX, look.x * scale + mouse.x * MouseLookPerPixel);
  Write(RotationY, look.y * scale + mouse.y * MouseLookPerPixel);
  if (first_) Write(Depth, 0);
  first_ = false;
}

// The UI has had its say by now: a mouse press it took is a button press, not a look drag.
void AxisInput::AfterUpdate() {
  InputState* in = Input::State();
  if (!in) return;
  for (int i = 0; i < in->TouchCount(); ++i) {
    const Touch& t = in->GetTouch(i);
    if (t.Phase != TouchPhase::Began) continue;
    int p = PressAt(*in, t.Position);
    // The joystick's own press is consumed too, but its finger matches neither branch below, so
    // the stick keeps it.
    if (p < 0 || !in->PressConsumed(size_t(p))) continue;
    if (t.FingerId == MouseFinger) mouseIsUi_ = true;
    else if (t.FingerId == lookFinger_) lookFinger_ = -1;
  }
}

}  // namespace Engine
