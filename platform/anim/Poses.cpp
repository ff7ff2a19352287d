#include "platform/anim/Poses.h"

#include <cmath>
#include <string_view>

#include "platform/core/GameObject.h"

namespace Engine {
namespace {

float Smooth(float e0, float e1, float x) {
  float t = Mathf::Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// A turn about x alone: one sine and cosine where Quaternion::Euler takes three of each.
Quaternion PitchOf(float degrees) {
  const float h = degrees * (Mathf::Deg2Rad * 0.5f);
  return {std::sin(h), 0, 0, std::cos(h)};
}

}  // namespace

float ReachPitch(ArmReach r) {
  switch (r) {
    case ArmReach::High: return -165.f;
    case ArmReach::Middle: return -90.f;
    case ArmReach::Low: return -40.f;
    case ArmReach::None: return 0.f;
  }
  return 0.f;
}

float ReachAmount(float t, bool loop) {
  if (loop) return Smooth(0.f, 0.3f, t);
  // Rises, holds and falls back: 0.5 at time 0.15, 1 from 0.3 to 0.7, 0.5 again at 0.85 and 0 from
  // 1 on.
  return Smooth(0.f, 0.3f, t) * (1.f - Smooth(0.7f, 1.f, t));
}

void PoseRig::Bind(GameObject* root) {
  auto bind = [&](Part& p, std::string_view name) {
    // A missing part stays null and Apply passes over it. Binding happens once, so a part added
    // afterwards is not picked up.
    GameObject* g = root->FindDeep(name);
    p.Obj = g;
    if (!g) return;
    p.RestPos = g->LocalPosition();
    p.RestRot = g->LocalRotation();
    p.RestScale = g->LocalScale();
  };
  bind(body_, "Body");
  bind(legL_, "LegLeft");
  bind(legR_, "LegRight");
  bind(armL_, "ArmLeft");
  bind(armR_, "ArmRight");
  bind(card_, "Card");
  bound_ = true;
}

void PoseRig::Apply(GameObject* root, const PoseInputs& in, float dt) {
  if (!root) return;
  if (!bound_) Bind(root);
  float walk = Mathf::Clamp01(in.WalkSpeed);
  // Standing with the pose it had last frame, every part is already where this
  // would put it: a queue of customers waiting costs nothing here.
  if (walk <= 0 && posed_ && last_.WalkSpeed <= 0 && last_.ArmPitch == in.ArmPitch &&
      last_.ArmAmount == in.ArmAmount && last_.CardAmount == in.CardAmount)
    return;
  posed_ = true;
  last_ = in;
  // About two steps a second at a stroll, quicker when running.
  phase_ = std::fmod(phase_ + dt * (2.f * Mathf::PI) * (0.9f + 0.6f * std::max(0.f, in.WalkSpeed)), 2.f * Mathf::PI);
  if (walk <= 0) phase_ = 0;
  float swing = std::sin(phase_);
  float amount = Mathf::Clamp01(in.ArmAmount);
  if (GameObject* b = body_.Obj.Get()) {
    b->SetLocalPosition(body_.RestPos + Vector3{0, 0.04f * walk * std::fabs(swing), 0});
    // Standing, the body leans into a reach, so a pick reads from across the
    // store: forward to a low shelf or the counter, back a little to a high one.
    const float lean = in.ArmPitch > -60.f ? 14.f : in.ArmPitch > -120.f ? 7.f : -6.f;
    b->SetLocalRotation(body_.RestRot * PitchOf(lean * amount * (1.f - walk)));
  }
  auto pitch = [](Part& p, float degrees) {
    if (GameObject* g = p.Obj.Get()) g->SetLocalRotation(p.RestRot * PitchOf(degrees));
  };
  pitch(legL_, 30.f * walk * swing);
  pitch(legR_, -30.f * walk * swing);
  pitch(armL_, -26.f * walk * swing);
  float armWalk = 26.f * walk * swing;
  pitch(armR_, armWalk + (in.ArmPitch - armWalk) * amount);
  if (GameObject* c = card_.Obj.Get()) c->SetLocalScale(card_.RestScale * Mathf::Clamp01(in.CardAmount));
}

}  // namespace Engine
