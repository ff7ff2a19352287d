#pragma once
// A capsule moved by code: Move(displacement) slides along walls, steps over
// ledges up to StepOffset and reports whether it stands on something (any
// ground under it, as the last Move found it). The capsule is a collider of its
// own (rays and triggers see it); it does not push bodies, and what hangs below
// its object (a carried box) never blocks it. Disable it to teleport freely.
#include "platform/physics/Collider.h"

namespace Engine {

namespace CollisionFlags {
inline constexpr int None = 0, Sides = 1, Above = 2, Below = 4;
}

class CharacterController : public Behaviour<CharacterController, Collider> {
 public:
  float Height = 2.f;  // end to end, caps included
  float Radius = 0.5f;
  float StepOffset = 0.3f;
  float SkinWidth = 0.01f;

  // Moves by `motion` this frame; returns CollisionFlags bits.
  int Move(Vector3 motion);
  bool IsGrounded() const { return grounded_; }
  Vector3 Velocity() const { return velocity_; }
  int LastFlags() const { return flags_; }

  ColliderKind Kind() const override { return ColliderKind::Character; }
  Vector3 LocalHalfExtents() const override { return {Radius, Height * 0.5f, Radius}; }
  void OnDisable() override;

 private:
  bool grounded_ = false;
  int flags_ = 0;
  Vector3 velocity_;
  bool warned_ = false;
};

}  // namespace Engine
