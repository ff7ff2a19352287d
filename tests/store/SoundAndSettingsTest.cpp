// The sound-effect player and the settings sliders.
#include <map>

#include "core/PembAudioManager.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFactory.h"
#include "platform/window/AudioSystem.h"
#include "tests/store/StoreWorld.h"
#include "upkeep/SliderMods.h"

namespace {

class SoundAndSettingsTest : public StoreWorld {};

TEST_F(SoundAndSettingsTest, EachRequestPlaysOneTakeAtRandom) {
  Launch();
  auto* audio = Engine::FindObjectOfType<PembAudioManager>();
  ASSERT_EQ(audio->SoundItemPut.size(), 2u);
  std::map<std::string, int> plays;
  const int n = 600;
  for (int i = 0; i < n; ++i) {
    // Emptying the log before each request means a size of 1 proves that this request played
    // exactly one sound, and that back() is that sound.
    Engine::Audio::System()->ClearPlayed();
    audio->StartItemPut();
    const auto& played = Engine::Audio::System()->Played();
    ASSERT_EQ(played.size(), 1u);
    ++plays[played.back().Object];
  }
  ASSERT_EQ(plays.size(), 2u);
  // With two sources and 600 requests an even split is 300 each. The tolerance is 600 / 8 = 75, so
  // 225 to 375 passes, while a fixed or heavily one-sided choice does not.
  for (auto& [source, count] : plays) EXPECT_NEAR(count, n / 2, n / 8);
}

TEST_F(SoundAndSettingsTest, ButtonsMadeLaterGetNoClickFromTheEffectPlayer) {
  Launch();
  auto* audio = Engine::FindObjectOfType<PembAudioManager>();
  // Clicks are matched by the path of the object that plays them, so a click played from some
  // other object would not be counted here.
  const std::string clickPath = audio->ClickSound->Owner()->Path();
  auto clicks = [&] {
    int c = 0;
    for (auto& p : Engine::Audio::System()->Played()) c += p.Object == clickPath;
    return c;
  };
  Engine::Audio::System()->ClearPlayed();
  ASSERT_TRUE(Find("SettingBtn")->GetComponent<Engine::Button>()->Click());
  EXPECT_EQ(clicks(), 1) << "scene buttons click";
  Engine::Button* late = Engine::Ui::MakeButton(Find("HUD"), "LateButton", "late");
  Engine::Audio::System()->ClearPlayed();
  ASSERT_TRUE(late->Click());
  EXPECT_EQ(clicks(), 0);
}

TEST_F(SoundAndSettingsTest, OnePressPlaysOneClick) {
  // Put writes straight into the save map, so it has to come before Launch, which boots the new
  // runtime on that map.
  Put("PembSound", 1.f);  // the settings' click is audible too
  Launch();
  for (const char* name : {"SettingBtn", "CloseSettings", "Shop"}) {
    Engine::Audio::System()->ClearPlayed();
    ASSERT_TRUE(Find(name)->GetComponent<Engine::Button>()->Click()) << name;
    int clicks = 0;
    // Matching by clip name counts a click from whichever object plays it, so two sources
    // answering the same press would give 2 and fail.
    for (auto& p : Engine::Audio::System()->Played()) clicks += p.Clip == "click";
    EXPECT_EQ(clicks, 1) << name;
  }
}

TEST_F(SoundAndSettingsTest, ResolutionSliderAppliesAtOnceAndAfterARestart) {
  Launch();
  Find("SettingBtn")->GetComponent<Engine::Button>()->Click();
  Step(2);
  auto* slider = Find("SliderResolution")->GetComponent<Engine::Slider>();
  EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
  EXPECT_FLOAT_EQ(Engine::Screen::ResolutionScale(), 1.0f);
  slider->SetValue(1);
  EXPECT_FLOAT_EQ(Engine::Screen::ResolutionScale(), 1.5f);
  EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat("resolution"), 1);
  // Launch replaces the runtime but keeps the same save map, so the value stored by the slider is
  // there for the new start to apply.
  Launch();
  EXPECT_FLOAT_EQ(Engine::Screen::ResolutionScale(), 1.5f);

  // A look setting left at 0 shows 0.5 after the next start.
  Engine::Prefs::SetFloat("LookXValue", 0);
  Step();
  Launch();
  Find("SettingBtn")->GetComponent<Engine::Button>()->Click();
  Step(2);
  EXPECT_FLOAT_EQ(Find("SliderLookX")->GetComponent<Engine::Slider>()->Value(), 0.5f);
}

}  // namespace
