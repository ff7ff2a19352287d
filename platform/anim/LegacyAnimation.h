#pragma once
// Clips played by name, each moving named children of the object from one
// local pose to another over the clip's length, and holding the last pose:
//
//   auto* anim = box->AddComponent<Engine::LegacyAnimation>();
//   anim->AddClip("Open", 0.5f);
//   anim->AddRotation("Open", "FlapLeft", {0, 0, 0}, {0, 0, 120});
//   anim->AddClip("Close", 0.5f);
//   anim->AddRotation("Close", "FlapLeft", {0, 0, 120}, {0, 0, 0});
//   anim->Play("Open");
//
// A target is a child path below the object ("Lid", "Top/FlapLeft") or, when
// no such path exists, the first descendant of that name.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine {

class GameObject;

class LegacyAnimation final : public Behaviour<LegacyAnimation> {
 public:
  bool PlayAutomatically = false;  // plays the first clip when the object starts
  float Speed = 1;

  void AddClip(std::string name, float length);
  void AddRotation(std::string_view clip, std::string target, Vector3 fromEuler, Vector3 toEuler);
  void AddMove(std::string_view clip, std::string target, Vector3 fromPosition, Vector3 toPosition);
  bool HasClip(std::string_view name) const;
  float ClipLength(std::string_view name) const;  // 0 when missing

  // Plays from the start; false when there is no such clip.
  bool Play(std::string_view name);
  bool Play();  // the first clip
  void Stop();
  bool IsPlaying() const { return playing_; }
  bool IsPlaying(std::string_view name) const { return playing_ && current_ == name; }
  const std::string& CurrentClip() const { return current_; }  // the last one played
  float CurrentTime() const { return time_; }

  // Advances and poses; LateUpdate does this with scaled time.
  void Advance(float dt);
  void Start() override;
  void LateUpdate() override;
  void Describe(DumpFields& out) const override;

 private:
  struct Curve {
    std::string Target;
    bool Rotation = true;
    Vector3 From, To;
  };
  struct Clip {
    std::string Name;
    float Length = 1;
    std::vector<Curve> Curves;
  };
  Clip* Find(std::string_view name);
  const Clip* Find(std::string_view name) const;
  void Pose(const Clip& c, float t);
  std::vector<Clip> clips_;
  std::string current_;
  float time_ = 0;
  bool playing_ = false;
};

}  // namespace Engine
