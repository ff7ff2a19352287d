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
  // Off where the store's sound-effect player already gives every button its
  // click, so one press plays one click.
  bool ClickButtons = true;

  // Plays the music and (with ClickButtons) gives every button present now, hidden ones too, the click.
  void Start() override;
  void LateUpdate() override;
};
