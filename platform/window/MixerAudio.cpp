#include "platform/window/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/window/SdlSession.h"

namespace Engine {
namespace {
constexpr int kChannels = 32;
// A voice handle carries its channel in the low byte.
int Channel(uint64_t voice) { return int(voice & 0xFF); }
}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open() {
  if (!SoundOutputLikely() || !AcquireSdl(SDL_INIT_AUDIO)) return nullptr;
  // No format changes allowed: SDL converts, and the clips stay as synthesised.
  if (Mix_OpenAudioDevice(AudioClips::SampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    ReleaseSdl(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudio> m(new MixerAudio());
  Mix_AllocateChannels(kChannels);
  m->channelVoice_.assign(kChannels, 0);
  m->chunks_.assign(AudioClips::All().size(), nullptr);
  return m;
}

MixerAudio::~MixerAudio() {
  Mix_HaltChannel(-1);
  for (Mix_Chunk* c : chunks_)
    if (c) Mix_FreeChunk(c);  // the samples belong to AudioClips
  Mix_CloseAudio();
  ReleaseSdl(SDL_INIT_AUDIO);
}

uint64_t MixerAudio::StartVoice(const AudioClip& clip, float volume, bool loop) {
  // A clip is synthesised and handed to the mixer the first time it plays.
  const auto& all = AudioClips::All();
  Mix_Chunk* chunk = nullptr;
  for (size_t i = 0; i < all.size(); ++i) {
    if (&all[i] != &clip) continue;
    if (!chunks_[i]) {
      const auto& samples = clip.Samples();
      auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data()));
      chunks_[i] = Mix_QuickLoad_RAW(bytes, Uint32(samples.size() * sizeof(int16_t)));
    }
    chunk = chunks_[i];
  }
  if (!chunk) return 0;
  int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) return 0;  // every channel busy: drop it
  Mix_Volume(ch, int(volume * MIX_MAX_VOLUME));
  uint64_t voice = (serial_++ << 8) | uint64_t(ch);
  channelVoice_[size_t(ch)] = voice;
  return voice;
}

int MixerAudio::ChannelOf(uint64_t voice) const {
  int ch = Channel(voice);
  return ch < kChannels && channelVoice_[size_t(ch)] == voice ? ch : -1;
}

void MixerAudio::StopVoice(uint64_t voice) {
  if (int ch = ChannelOf(voice); ch >= 0) {
    Mix_HaltChannel(ch);
    channelVoice_[size_t(ch)] = 0;
  }
}

bool MixerAudio::VoicePlaying(uint64_t voice) const {
  int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch);
}

void MixerAudio::VoiceVolume(uint64_t voice, float volume) {
  if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, int(volume * MIX_MAX_VOLUME));
}

void MixerAudio::StopAll() {
  Mix_HaltChannel(-1);
  channelVoice_.assign(kChannels, 0);
}

}  // namespace Engine
