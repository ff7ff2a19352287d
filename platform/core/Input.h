#pragma once
// Touch, pointer, keyboard and axis input. The window feeds it from SDL
// events; headless runs and scripted play feed it directly. Screen points are
// in pixels with (0, 0) at the bottom-left corner and y up.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Runtime.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int FingerId = 0;
  Vector2 Position;
  Vector2 DeltaPosition;
  TouchPhase Phase = TouchPhase::Began;
};

// Keys the game and the HUD use; the window maps SDL keys onto these.
enum class Key {
  None, W, A, S, D, Q, E, F, R, Up, Down, Left, Right, Space, Return, Escape, Tab, Backspace, Delete,
  Shift, Ctrl, F11, Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Period, G, P, Alt, Count
};

class InputState final : public Service {
 public:
  // ---- fed by the window or by tests (between frames)
  void PointerDown(int finger, Vector2 screen);
  void PointerMove(int finger, Vector2 screen);
  void PointerUp(int finger, Vector2 screen, bool canceled = false);
  void KeyDown(Key k);
  void KeyUp(Key k);
  void TypeText(std::string_view utf8);
  // Axis values set by an axis provider (joystick, keys, scripts); they hold until changed.
  void SetAxis(std::string_view name, float value);
  // Screen size in pixels.
  void SetScreenSize(int w, int h) { width_ = w; height_ = h; }
  // Mouse movement while the window holds the pointer (pixels, x right, y up).
  void PointerLook(Vector2 delta) { nextLook_ = nextLook_ + delta; }
  // The game asks for the pointer to steer the view (walking); the window
  // captures it unless a panel is open or Alt frees it.
  void RequestPointerLock(bool on) { lockWanted_ = on; }
  bool PointerLockWanted() const { return lockWanted_; }
  // A finger other than the mouse (finger 0) has touched the screen since start.
  bool TouchSeen() const { return touchSeen_; }

  // ---- read by the game during a frame
  int TouchCount() const { return int(touches_.size()); }
  const Touch& GetTouch(int i) const { return touches_.at(size_t(i)); }
  bool GetKey(Key k) const { return keys_[size_t(k)]; }
  bool GetKeyDown(Key k) const { return down_[size_t(k)]; }
  bool GetKeyUp(Key k) const { return up_[size_t(k)]; }
  float GetAxis(std::string_view name) const;
  const std::string& TypedText() const { return typed_; }
  // This frame's mouse movement with the pointer captured.
  Vector2 PointerLookDelta() const { return look_; }
  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }
  // Pointer presses that began this frame (position of each), for UI and world taps.
  const std::vector<Vector2>& PressesThisFrame() const { return presses_; }
  // The UI takes a press so that it does not reach the world.
  void ConsumePress(size_t index) { if (index < consumed_.size()) consumed_[index] = true; }
  bool PressConsumed(size_t index) const { return index < consumed_.size() && consumed_[index]; }

  void BeginFrame() override;

 private:
  struct Axis {
    std::string Name;
    float Value;
  };
  // A finger as events report it between frames; BeginFrame turns it into a Touch.
  struct Finger {
    int Id;
    Vector2 Position, Delta;
    bool Began = false, Moved = false, Ended = false, Canceled = false;
    bool Reported = false;  // its phase has been seen for at least one frame
  };
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  std::array<bool, size_t(Key::Count)> keys_{}, down_{}, up_{}, nextDown_{}, nextUp_{};
  std::vector<Axis> axes_;
  std::string typed_, nextTyped_;
  std::vector<Vector2> presses_, nextPresses_;
  std::vector<bool> consumed_;
  int width_ = 1280, height_ = 720;
  Vector2 look_, nextLook_;
  bool lockWanted_ = false;
  bool touchSeen_ = false;
};

// Static view of the running game's input; safe to call with no input installed.
namespace Input {
int TouchCount();
Touch GetTouch(int i);
bool GetKey(Key k);
bool GetKeyDown(Key k);
float GetAxis(std::string_view name);
InputState* State();
}  // namespace Input

namespace Screen {
int Width();
int Height();
// The 3D scene renders at this factor of the window size (1 = full).
void SetResolutionScale(float factor);
float ResolutionScale();
}  // namespace Screen

}  // namespace Engine
