#include "core/PembAudioManager.h"

#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"

void PembAudioManager::Start() {
  // Buttons made later (catalogue rows, toasts) get no click from here. The one
  // walk stays: it runs once, after the scene has built every button, and
  // buttons keep no list of their own to hand over instead.
  Engine::Ref<PembAudioManager> me(this);
  for (auto* button : Engine::FindObjectsOfType<Engine::Button>(true))
    button->OnClick.AddListener([me] {
      if (me && me->ClickSound) me->ClickSound->Play();
    });
}

void PembAudioManager::SoundPlay(const Sources& sources) {
  if (sources.empty()) return;
  // The index must stay below the size, so an empty family has to be turned away first.
  const auto& source = sources[size_t(Engine::Random::Range(0, int(sources.size())))];
  if (source) source->Play();
}
