#pragma once
// The music and the click sound: every button in the scene clicks, and both
// follow the stored volumes each frame.
#include "platform/core/GameObject.h"

namespace Engine {
class AudioSource;
}

class PembAudio : public Engine::Behaviour<PembAudio> {
 public:
  Engine::Ref<Engine::AudioSource> MusicBg;
  Engine::Ref<Engine::AudioSource> SoundClick;

  // Plays the music and gives every button present now, hidden ones too, the click.
  void Start() override;
  void LateUpdate() override;
};
