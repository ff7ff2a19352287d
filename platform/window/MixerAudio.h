#pragma once
// The audio service on SDL_mixer: one chunk per synthesised clip, one mixer
// channel per sounding voice.
#include <memory>
#include <vector>

#include "platform/window/AudioSystem.h"

struct Mix_Chunk;

namespace Engine {

class MixerAudio final : public AudioSystem {
 public:
  // Null when there is no sound device; the caller then uses the silent stand-in.
  static std::unique_ptr<MixerAudio> Open();
  ~MixerAudio() override;
  bool Audible() const override { return true; }

 protected:
  uint64_t StartVoice(const AudioClip& clip, float volume, bool loop) override;
  void StopVoice(uint64_t voice) override;
  bool VoicePlaying(uint64_t voice) const override;
  void VoiceVolume(uint64_t voice, float volume) override;
  void StopAll() override;

 private:
  MixerAudio() = default;
  int ChannelOf(uint64_t voice) const;
  std::vector<Mix_Chunk*> chunks_;   // in AudioClips::All() order
  std::vector<uint64_t> channelVoice_;  // which voice each channel plays
  uint64_t serial_ = 1;
};

}  // namespace Engine
