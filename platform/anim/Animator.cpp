/*
 * Runs layered state machines over named states and turns the result into walk, arm and card
 * amounts for the model. Callers set parameters or call Play and CrossFade. LateUpdate then moves
 * the clocks of the layers that have a state, tries their transitions against the parameters,
 * clears the triggers and hands the gathered pose to the rig. Play, CrossFade and the transitions
 * all change state through Enter, which starts or cancels a fade.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Engine {
namespace {
// GetCurrentStateName returns a reference, so its empty answer must outlive the call.
const std::string kNoState;
}

Animator::Animator() {
  Layer base;
  base.Name = "Base Layer";
  layers_.push_back(std::move(base));
}

int Animator::AddLayer(std::string name, float weight) {
  Layer l;
  l.Name = std::move(name);
  l.Weight = Mathf::Clamp01(weight);
  layers_.push_back(std::move(l));
  return int(layers_.size()) - 1;
}

void Animator::AddState(int layer, std::string name, float length, bool loop, StatePose pose) {
  if (layer < 0 || layer >= int(layers_.size())) {
    Log::Warning("Animator: no layer " + std::to_string(layer) + " for state " + name);
    return;
  }
  Layer& l = layers_[size_t(layer)];
  // The minimum length keeps the division in Advance away from zero.
  l.States.push_back({std::move(name), std::max(length, 1e-4f), loop, pose});
  if (l.Current < 0) l.Current = 0;
}

// Transitions are tried in the order they were added. State names are not checked here: a rule
// whose target does not exist is skipped in Advance, so states may be added afterwards.
void Animator::AddTransition(int layer, std::string from, std::string to, std::function<bool(const Animator&)> when,
                             float fade, bool atEnd) {
  if (layer < 0 || layer >= int(layers_.size())) return;
  layers_[size_t(layer)].Transitions.push_back({std::move(from), std::move(to), std::move(when), fade, atEnd});
}

int Animator::GetLayerIndex(std::string_view name) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].Name == name) return int(i);
  return -1;
}

int Animator::FindState(const Layer& l, std::string_view name) const {
  for (size_t i = 0; i < l.States.size(); ++i)
    if (l.States[i].Name == name) return int(i);
  return -1;
}

bool Animator::HasState(int layer, std::string_view name) const {
  const Layer* l = LayerAt(layer);
  return l && FindState(*l, name) >= 0;
}

// ---- parameters

const Animator::Param* Animator::FindParam(std::string_view name) const {
  for (auto& p : params_)
    if (p.Name == name) return &p;
  return nullptr;
}

// Finds the parameter or creates it at 0. The reference points into the vector, so use it before
// another parameter is added.
Animator::Param& Animator::ParamFor(std::string_view name) {
  for (auto& p : params_)
    if (p.Name == name) return p;
  Param p;
  p.Name = std::string(name);
  params_.push_back(std::move(p));
  return params_.back();
}

void Animator::SetFloat(std::string_view n, float v) { ParamFor(n).Value = v; }
float Animator::GetFloat(std::string_view n) const { auto* p = FindParam(n); return p ? p->Value : 0.f; }
// Integers share the float storage, which is exact only up to 16777216 in size; 16777217 reads
// back as 16777216.
void Animator::SetInteger(std::string_view n, int v) { ParamFor(n).Value = float(v); }
int Animator::GetInteger(std::string_view n) const { auto* p = FindParam(n); return p ? int(p->Value) : 0; }
void Animator::SetBool(std::string_view n, bool v) { ParamFor(n).Value = v ? 1.f : 0.f; }
bool Animator::GetBool(std::string_view n) const { auto* p = FindParam(n); return p && p->Value != 0; }
// Only marks the parameter for clearing. SetTrigger has already set its value to true, and Advance
// sets it back to 0.
void Animator::MarkTrigger(std::string_view n) { ParamFor(n).Trigger = true; }

// ---- playback

int Animator::ResolveLayer(std::string_view state, int layer) const {
  // An explicit layer is the only one looked at; there is no fallback to another layer that has
  // the state.
  if (layer >= 0) return layer < int(layers_.size()) && FindState(layers_[size_t(layer)], state) >= 0 ? layer : -1;
  for (size_t i = 0; i < layers_.size(); ++i)
    if (FindState(layers_[i], state) >= 0) return int(i);
  return -1;
}

void Animator::Enter(Layer& l, int state, float fade, float normalizedTime) {
  // A fade needs a different state to come from, so entering the current state again restarts it
  // with a cut. Starting a fade during another one drops the older outgoing state, since a layer
  // remembers just one.
  if (fade > 0 && l.Current >= 0 && l.Current != state) {
    l.Previous = l.Current;
    l.PreviousTime = l.Time;
    l.FadeLength = fade;
    l.FadeElapsed = 0;
  } else {
    l.Previous = -1;
    l.FadeLength = 0;
  }
  l.Current = state;
  l.Time = normalizedTime;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  int li = ResolveLayer(state, layer);
  if (li < 0) {
    Log::Warning("Animator.Play: no state \"" + std::string(state) + "\"" +
                 (Owner() ? " on " + Owner()->Name : std::string()));
    return;
  }
  Layer& l = layers_[size_t(li)];
  Enter(l, FindState(l, state), 0, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
  int li = ResolveLayer(state, layer);
  if (li < 0) {
    Log::Warning("Animator.CrossFade: no state \"" + std::string(state) + "\"");
    return;
  }
  Layer& l = layers_[size_t(li)];
  Enter(l, FindState(l, state), seconds, 0);
}

void Animator::SetLayerWeight(int layer, float w) {
  if (layer >= 0 && layer < int(layers_.size())) layers_[size_t(layer)].Weight = Mathf::Clamp01(w);
}
float Animator::GetLayerWeight(int layer) const {
  const Layer* l = LayerAt(layer);
  return l ? l->Weight : 0.f;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
  const Layer* l = LayerAt(layer);
  return l && l->Current >= 0 ? l->States[size_t(l->Current)].Name : kNoState;
}

float Animator::GetCurrentClipLength(int layer) const {
  const Layer* l = LayerAt(layer);
  return l && l->Current >= 0 ? l->States[size_t(l->Current)].Length : 0.f;
}

float Animator::GetNormalizedTime(int layer) const {
  const Layer* l = LayerAt(layer);
  return l ? l->Time : 0.f;
}

bool Animator::IsInTransition(int layer) const {
  const Layer* l = LayerAt(layer);
  return l && l->Previous >= 0 && l->FadeElapsed < l->FadeLength;
}

// Clocks are normalized: with Speed 1, a dt of 0.5 on a 2 second clip adds 0.25. Each layer moves
// its clock first and then takes at most one transition, so a chain of states needs one update per
// step.
void Animator::Advance(float dt) {
  float step = dt * Speed;
  for (auto& l : layers_) {
    if (l.Current < 0) continue;
    l.Time += step / l.States[size_t(l.Current)].Length;
    if (l.Previous >= 0) {
      l.PreviousTime += step / l.States[size_t(l.Previous)].Length;
      // The absolute value lets a fade finish when a negative Speed plays clips backwards. At
      // Speed 0 the fade stands still with the clips.
      l.FadeElapsed += std::fabs(step);
      if (l.FadeElapsed >= l.FadeLength) l.Previous = -1;
    }
    for (auto& t : l.Transitions) {
      const std::string& cur = l.States[size_t(l.Current)].Name;
      // Skipping rules that lead to the current state keeps an "any state" rule from restarting
      // its target on every update while its condition holds.
      if (t.To == cur || (!t.From.empty() && t.From != cur)) continue;
      // Time is not wrapped for looping clips, so this also holds for them once the first pass is
      // over.
      if (t.AtEnd && l.Time < 1.f) continue;
      if (t.When && !t.When(*this)) continue;
      int to = FindState(l, t.To);
      if (to < 0) continue;
      Enter(l, to, t.Fade, 0);
      break;
    }
  }
  // Cleared after the loop so that every layer sees the trigger in the same update. It is cleared
  // even when no transition used it.
  for (auto& p : params_)
    if (p.Trigger) { p.Trigger = false; p.Value = 0; }
}

PoseInputs Animator::Gather() const {
  PoseInputs in;
  in.WalkSpeed = GetFloat("Speed");
  // Gives the pitch, arm and card amounts of one state at one time. HoldCard takes priority over
  // Reach, and passing true keeps the card out until the state is left, whether or not the clip
  // loops.
  auto poseOf = [](const State& s, float t, float& pitch, float& arm, float& card) {
    if (s.Pose.HoldCard) {
      pitch = -75.f;
      arm = card = ReachAmount(t, true);
    } else if (s.Pose.Reach != ArmReach::None) {
      pitch = ReachPitch(s.Pose.Reach);
      arm = ReachAmount(t, s.Loop);
      card = 0;
    } else {
      pitch = arm = card = 0;
    }
  };
  for (size_t i = 0; i < layers_.size(); ++i) {
    const Layer& l = layers_[i];
    if (l.Current < 0) continue;
    float w = i == 0 ? 1.f : l.Weight;  // the base layer always counts fully
    float pitch, arm, card;
    poseOf(l.States[size_t(l.Current)], l.Time, pitch, arm, card);
    if (l.Previous >= 0 && l.FadeLength > 0) {
      float k = Mathf::Clamp01(l.FadeElapsed / l.FadeLength);
      float p0, a0, c0;
      poseOf(l.States[size_t(l.Previous)], l.PreviousTime, p0, a0, c0);
      // Going from a reach to Idle, the new pitch would be 0 and the arm would swing round while
      // it drops. Keeping the old pitch lets only the amount fade: a quarter of the way through, 1
      // has become 0.75.
      if (a0 > 0 && arm <= 0) pitch = p0;  // fading out of a reach keeps its direction
      arm = a0 + (arm - a0) * k;
      card = c0 + (card - c0) * k;
    }
    // A higher layer overrides the ones below it by its weight, where it reaches at all.
    if (arm > 0 || card > 0) {
      float a = arm * w;
      // With no reach below, the pitch is taken whole, as there is no direction to blend from.
      // Otherwise it is mixed by weight: -40 below and -90 here at weight 0.5 give -65.
      in.ArmPitch = in.ArmAmount > 0 ? in.ArmPitch + (pitch - in.ArmPitch) * w : pitch;
      in.ArmAmount = in.ArmAmount + (a - in.ArmAmount) * w;
      in.CardAmount = in.CardAmount + (card * w - in.CardAmount) * w;
    }
  }
  return in;
}

// Advancing comes first so the pose shows a state entered in this same update. The rig's time is
// scaled by Speed too, so the walk cycle keeps pace with the clips.
void Animator::LateUpdate() {
  float dt = Time::DeltaTime();
  Advance(dt);
  rig_.Apply(Owner(), Gather(), dt * Speed);
}

void Animator::Describe(DumpFields& out) const {
  out.Text("state", GetCurrentStateName(0));
  out.Number("normalizedTime", GetNormalizedTime(0));
}

}  // namespace Engine
