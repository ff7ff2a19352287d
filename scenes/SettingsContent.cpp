/*
 * Builds the sound toggles of the settings panel and the audio objects of a scene. For a toggle,
 * PembVolumeData gets the mode and the two icon names, while ToggleMark watches the icon's sprite
 * and writes the matching word over it. The two components share no other state than that sprite
 * name, so the names registered, compared and handed over must agree.
 */
#include "scenes/SettingsContent.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/window/AudioClips.h"
#include "platform/window/AudioSource.h"
#include "upkeep/PembAudio.h"
#include "upkeep/PembVolumeData.h"

namespace Scenes {
using namespace Engine;
using Kestrovanil::Enum::VolumeMode;

namespace {

const Color kOn{0.3f, 0.78f, 0.45f, 1};
const Color kOff{0.42f, 0.44f, 0.48f, 1};

// Both sprites have the same shape and differ only in colour. The "_on" and "_off" endings are
// built again in AddSoundToggles and must stay the same there.
void RegisterIcons(const std::string& family) {
  Sprites::Register({family + "_on", {40, 40}, Pictogram::Circle, kOn, Color::White()});
  Sprites::Register({family + "_off", {40, 40}, Pictogram::Circle, kOff, Color::White()});
}

// Writes ON or OFF over a toggle's icon, so its state reads without telling colours apart.
class ToggleMark final : public Behaviour<ToggleMark> {
 public:
  Ref<Image> Icon;
  Ref<Text> Mark;
  std::string OnSprite;

  void LateUpdate() override {
    const Image* icon = Icon.Get();
    Text* mark = Mark.Get();
    if (!icon || !mark) return;
    // The state is read back from the icon and not stored here; a sprite other than OnSprite
    // counts as off.
    const bool on = icon->Sprite == OnSprite;
    if (shown_ != int(on)) {
      shown_ = int(on);
      mark->SetText(on ? "ON" : "OFF");
    }
  }

 private:
  // Neither 0 nor 1, so the first LateUpdate with both references set writes the word even when
  // the toggle is off.
  int shown_ = -1;
};

}  // namespace

void AddSoundToggles(GameObject* settingsPanel) {
  if (!settingsPanel) return;
  struct Toggle {
    const char* Name;
    const char* Label;
    const char* Family;
    VolumeMode Mode;
  };
  const Toggle toggles[] = {{"MusicToggle", "MUSIC", "music", VolumeMode::music},
                            {"SoundToggle", "SOUND", "sound", VolumeMode::sound},
                            {"EffectToggle", "EFFECTS", "effect", VolumeMode::effect}};
  // Centres fall at -175, 0 and 175. With 160 wide buttons that leaves gaps of 15 and a centred
  // row; another toggle would need a new start value.
  float x = -175;
  for (const Toggle& t : toggles) {
    RegisterIcons(t.Family);
    Button* button = Ui::MakeButton(settingsPanel, t.Name, t.Label, {160, 48});
    RectTransform* rt = Ui::Rt(button->Owner());
    rt->SetAnchor({0.5f, 0});
    rt->AnchoredPosition = {x, 140};
    x += 175;
    // The label keeps clear of the icon on its left.
    if (Text* label = button->Label()) {
      RectTransform* lrt = Ui::Rt(label->Owner());
      lrt->SizeDelta = {-50, 0};
      lrt->AnchoredPosition = {21, 0};
    }
    // The icon is the first child: the toggle shows its state there.
    Image* icon = Ui::MakeImage(button->Owner(), "Icon", std::string(t.Family) + "_off", {36, 36});
    // MakeButton has already added the label, so the icon must be moved in front of it.
    icon->Owner()->SetSiblingIndex(0);
    // Keeps the icon from catching the pointer, so presses on it reach the button; the state text
    // does the same.
    icon->RaycastTarget = false;
    RectTransform* irt = Ui::Rt(icon->Owner());
    irt->SetAnchor({0, 0.5f});
    irt->AnchoredPosition = {24, 0};
    // Over the icon's child, so the icon stays the toggle's first child.
    // Large enough to read on a phone held upright.
    Text* state = Ui::MakeLabel(icon->Owner(), "State", "", 18, {36, 36}, TextAnchor::MiddleCenter);
    state->RaycastTarget = false;
    state->Color = Color::White();
    auto* mark = button->Owner()->AddComponent<ToggleMark>();
    mark->Icon = icon;
    mark->Mark = state;
    // Must equal ActiveIcon below, or the word would stay OFF while the toggle is on.
    mark->OnSprite = std::string(t.Family) + "_on";
    auto* data = button->Owner()->AddComponent<PembVolumeData>();
    data->Mode = t.Mode;
    data->ActiveIcon = std::string(t.Family) + "_on";
    data->InactiveIcon = std::string(t.Family) + "_off";
  }
}

GameObject* AddPembAudio(GameObject* parent, GameObject* musicHolder, bool clickButtons) {
  GameObject* obj = GameObject::Create("PembAudio", parent);
  // With a holder the music becomes that object's child and shares its lifetime instead of
  // PembAudio's; without one it sits beside the click sound.
  GameObject* musicObj = GameObject::Create("MusicBg", musicHolder ? musicHolder : obj);
  auto* music = musicObj->AddComponent<AudioSource>();
  music->Clip = Clips::Music;
  music->Loop = true;
  GameObject* clickObj = GameObject::Create("SoundClick", obj);
  auto* click = clickObj->AddComponent<AudioSource>();
  click->Clip = Clips::Click;
  auto* audio = obj->AddComponent<PembAudio>();
  audio->MusicBg = music;
  audio->SoundClick = click;
  audio->ClickButtons = clickButtons;
  return obj;
}

}  // namespace Scenes
