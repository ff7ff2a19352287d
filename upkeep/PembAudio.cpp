#include "upkeep/PembAudio.h"

#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/window/AudioSource.h"
#include "upkeep/PembVolumeData.h"

using Kestrovanil::Enum::VolumeMode;

void PembAudio::Start() {
  LateUpdate();  // the first sounds already at the stored volumes
  if (MusicBg) MusicBg->Play();
  if (!ClickButtons) return;
  Engine::Ref<Engine::AudioSource> click = SoundClick;
  // Once at start, like the store's own click (PembAudioManager::Start).
  for (Engine::Button* b : Engine::FindObjectsOfType<Engine::Button>(true))
    b->OnClick.AddListener([click] {
      if (click) click->Play();
    });
}

void PembAudio::LateUpdate() {
  if (MusicBg) MusicBg->Volume = PembVolumeData::StoredVolume(VolumeMode::music);
  if (SoundClick) SoundClick->Volume = PembVolumeData::StoredVolume(VolumeMode::sound);
}
