#pragma once
// A sound played from a scene object, by clip name (see AudioClips.h).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"

namespace Engine {

class AudioSource final : public Behaviour<AudioSource> {
 public:
  std::string Clip;  // a name from AudioClips (see Clips::)
  float Volume = 1;
  bool Loop = false;
  bool PlayOnAwake = false;  // plays when enabled

  // From the start, replacing what this source was playing.
  void Play();
  // Over whatever plays; `clip` empty means Clip.
  void PlayOneShot(std::string_view clip = {}, float volumeScale = 1);
  void Stop();
  bool IsPlaying() const;

  AudioSource() = default;
  AudioSource(const AudioSource& o)
      : Behaviour(o), Clip(o.Clip), Volume(o.Volume), Loop(o.Loop), PlayOnAwake(o.PlayOnAwake) {}
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Describe(DumpFields& f) const override;

 private:
  uint64_t voice_ = 0, oneShot_ = 0;
  float playingVolume_ = -1;
};

}  // namespace Engine
