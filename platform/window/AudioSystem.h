#pragma once
// The audio service. In a window it plays on SDL_mixer (MixerAudio); headless,
// and when there is no sound card, this base stands in: same behaviour and
// timing, no device. Both record every play, so tests can check that a sound
// was played.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/window/AudioClips.h"
#include "platform/window/AudioSource.h"

namespace Engine {

struct PlayRecord {
  std::string Object;  // path of the source's object
  std::string Clip;
  float Volume;
  bool OneShot, Loop;
  double Time;  // unscaled game time
};

class AudioSystem : public Service {
 public:
  // Voice handles are never reused; 0 is none.
  uint64_t Start(const AudioSource& src, const AudioClip& clip, float volume, bool loop, bool oneShot);
  void Stop(uint64_t voice);
  bool IsPlaying(uint64_t voice) const;
  void SetVolume(uint64_t voice, float volume);

  // The most recent plays, oldest first (kept to a few hundred).
  const std::vector<PlayRecord>& Played() const { return played_; }
  int CountPlays(std::string_view clip) const;
  void ClearPlayed() { played_.clear(); }
  // True when sound reaches a device.
  virtual bool Audible() const { return false; }

  void SetMasterVolume(float v);
  float MasterVolume() const { return master_; }

  void OnSceneUnloading() override;

 protected:
  virtual uint64_t StartVoice(const AudioClip& clip, float volume, bool loop);
  virtual void StopVoice(uint64_t voice);
  virtual bool VoicePlaying(uint64_t voice) const;
  virtual void VoiceVolume(uint64_t voice, float volume) { (void)voice; (void)volume; }
  virtual void StopAll();

 private:
  struct Voice {
    uint64_t Id;
    double End;  // unscaled time; infinite when looping
  };
  std::vector<Voice> voices_;  // the stand-in's idea of what is sounding
  std::vector<PlayRecord> played_;
  uint64_t next_ = 1;
  float master_ = 1;
};

namespace Audio {
AudioSystem* System();  // null when no audio service is installed
}  // namespace Audio

}  // namespace Engine
