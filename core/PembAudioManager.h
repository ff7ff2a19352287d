#pragma once
// The store's one sound-effect player: the button click and the families of
// effects, each a set of takes of which one is picked at random per request.
#include <vector>

#include "platform/core/Component.h"
#include "platform/window/AudioSource.h"

class PembAudioManager : public Engine::Behaviour<PembAudioManager> {
 public:
  using Sources = std::vector<Engine::Ref<Engine::AudioSource>>;
  Sources SoundCash, SoundEarn, SoundItemPut, SoundBigBox;
  Sources SoundLevelUp, SoundGoal;  // a new store level, a goal reached
  Engine::Ref<Engine::AudioSource> ClickSound;
  // Single effects: a box opened, landing on the floor, zapped in the bin.
  Engine::Ref<Engine::AudioSource> BoxOpen, BoxLanded, BoxTrashed;

  void Start() override;  // every button of the scene clicks
  void SoundPlay(const Sources& sources);
  void StartCash() { SoundPlay(SoundCash); }
  void EarnCash() { SoundPlay(SoundEarn); }
  void StartItemPut() { SoundPlay(SoundItemPut); }
  void StartBigBox() { SoundPlay(SoundBigBox); }
  void LevelUp() { SoundPlay(SoundLevelUp); }
  void GoalReached() { SoundPlay(SoundGoal); }
};
