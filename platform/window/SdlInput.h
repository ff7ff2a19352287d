#pragma once
// Feeds SDL's keyboard, mouse, touch and text events into the InputState.
#include <cstdint>
#include <vector>

#include "platform/core/Input.h"

union SDL_Event;

namespace Engine {

// The mouse while the window holds the pointer: moves steer the view, a press
// lands on the crosshair in the middle of the window, and a drag with the
// button held moves a finger from there (steering as drags do), so a swipe
// still reads as a swipe.
class CapturedMouse {
 public:
  void Down(InputState& in, int w, int h);
  // SDL's relative motion: pixels, y down.
  void Motion(InputState& in, float dx, float dy, int w, int h);
  void Up(InputState& in, bool canceled = false);
  bool Held() const { return held_; }

 private:
  bool held_ = false;
  Vector2 at_;
};

class SdlInput {
 public:
  // `width` and `height` are the window's size in pixels (touch positions arrive normalised).
  void Handle(const SDL_Event& e, InputState& in, int width, int height);
  // Every held key and finger let go (the window lost focus).
  void ReleaseAll(InputState& in);
  // With the pointer captured the mouse acts as CapturedMouse says.
  void SetPointerLocked(bool on);

 private:
  int FingerFor(int64_t sdlFinger, bool create);
  Vector2 Remember(int id, Vector2 p);
  struct FingerMap {
    int64_t Sdl;
    int Id;
    Vector2 Last;
  };
  std::vector<FingerMap> fingers_;
  bool mouseDown_ = false, locked_ = false;
  CapturedMouse captured_;
  Vector2 mouse_;
};

Key KeyFromSdl(int32_t sdlKeycode);

}  // namespace Engine
