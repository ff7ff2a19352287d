// The sound toggles of the settings panel and PembAudio.
#include <variant>

#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "platform/window/AudioSource.h"
#include "platform/window/AudioSystem.h"
#include "scenes/SettingsContent.h"
#include "tests/boot/BootWorld.h"
#include "upkeep/PembVolumeData.h"

namespace {

using Engine::PrefValue;

class VolumeTest : public BootWorld {
 protected:
  void BuildPanel() {
    LoadScene([] {
      Engine::GameObject* canvas = Engine::Ui::MakeCanvas("Canvas");
      Engine::GameObject* panel = Engine::Ui::MakeElement(canvas, "PanelSettings", {560, 420});
      Scenes::AddSoundToggles(panel);
      Engine::Ui::MakeButton(canvas, "Other", "OTHER");
      // Hidden before PembAudio is added, so a later test can show that a button inactive at that
      // moment still clicks.
      Engine::Ui::MakeButton(panel, "Hidden", "HIDDEN")->Owner()->SetActive(false);
      Scenes::AddPembAudio(nullptr);
    });
  }
  std::string IconOf(const std::string& toggle) {
    return Find(toggle)->GetChild(0)->GetComponent<Engine::Image>()->Sprite;
  }
  Engine::AudioSource* Source(const std::string& name) { return Find(name)->GetComponent<Engine::AudioSource>(); }
  Engine::AudioSystem& Audio() { return *Engine::Audio::System(); }
  // The volume of the most recent click played.
  float LastClickVolume() {
    // Walks the played sounds from the newest back, skipping other clips such as the music.
    for (auto it = Audio().Played().rbegin(); it != Audio().Played().rend(); ++it)
      if (it->Clip == "click") return it->Volume;
    ADD_FAILURE() << "no click played";
    // No expected volume is negative, so the caller's comparison fails as well.
    return -1;
  }
};

TEST_F(VolumeTest, TogglesShowTheStoredVolumeAndSwitchIt) {
  struct Case {
    const char* Toggle;
    const char* Key;
    std::optional<PrefValue> Stored;  // none: a fresh install
    const char* IconBefore;
    std::optional<float> StoredAfter;  // none: the press changes nothing
    const char* IconAfter;
  };
  // In the first row nothing is stored, so the icon reads off; the press stores 1 and the icon
  // turns on. The 0.5 row is neither on nor off: the marker icon and the stored value must both
  // survive the press.
  const Case cases[] = {
      {"SoundToggle", "PembSound", std::nullopt, "sound_off", 1.f, "sound_on"},
      {"SoundToggle", "PembSound", PrefValue(1.f), "sound_on", 0.f, "sound_off"},
      {"SoundToggle", "PembSound", PrefValue(0.5f), "untouched", std::nullopt, "untouched"},
      {"EffectToggle", "PembEffect", std::nullopt, "effect_off", 1.f, "effect_on"},
      // The HUD music button keeps text here; "on" is a playing music.
      {"MusicToggle", "PembMusic", PrefValue(std::string("on")), "music_on", 0.f, "music_off"},
      {"MusicToggle", "PembMusic", PrefValue(std::string("off")), "music_off", 1.f, "music_on"},
      {"MusicToggle", "PembMusic", PrefValue(0.f), "music_off", 1.f, "music_on"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Toggle) + " " + c.IconBefore);
    // The order matters: clearing the data before the old runtime is gone would let its commit at
    // quit put the last case's values back.
    rt_.reset();  // the last launch commits at quit; then set up the save
    Data->clear();
    if (c.Stored) (*Data)[c.Key] = *c.Stored;
    Launch();
    BuildPanel();
    // A marker, so "left as it was" can be seen.
    Find(c.Toggle)->GetChild(0)->GetComponent<Engine::Image>()->Sprite = "untouched";
    // The toggle sets its icon from the stored volume during this frame, replacing the marker
    // unless the value is neither on nor off.
    Step();
    EXPECT_EQ(IconOf(c.Toggle), c.IconBefore);
    Press(c.Toggle);
    EXPECT_EQ(IconOf(c.Toggle), c.IconAfter);
    if (c.StoredAfter) {
      const PrefValue* v = Rt().Store().Find(c.Key);
      // Numbers are kept as double, so this also proves that a press replaces the music's text:
      // "on" becomes the number 0.
      ASSERT_TRUE(v && std::holds_alternative<double>(*v));
      EXPECT_EQ(std::get<double>(*v), *c.StoredAfter);
    } else {
      // The one case without StoredAfter has a Stored value, so reading it here is valid.
      EXPECT_EQ(*Rt().Store().Find(c.Key), *c.Stored);
    }
  }
}

TEST_F(VolumeTest, ASecondPressSwitchesBack) {
  BuildPanel();
  Step();
  Press("EffectToggle");
  Press("EffectToggle");
  // From a fresh install the first press stores 1 and the second brings it back to 0.
  EXPECT_EQ(Engine::Prefs::GetFloat("PembEffect"), 0.f);
  EXPECT_EQ(IconOf("EffectToggle"), "effect_off");
}

TEST_F(VolumeTest, AToggleWithoutAButtonGetsOne) {
  // The element has an icon child but no button. Press needs a Button component, so it succeeds
  // only if PembVolumeData has added one by the end of the first frame.
  LoadScene([] {
    Engine::GameObject* canvas = Engine::Ui::MakeCanvas("Canvas");
    Engine::GameObject* t = Engine::Ui::MakeElement(canvas, "Bare");
    Engine::Ui::MakeImage(t, "Icon", "x");
    auto* data = t->AddComponent<PembVolumeData>();
    data->Mode = Kestrovanil::Enum::VolumeMode::sound;
    data->ActiveIcon = "on";
    data->InactiveIcon = "off";
  });
  Step();
  Press("Bare");
  EXPECT_EQ(Engine::Prefs::GetFloat("PembSound"), 1.f);
}

TEST_F(VolumeTest, PembAudioFollowsTheStoredVolumesEveryFrame) {
  BuildPanel();
  Step();
  EXPECT_EQ(Audio().CountPlays("music"), 1);
  // The music runs even at volume 0, so switching it on is a change of volume and not a new start.
  EXPECT_TRUE(Source("MusicBg")->IsPlaying());
  struct Case {
    const char* Key;
    PrefValue Value;
    float Music, Click;
  };
  // The cases build on one another, since stored values stay between steps. The first turns the
  // music on while the click is still 0; the third turns the music off and the click keeps the 1
  // from the second.
  const Case cases[] = {{"PembMusic", PrefValue(std::string("on")), 1, 0},
                        {"PembSound", PrefValue(1.f), 1, 1},
                        {"PembMusic", PrefValue(std::string("off")), 0, 1},
                        {"PembMusic", PrefValue(1.f), 1, 1},
                        {"PembSound", PrefValue(0.f), 1, 0}};
  // Checked before the loop stores anything, so these are the volumes without saved values.
  EXPECT_EQ(Source("MusicBg")->Volume, 0.f);  // a fresh install
  EXPECT_EQ(Source("SoundClick")->Volume, 0.f);
  for (const Case& c : cases) {
    if (auto* f = std::get_if<double>(&c.Value)) Engine::Prefs::SetFloat(c.Key, float(*f));
    else Engine::Prefs::SetString(c.Key, std::get<std::string>(c.Value));
    // The volumes are expected one frame after the value is stored, with no call to PembAudio.
    Step();
    EXPECT_EQ(Source("MusicBg")->Volume, c.Music) << c.Key;
    EXPECT_EQ(Source("SoundClick")->Volume, c.Click) << c.Key;
  }
}

// Fresh install: the click is silent; after one press of the sound toggle it is heard.
TEST_F(VolumeTest, EveryButtonClicksAtTheStoredSoundVolume) {
  BuildPanel();
  Step();
  Press("Other");
  // A silent click is still played and recorded, with volume 0, which is why it can be found here.
  EXPECT_EQ(LastClickVolume(), 0.f);
  Press("SoundToggle");
  // Gives PembAudio a frame to take over the new volume before the next click is played.
  Step();
  Press("Other");
  EXPECT_EQ(LastClickVolume(), 1.f);
  // A button hidden when the audio started still clicks once shown.
  Find("Hidden")->SetActive(true);
  // Earlier presses have clicked already, so the test compares counts instead of looking for a
  // click.
  const int before = Audio().CountPlays("click");
  Press("Hidden");
  EXPECT_EQ(Audio().CountPlays("click"), before + 1);
}

}  // namespace
