#pragma once
// The axis provider: turns keys, mouse drags and touches into the named axes
// the game reads with Input::GetAxis.
//   "Horizontal", "Vertical"  move, -1..1: WASD / arrows, or the on-screen
//                             joystick under the left thumb (touch)
//   "RotationX", "RotationY"  look, this frame's drag in degrees-to-turn:
//                             mouse drag anywhere, or a touch drag that starts
//                             on the right half; right and up are positive
//   "Depth"                   always present; scripts may set it
// An axis is written only when what feeds it changes, so values set by
// scripts or tests hold until a key, drag or the joystick moves it.
// Install it after InputState, before the UI.
#include <array>

#include "platform/core/Input.h"

namespace Engine {

class AxisInput final : public Service {
 public:
  // Look a full-height touch swipe gives: at the settings' middle sensitivity
  // (x 6, as for the mouse) it turns 180 degrees.
  float LookPerScreenHeight = 30;
  // Look per pixel of mouse movement, dragged or with the pointer captured:
  // at the settings' middle sensitivity (x 6) a 100-pixel move turns 15 degrees.
  float MouseLookPerPixel = 0.025f;

  // The joystick's resting place and reach, in screen points; a touch that
  // starts within twice the radius takes it (that press never reaches UI or world).
  Vector2 JoystickCenter() const;
  float JoystickRadius() const;
  bool JoystickHeld() const { return joyFinger_ >= 0; }
  Vector2 JoystickValue() const { return joy_; }  // each -1..1, length at most 1
  // A touch screen has been used: the joystick is worth drawing.
  bool TouchSeen() const { return touchSeen_; }

  void BeginFrame() override;
  void AfterUpdate() override;

 private:
  void Write(int axis, float value);
  int joyFinger_ = -1, lookFinger_ = -1;
  bool mouseIsUi_ = false;  // the mouse press went to the UI: not a look drag
  Vector2 joy_;
  std::array<float, 5> written_{};
  bool first_ = true, touchSeen_ = false;
};

// The mouse is finger 0; touch fingers are numbered from 1.
inline constexpr int MouseFinger = 0;

}  // namespace Engine
