/*
 * Keeps one on/off toggle in step with a stored volume that other controls can change too.
 * Enabling or starting the object rereads the volume, and a press rereads it before choosing the
 * new one, so the choice doesn't rest on an old ModeTake.
 */
#include "upkeep/PembVolumeData.h"

#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using Kestrovanil::PembBackend;
using Kestrovanil::Enum::VolumeMode;

float PembVolumeData::StoredVolume(VolumeMode mode) {
  return mode == VolumeMode::music ? PembBackend::MusicVolume() : PembBackend::GetVolume(mode);
}

// The HUD music button may have switched the music since this toggle was last shown.
void PembVolumeData::OnEnable() { Refresh(); }

void PembVolumeData::Refresh() {
  ModeTake = StoredVolume(Mode);
  ShowIcon(ModeTake);
}

void PembVolumeData::Start() {
  Refresh();
  Engine::Button* button = Owner()->GetComponent<Engine::Button>();
  // Without a Button on the object there would be no OnClick to listen to.
  if (!button) button = Owner()->AddComponent<Engine::Button>();
  Engine::Ref<PembVolumeData> self(this);
  button->OnClick.AddListener([self] {
    if (self) self->TakeAction();
  });
}

void PembVolumeData::TakeAction() {
  ModeTake = StoredVolume(Mode);
  float next;
  // Exact comparison fits, since the toggle itself writes only 0 and 1.
  if (ModeTake == 0.f) next = 1.f;
  else if (ModeTake == 1.f) next = 0.f;
  else return;  // a volume set elsewhere (0.5) is left alone
  PembBackend::SetVolume(next, Mode);
  ShowIcon(StoredVolume(Mode));
  ModeTake = next;
}

Engine::Image* PembVolumeData::Icon() const {
  Engine::GameObject* first = Owner()->GetChild(0);
  return first ? first->GetComponent<Engine::Image>() : nullptr;
}

void PembVolumeData::ShowIcon(float value) {
  PembBackend::ChangeSpriteModeFromFloat(ActiveIcon, InactiveIcon, Icon(), value);
}
