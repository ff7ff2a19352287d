/*
 * Plays clips for scene sources and keeps a log of what was started. An AudioSource finds its clip
 * by name and holds the voice handle that the service returns, with 0 standing for none. The
 * service logs the play, applies the master volume and calls virtual voice methods that a
 * device-backed class can override. The versions here only track when each voice would end on the
 * unscaled clock.
 */
#include "platform/window/AudioSystem.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"

namespace Engine {
namespace {
constexpr size_t kKeptPlays = 512;
double Now() { return Runtime::Exists() ? Runtime::Current().GetClock().Unscaled : 0.0; }
}  // namespace

namespace Audio {
AudioSystem* System() { return Runtime::Exists() ? Runtime::Current().GetService<AudioSystem>() : nullptr; }
}  // namespace Audio

// ---------------------------------------------------------------- source

void AudioSource::Play() {
  AudioSystem* a = Audio::System();
  if (!a) return;
  // The old voice goes first and its handle is cleared, so a missing clip leaves the source with
  // no voice.
  a->Stop(voice_);
  voice_ = 0;
  const AudioClip* clip = AudioClips::Find(Clip);
  if (!clip) {
    Log::Warning("AudioSource on '" + (Owner() ? Owner()->Path() : std::string("?")) + "' has no clip named '" + Clip + "'.");
    return;
  }
  voice_ = a->Start(*this, *clip, Volume, Loop, false);
  playingVolume_ = Volume;
}

void AudioSource::PlayOneShot(std::string_view name, float volumeScale) {
  AudioSystem* a = Audio::System();
  if (!a) return;
  std::string_view n = name.empty() ? std::string_view(Clip) : name;
  const AudioClip* clip = AudioClips::Find(n);
  if (!clip) {
    Log::Warning("No audio clip named '" + std::string(n) + "'.");
    return;
  }
  // Only the newest one-shot is remembered, for IsPlaying. Stop and OnDisable leave one-shots to
  // ring out.
  oneShot_ = a->Start(*this, *clip, Volume * volumeScale, false, true);
}

void AudioSource::Stop() {
  if (AudioSystem* a = Audio::System()) a->Stop(voice_);
  voice_ = 0;
}

bool AudioSource::IsPlaying() const {
  AudioSystem* a = Audio::System();
  return a && (a->IsPlaying(voice_) || a->IsPlaying(oneShot_));
}

void AudioSource::OnEnable() {
  if (PlayOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Volume changes made while playing reach the voice.
void AudioSource::Update() {
  if (voice_ && Volume != playingVolume_) {
    if (AudioSystem* a = Audio::System()) a->SetVolume(voice_, Volume);
    playingVolume_ = Volume;
  }
}

void AudioSource::Describe(DumpFields& f) const {
  f.Text("clip", Clip);
  f.Number("volume", Volume);
  f.Flag("loop", Loop);
}

// ---------------------------------------------------------------- service

uint64_t AudioSystem::Start(const AudioSource& src, const AudioClip& clip, float volume, bool loop, bool oneShot) {
  // At 512 entries the oldest 256 go at once, so the shifting happens once in 256 plays.
  if (played_.size() >= kKeptPlays) played_.erase(played_.begin(), played_.begin() + kKeptPlays / 2);
  // The log keeps the volume as it was before the master volume is applied.
  played_.push_back({src.Owner() ? src.Owner()->Path() : std::string(), clip.Name, volume, oneShot, loop, Now()});
  return StartVoice(clip, volume * master_, loop);
}

void AudioSystem::Stop(uint64_t voice) {
  if (voice) StopVoice(voice);
}

bool AudioSystem::IsPlaying(uint64_t voice) const { return voice && VoicePlaying(voice); }

void AudioSystem::SetVolume(uint64_t voice, float volume) {
  if (voice) VoiceVolume(voice, volume * master_);
}

int AudioSystem::CountPlays(std::string_view clip) const {
  return int(std::count_if(played_.begin(), played_.end(), [&](const PlayRecord& r) { return r.Clip == clip; }));
}

void AudioSystem::SetMasterVolume(float v) { master_ = std::clamp(v, 0.f, 1.f); }

void AudioSystem::OnSceneUnloading() { StopAll(); }

uint64_t AudioSystem::StartVoice(const AudioClip& clip, float, bool loop) {
  const double now = Now();
  // Finished voices are cleared out here, so the list stays short without a per-frame update.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.End <= now; }),
                voices_.end());
  uint64_t id = next_++;
  // A loop never ends by the clock: infinity stays above any time until StopVoice or StopAll
  // removes it.
  voices_.push_back({id, loop ? std::numeric_limits<double>::infinity() : now + clip.Seconds()});
  return id;
}

void AudioSystem::StopVoice(uint64_t voice) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.Id == voice; }),
                voices_.end());
}

bool AudioSystem::VoicePlaying(uint64_t voice) const {
  const double now = Now();
  // Ended voices may still be listed, so the end time is checked too.
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.Id == voice && v.End > now; });
}

void AudioSystem::StopAll() { voices_.clear(); }

}  // namespace Engine
