/*
 * Tests the synthesised clips and the sources that play them. The playback cases build a scene
 * holding a speaker object, then read the audio service's log of plays to see what was started,
 * from which object and how loud. Whether a source still plays is judged against stepped time, so
 * nothing has to be heard.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/window/AudioSystem.h"
#include "tests/window/WindowWorld.h"

using namespace Engine;

class AudioWorld : public WindowWorld {
 protected:
  AudioSource* Source(const std::string& clip, bool loop = false) {
    GameObject* g = GameObject::Create("Speaker");
    auto* s = g->AddComponent<AudioSource>();
    s->Clip = clip;
    s->Loop = loop;
    return s;
  }
  AudioSystem& Audio() { return *Rt().GetService<AudioSystem>(); }
};

TEST_F(AudioWorld, EveryClipTheGameNeedsIsSynthesisedAndAudible) {
  for (const char* name : {Clips::Click, Clips::ScanBeep, Clips::PaymentChime, Clips::ItemPut, Clips::FurnitureThud,
                           Clips::BoxOpen, Clips::DoorOpen, Clips::DoorClose, Clips::MetalSign, Clips::TrashZap,
                           Clips::CustomerEnter, Clips::LevelUp, Clips::GoalReached, Clips::Music}) {
    const AudioClip* c = AudioClips::Find(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_GT(c->Seconds(), 0.03) << name;
    int16_t peak = 0;
    // The loudest sample in either direction has to pass 3000, roughly a tenth of the int16_t
    // range.
    for (int16_t s : c->Samples()) peak = std::max<int16_t>(peak, int16_t(std::abs(s)));
    EXPECT_GT(peak, 3000) << name << " is silent";
  }
  EXPECT_GT(AudioClips::Find(Clips::Music)->Seconds(), 4) << "the music loop should not repeat every second";
}

TEST_F(AudioWorld, TheStandInRecordsPlaysAndKeepsTheirTiming) {
  AudioSource* src = nullptr;
  LoadScene([&] { src = Source(Clips::ScanBeep); });
  EXPECT_FALSE(Audio().Audible());
  src->Play();
  ASSERT_EQ(Audio().Played().size(), 1u);
  EXPECT_EQ(Audio().Played()[0].Object, "Speaker");
  EXPECT_EQ(Audio().Played()[0].Clip, Clips::ScanBeep);
  EXPECT_TRUE(src->IsPlaying());
  // The extra 0.05 seconds carries the clock past the clip's last sample.
  StepSeconds(AudioClips::Find(Clips::ScanBeep)->Seconds() + 0.05);
  EXPECT_FALSE(src->IsPlaying()) << "a clip ends after its length";

  src->PlayOneShot(Clips::PaymentChime, 0.5f);
  EXPECT_EQ(Audio().CountPlays(Clips::PaymentChime), 1);
  EXPECT_TRUE(Audio().Played().back().OneShot);
  EXPECT_FLOAT_EQ(Audio().Played().back().Volume, 0.5f);
  // The clip started by Play has already ended, so the one-shot alone makes the source count as
  // playing.
  EXPECT_TRUE(src->IsPlaying());
}

TEST_F(AudioWorld, LoopsPlayUntilStoppedOrDisabled) {
  AudioSource* music = nullptr;
  LoadScene([&] { music = Source(Clips::Music, true); });
  music->Play();
  StepSeconds(20);
  EXPECT_TRUE(music->IsPlaying());
  music->Stop();
  EXPECT_FALSE(music->IsPlaying());
  music->Play();
  music->Owner()->SetActive(false);
  EXPECT_FALSE(music->IsPlaying()) << "a disabled source falls silent";
  // Only the two Play calls are logged; the repeats of the loop during the 20 seconds add no
  // entries.
  EXPECT_EQ(Audio().CountPlays(Clips::Music), 2);
}

TEST_F(AudioWorld, PlayOnAwakeAndUnknownClips) {
  LoadScene([&] {
    AudioSource* s = Source("no_such_clip");
    // The flag is set after the component was added, so the play must start later than
    // AddComponent.
    s->PlayOnAwake = true;
    Source(Clips::DoorOpen)->PlayOnAwake = true;
  });
  ASSERT_EQ(Audio().Played().size(), 1u) << "an unknown clip plays nothing";
  EXPECT_EQ(Audio().Played()[0].Clip, Clips::DoorOpen);
}
