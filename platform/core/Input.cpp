/*
 * Collects pointer, key, text and look events as they arrive and turns them into a per-frame
 * snapshot for the game. Event methods write to the finger list and the `next` buffers; BeginFrame
 * publishes those and empties them, so an event shows up from the following BeginFrame on. Held
 * keys and axes skip this step and change at once. The Input and Screen functions forward to the
 * current runtime's InputState, with defaults when there is none.
 */
#include "platform/core/Input.h"

#include <algorithm>

namespace Engine {

void InputState::PointerDown(int finger, Vector2 p) {
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.Id == finger; }),
                 fingers_.end());
  Finger f{finger, p, {0, 0}};
  f.Began = true;
  fingers_.push_back(f);
  nextPresses_.push_back(p);
  if (finger != 0) touchSeen_ = true;
}

void InputState::PointerMove(int finger, Vector2 p) {
  for (auto& f : fingers_)
    if (f.Id == finger && !f.Ended) {
      // Adds up over a frame's events: moves of 3 and then 4 pixels report a delta of 7.
      f.Delta = f.Delta + (p - f.Position);
      f.Position = p;
      f.Moved = true;
    }
}

void InputState::PointerUp(int finger, Vector2 p, bool canceled) {
  for (auto& f : fingers_)
    if (f.Id == finger && !f.Ended) {
      f.Delta = f.Delta + (p - f.Position);
      f.Position = p;
      f.Ended = true;
      f.Canceled = canceled;
    }
}

void InputState::KeyDown(Key k) {
  // Only a change from up to down counts, so key repeat gives no further presses. A tap within one
  // frame sets both nextDown_ and nextUp_, so GetKeyDown still sees it though GetKey is already
  // false.
  if (!keys_[size_t(k)]) nextDown_[size_t(k)] = true;
  keys_[size_t(k)] = true;
}

void InputState::KeyUp(Key k) {
  if (keys_[size_t(k)]) nextUp_[size_t(k)] = true;
  keys_[size_t(k)] = false;
}

void InputState::TypeText(std::string_view s) { nextTyped_ += s; }

void InputState::SetAxis(std::string_view name, float v) {
  for (auto& a : axes_)
    if (a.Name == name) { a.Value = v; return; }
  axes_.push_back({std::string(name), v});
}

float InputState::GetAxis(std::string_view name) const {
  for (auto& a : axes_)
    if (a.Name == name) return a.Value;
  return 0.f;
}

void InputState::BeginFrame() {
  // Fingers whose end was reported last frame are gone.
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.Ended && f.Reported; }),
                 fingers_.end());
  touches_.clear();
  for (auto& f : fingers_) {
    Touch t{f.Id, f.Position, f.Delta, TouchPhase::Stationary};
    if (f.Began) {
      // A press that also ended before this frame shows as began now and ended next frame.
      t.Phase = TouchPhase::Began;
      f.Began = false;
    } else if (f.Ended) {
      t.Phase = f.Canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      // Keeps the finger through this frame; the next BeginFrame erases it.
      f.Reported = true;
    } else if (f.Moved) {
      t.Phase = TouchPhase::Moved;
    }
    f.Moved = false;
    f.Delta = {0, 0};
    touches_.push_back(t);
  }
  look_ = nextLook_;
  nextLook_ = {0, 0};
  down_ = nextDown_;
  up_ = nextUp_;
  nextDown_.fill(false);
  nextUp_.fill(false);
  typed_.swap(nextTyped_);
  // After the swap this holds last frame's text, which would otherwise be reported again.
  nextTyped_.clear();
  presses_.swap(nextPresses_);
  nextPresses_.clear();
  // Flags match presses_ by index, so both are renewed together.
  consumed_.assign(presses_.size(), false);
}

namespace {
InputState* S() { return Runtime::Exists() ? Runtime::Current().GetService<InputState>() : nullptr; }
float g_resolutionScale = 1.f;
}  // namespace

namespace Input {
int TouchCount() { return S() ? S()->TouchCount() : 0; }
// With an InputState, an index outside TouchCount() throws, from the vector's at().
Touch GetTouch(int i) { return S() ? S()->GetTouch(i) : Touch{}; }
bool GetKey(Key k) { return S() && S()->GetKey(k); }
bool GetKeyDown(Key k) { return S() && S()->GetKeyDown(k); }
float GetAxis(std::string_view name) { return S() ? S()->GetAxis(name) : 0.f; }
InputState* State() { return S(); }
}  // namespace Input

namespace Screen {
int Width() { return S() ? S()->ScreenWidth() : 1280; }
int Height() { return S() ? S()->ScreenHeight() : 720; }
void SetResolutionScale(float f) { g_resolutionScale = f; }
float ResolutionScale() { return g_resolutionScale; }
}  // namespace Screen

}  // namespace Engine
