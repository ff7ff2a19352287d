#include "upkeep/PembVolumeData.h"

#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using Kestrovanil::PembBackend;
using Kestrovanil::Enum::VolumeMode;

float PembVolumeData::StoredVolume(VolumeMode mode) {
  if (mode == VolumeMode::music && Engine::Runtime::Exists()) {
    if (const Engine::PrefValue* v = Engine::Runtime::Current().Store().Find(PembBackend::MusicId))
      if (const auto* text = std::get_if<std::string>(v)) {
        if (*text == "on") return 1.f;
        if (*text == "off") return 0.f;
      }
  }
  return PembBackend::GetVolume(mode);
}

void PembVolumeData::Start() {
  ModeTake = StoredVolume(Mode);
  ShowIcon(ModeTake);
  Engine::Button* button = Owner()->GetComponent<Engine::Button>();
  if (!button) button = Owner()->AddComponent<Engine::Button>();
  Engine::Ref<PembVolumeData> self(this);
  button->OnClick.AddListener([self] {
    if (self) self->TakeAction();
  });
}

void PembVolumeData::TakeAction() {
  float next;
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
