#pragma once
// Procedural poses, so a player sees what a model is doing without skinned
// clips. They move children of the animated object found by name (at any
// depth), each relative to the pose it had when first seen:
//   "Body"                 bobs up and down while the float parameter "Speed" > 0,
//                          and leans into a reach (forward low, back high)
//   "LegLeft", "LegRight"  swing about x while walking
//   "ArmLeft"              swings opposite the legs while walking
//   "ArmRight"             swings too, and reaches (rotation about x) when the
//                          state's pose asks: High above the head, Middle
//                          straight ahead, Low down in front; it holds the card out
//   "Card"                 scaled from nothing to its own size while a state
//                          with HoldCard plays, hidden (scale 0) otherwise
// A lid or flap is the LegacyAnimation's business (see LegacyAnimation.h).
#include "platform/core/Object.h"
#include "platform/core/Math.h"

namespace Engine {

class GameObject;

enum class ArmReach { None, Low, Middle, High };

struct StatePose {
  ArmReach Reach = ArmReach::None;
  bool HoldCard = false;
};

// What the controller hands the rig each frame.
struct PoseInputs {
  float WalkSpeed = 0;   // the "Speed" parameter
  float ArmPitch = 0;    // degrees about x for "ArmRight" (negative raises it forward)
  float ArmAmount = 0;   // 0..1: how far the reach has taken over from walking
  float CardAmount = 0;  // 0..1
};

// Degrees about x that reach the arm to each height.
float ReachPitch(ArmReach r);
// How far a reach has gone at a normalized time: out, hold, back for a clip
// that plays once; out and hold for a looping one.
float ReachAmount(float normalizedTime, bool loop);

class PoseRig {
 public:
  // Finds the named children the first time, and poses them.
  void Apply(GameObject* root, const PoseInputs& in, float dt);

 private:
  struct Part {
    Ref<GameObject> Obj;
    Vector3 RestPos, RestScale;
    Quaternion RestRot;
  };
  void Bind(GameObject* root);
  bool bound_ = false;
  bool posed_ = false;  // last_ holds what the parts were last posed with
  PoseInputs last_;
  float phase_ = 0;
  Part body_, legL_, legR_, armL_, armR_, card_;
};

}  // namespace Engine
