#pragma once
// Feeds SDL's keyboard, mouse, touch and text events into the InputState.
#include <cstdint>
#include <vector>

#include "platform/core/Input.h"

union SDL_Event;

namespace Engine {

class SdlInput {
 public:
  // `width` and `height` are the window's size in pixels (touch positions arrive normalised).
  void Handle(const SDL_Event& e, InputState& in, int width, int height);
  // Every held key and finger let go (the window lost focus).
  void ReleaseAll(InputState& in);
  // With the pointer captured, mouse moves steer the view and clicks land
  // on the crosshair in the middle of the window.
  void SetPointerLocked(bool on) { locked_ = on; }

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
  Vector2 mouse_;
};

Key KeyFromSdl(int32_t sdlKeycode);

}  // namespace Engine
