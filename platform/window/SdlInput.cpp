/*
 * Turns SDL events into key, text and pointer calls on an InputState. Each touch gets a small id
 * of its own, while the left mouse button acts as MouseFinger by one of two routes: the free
 * pointer at its real position, or CapturedMouse when the pointer is locked. The two routes keep
 * separate held flags, so a press ends on the route it began on even if the lock changes in
 * between. Last positions are remembered so ReleaseAll can end presses without an event to read
 * them from.
 */
#include "platform/window/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/window/AxisInput.h"

namespace Engine {

Key KeyFromSdl(int32_t k) {
  switch (k) {
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_q: return Key::Q;
    case SDLK_e: return Key::E;
    case SDLK_f: return Key::F;
    case SDLK_r: return Key::R;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return Key::Shift;
    case SDLK_LCTRL: case SDLK_RCTRL: return Key::Ctrl;
    case SDLK_F11: return Key::F11;
    case SDLK_g: return Key::G;
    case SDLK_p: return Key::P;
    case SDLK_LALT: case SDLK_RALT: return Key::Alt;
    case SDLK_PERIOD: case SDLK_KP_PERIOD: case SDLK_COMMA: case SDLK_KP_COMMA: return Key::Period;
    default: break;
  }
  if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Digit0) + (k - SDLK_0));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return Key(int(Key::Digit1) + (k - SDLK_KP_1));
  // SDL places keypad 0 after keypad 9, so it falls outside the range above.
  if (k == SDLK_KP_0) return Key::Digit0;
  return Key::None;
}

// Returns the id already given to this SDL finger; an unknown one gets -1, or a new id when create
// is set. With ids 1 and 3 in use the next is 2.
int SdlInput::FingerFor(int64_t sdl, bool create) {
  for (auto& f : fingers_)
    if (f.Sdl == sdl) return f.Id;
  if (!create) return -1;
  int id = 1;  // the smallest free number: finger ids stay small like on phones
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const FingerMap& f) { return f.Id == id; })) ++id;
  fingers_.push_back({sdl, id, {}});
  return id;
}

Vector2 SdlInput::Remember(int id, Vector2 p) {
  for (auto& f : fingers_)
    if (f.Id == id) f.Last = p;
  return p;
}

void SdlInput::Handle(const SDL_Event& e, InputState& in, int w, int h) {
  // SDL counts y down from the top, the pointer calls count it up from the bottom.
  const auto flip = [&](float x, float y) { return Vector2{x, float(h) - y}; };
  switch (e.type) {
    case SDL_KEYDOWN:
      // Auto-repeat is dropped, so holding a key reports a single KeyDown.
      if (!e.key.repeat)
        if (Key k = KeyFromSdl(e.key.keysym.sym); k != Key::None) in.KeyDown(k);
      break;
    case SDL_KEYUP:
      if (Key k = KeyFromSdl(e.key.keysym.sym); k != Key::None) in.KeyUp(k);
      break;
    case SDL_TEXTINPUT: in.TypeText(e.text.text); break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report touches as mouse events; taking them here would count a touch twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (locked_) {
        // A press from before the lock still holds MouseFinger, so a second one must not start.
        if (!mouseDown_) captured_.Down(in, w, h);
        break;
      }
      mouse_ = flip(float(e.button.x), float(e.button.y));
      in.PointerDown(MouseFinger, mouse_);
      mouseDown_ = true;
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      if (locked_) {
        captured_.Motion(in, float(e.motion.xrel), float(e.motion.yrel), w, h);
        break;
      }
      if (!mouseDown_) break;
      mouse_ = flip(float(e.motion.x), float(e.motion.y));
      in.PointerMove(MouseFinger, mouse_);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      // Asks Held and not locked_, so a captured press still ends here after the lock is gone.
      if (captured_.Held()) {
        captured_.Up(in);
        break;
      }
      if (!mouseDown_) break;
      in.PointerUp(MouseFinger, flip(float(e.button.x), float(e.button.y)));
      mouseDown_ = false;
      break;
    case SDL_FINGERDOWN: {
      int id = FingerFor(e.tfinger.fingerId, true);
      in.PointerDown(id, Remember(id, flip(e.tfinger.x * float(w), e.tfinger.y * float(h))));
      break;
    }
    case SDL_FINGERMOTION:
      if (int id = FingerFor(e.tfinger.fingerId, false); id > 0)
        in.PointerMove(id, Remember(id, flip(e.tfinger.x * float(w), e.tfinger.y * float(h))));
      break;
    case SDL_FINGERUP:
      if (int id = FingerFor(e.tfinger.fingerId, false); id > 0) {
        in.PointerUp(id, flip(e.tfinger.x * float(w), e.tfinger.y * float(h)));
        // Frees the id for the next touch.
        fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [&](const FingerMap& f) { return f.Id == id; }),
                       fingers_.end());
      }
      break;
    default: break;
  }
}

void CapturedMouse::Down(InputState& in, int w, int h) {
  at_ = {float(w) * 0.5f, float(h) * 0.5f};
  in.PointerDown(MouseFinger, at_);
  held_ = true;
}

void CapturedMouse::Motion(InputState& in, float dx, float dy, int w, int h) {
  if (!held_) {
    in.PointerLook({dx, -dy});
    return;
  }
  // dy is subtracted because SDL's y points down. The clamp stops the finger at the window's edge:
  // at x 790 of 800, a move of 30 lands on 800.
  at_ = {std::clamp(at_.x + dx, 0.f, float(w)), std::clamp(at_.y - dy, 0.f, float(h))};
  in.PointerMove(MouseFinger, at_);
}

void CapturedMouse::Up(InputState& in, bool canceled) {
  // Lets ReleaseAll call this whether or not a press is held.
  if (!held_) return;
  in.PointerUp(MouseFinger, at_, canceled);
  held_ = false;
}

void SdlInput::SetPointerLocked(bool on) { locked_ = on; }

void SdlInput::ReleaseAll(InputState& in) {
  for (int k = 1; k < int(Key::Count); ++k)
    if (in.GetKey(Key(k))) in.KeyUp(Key(k));
  for (auto& f : fingers_) in.PointerUp(f.Id, f.Last, true);
  fingers_.clear();
  if (mouseDown_) in.PointerUp(MouseFinger, mouse_, true);
  captured_.Up(in, true);
  mouseDown_ = false;
}

}  // namespace Engine
