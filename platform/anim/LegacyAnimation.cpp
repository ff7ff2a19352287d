/*
 * Moves named child objects between two local poses over the length of a clip. Clips and their
 * curves are added first, then Play picks one by name, poses its start and wakes the component.
 * LateUpdate advances the clip until its length is reached and then puts the component to sleep,
 * so Play has to wake it again.
 */
#include "platform/anim/LegacyAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Engine {

void LegacyAnimation::AddClip(std::string name, float length) {
  // Adding a name again changes the length and keeps the curves already attached.
  if (Clip* c = Find(name)) {
    c->Length = std::max(length, 1e-4f);
    return;
  }
  clips_.push_back({std::move(name), std::max(length, 1e-4f), {}});
}

void LegacyAnimation::AddRotation(std::string_view clip, std::string target, Vector3 from, Vector3 to) {
  if (Clip* c = Find(clip)) c->Curves.push_back({std::move(target), true, from, to});
  else Log::Warning("LegacyAnimation: no clip \"" + std::string(clip) + "\" to add a rotation to");
}

void LegacyAnimation::AddMove(std::string_view clip, std::string target, Vector3 from, Vector3 to) {
  if (Clip* c = Find(clip)) c->Curves.push_back({std::move(target), false, from, to});
  else Log::Warning("LegacyAnimation: no clip \"" + std::string(clip) + "\" to add a move to");
}

// The pointer leads into the vector, so it must not be kept across an AddClip that adds a clip.
LegacyAnimation::Clip* LegacyAnimation::Find(std::string_view name) {
  for (auto& c : clips_)
    if (c.Name == name) return &c;
  return nullptr;
}
const LegacyAnimation::Clip* LegacyAnimation::Find(std::string_view name) const {
  for (auto& c : clips_)
    if (c.Name == name) return &c;
  return nullptr;
}

bool LegacyAnimation::HasClip(std::string_view name) const { return Find(name) != nullptr; }
float LegacyAnimation::ClipLength(std::string_view name) const {
  const Clip* c = Find(name);
  return c ? c->Length : 0.f;
}

bool LegacyAnimation::Play(std::string_view name) {
  const Clip* c = Find(name);
  if (!c) {
    Log::Warning("LegacyAnimation.Play: no clip \"" + std::string(name) + "\"" +
                 (Owner() ? " on " + Owner()->Name : std::string()));
    return false;
  }
  // The name is kept instead of a pointer, because adding clips can move them in memory; Advance
  // looks it up again.
  current_ = c->Name;
  time_ = 0;
  playing_ = true;
  Wake();
  // Posing at once puts the targets at their start values without waiting for LateUpdate.
  Pose(*c, 0);
  return true;
}

bool LegacyAnimation::Play() { return !clips_.empty() && Play(clips_.front().Name); }

// Leaves the children in the pose they have reached.
void LegacyAnimation::Stop() { playing_ = false; }

void LegacyAnimation::Pose(const Clip& c, float t) {
  if (!Owner()) return;
  float k = Mathf::Clamp01(t / c.Length);
  // The ends and the middle stay put while the rest is eased: 0.25 becomes about 0.16.
  k = k * k * (3 - 2 * k);  // eased, as a hinge swings
  for (auto& curve : c.Curves) {
    // Targets are looked up on every pose, so children may be added or replaced later; one that is
    // not found is skipped.
    GameObject* g = Owner()->Find(curve.Target);
    if (!g) g = Owner()->FindDeep(curve.Target);
    if (!g) continue;
    if (curve.Rotation)
      g->SetLocalRotation(Quaternion::Slerp(Quaternion::Euler(curve.From), Quaternion::Euler(curve.To), k));
    else
      g->SetLocalPosition(Vector3::Lerp(curve.From, curve.To, k));
  }
}

void LegacyAnimation::Advance(float dt) {
  if (!playing_) return;
  const Clip* c = Find(current_);
  if (!c) { playing_ = false; return; }
  time_ += dt * Speed;
  // Posing before the end check makes the clip land exactly on its final pose: at 0.52 s of a 0.5
  // s clip, the clamp gives 1.
  Pose(*c, time_);
  if (time_ >= c->Length) playing_ = false;
}

void LegacyAnimation::Start() {
  // A clip already started by a Play call before Start is left running.
  if (PlayAutomatically && !playing_) Play();
}

void LegacyAnimation::LateUpdate() {
  Advance(Time::DeltaTime());
  if (!playing_) Sleep();  // until the next Play: a box's clips stand still most of its life
}

void LegacyAnimation::Describe(DumpFields& out) const {
  out.Text("clip", current_);
  out.Flag("playing", playing_);
}

}  // namespace Engine
