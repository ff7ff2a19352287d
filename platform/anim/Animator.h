#pragma once
// An animation controller: parameters, layers of named states with their clip
// lengths (data given with each model), playback speed and layer weights.
// Normalized time advances with scaled time in LateUpdate, and then the
// controller poses the model (see Poses.h for the child names it moves).
//
//   auto* anim = model->AddComponent<Engine::Animator>();
//   anim->AddState(0, "Idle", 2.0f);
//   anim->AddState(0, "Walk", 1.0f);
//   anim->AddState(0, "PutHigh", 1.2f, false, {Engine::ArmReach::High});
//   anim->SetFloat("Speed", 1.4f);  // walk bob on "Body", leg swing
//   anim->Play("PutHigh");
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Poses.h"
#include "platform/core/Component.h"

namespace Engine {

class Animator final : public Behaviour<Animator> {
 public:
  Animator();

  float Speed = 1;  // playback speed of every layer

  // ---- set-up
  // Layer 0 ("Base Layer") always exists. Returns the new layer's index.
  int AddLayer(std::string name, float weight = 1);
  // The first state of a layer is where it starts.
  void AddState(int layer, std::string name, float length, bool loop = true, StatePose pose = {});
  // Moves to `to` (cross-fading over `fade` seconds) when `when` holds while
  // in `from` ("" for any other state); with `atEnd`, only once `from` has played through.
  void AddTransition(int layer, std::string from, std::string to, std::function<bool(const Animator&)> when,
                     float fade = 0.1f, bool atEnd = false);
  int LayerCount() const { return int(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;  // -1 when missing
  bool HasState(int layer, std::string_view name) const;

  // ---- parameters (a missing one reads as 0 / false)
  void SetFloat(std::string_view name, float v);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int v);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool v);
  bool GetBool(std::string_view name) const;
  // A trigger holds until the end of the controller's next update.
  void SetTrigger(std::string_view name) { SetBool(name, true); MarkTrigger(name); }
  void ResetTrigger(std::string_view name) { SetBool(name, false); }

  // ---- playback; layer -1 means the first layer that has the state
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
  void CrossFade(std::string_view state, float seconds, int layer = -1);
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;
  const std::string& GetCurrentStateName(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const { return GetCurrentStateName(layer) == state; }
  // Seconds the current state's clip lasts (0 for a layer with no state).
  float GetCurrentClipLength(int layer = 0) const;
  // Plays on past 1 for a clip that does not loop; its pose holds the last frame.
  float GetNormalizedTime(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;

  // Advances the clock by `dt` scaled seconds and applies transitions; LateUpdate does this.
  void Advance(float dt);
  void LateUpdate() override;
  void Describe(DumpFields& out) const override;

 private:
  struct State {
    std::string Name;
    float Length = 1;
    bool Loop = true;
    StatePose Pose;
  };
  struct Transition {
    std::string From, To;
    std::function<bool(const Animator&)> When;
    float Fade = 0.1f;
    bool AtEnd = false;
  };
  struct Layer {
    std::string Name;
    float Weight = 1;
    std::vector<State> States;
    std::vector<Transition> Transitions;
    int Current = -1, Previous = -1;
    float Time = 0, PreviousTime = 0;  // normalized
    float FadeLength = 0, FadeElapsed = 0;
  };
  struct Param {
    std::string Name;
    float Value = 0;
    bool Trigger = false;
  };
  const Layer* LayerAt(int i) const { return i >= 0 && i < int(layers_.size()) ? &layers_[size_t(i)] : nullptr; }
  int FindState(const Layer& l, std::string_view name) const;
  int ResolveLayer(std::string_view state, int layer) const;
  void Enter(Layer& l, int state, float fade, float normalizedTime);
  Param& ParamFor(std::string_view name);
  const Param* FindParam(std::string_view name) const;
  void MarkTrigger(std::string_view name);
  PoseInputs Gather() const;

  std::vector<Layer> layers_;
  std::vector<Param> params_;
  PoseRig rig_;
};

}  // namespace Engine
