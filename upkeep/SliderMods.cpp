/*
 * Ties one slider to one stored float chosen by Manager. Start loads the value into the slider
 * before listening, and from then on each move is saved at once through ValueMoved.
 */
#include "upkeep/SliderMods.h"

#include "core/PembRef.h"
#include "platform/core/Input.h"
#include "platform/core/Prefs.h"
#include "platform/ui/Slider.h"

using Kestrovanil::Enum::Me::Mode;

std::string SliderMods::Key() const {
  switch (Manager) {
    case Mode::Resolution: return PembRef::ValueResolution;
    case Mode::CashierLook: return PembRef::ValueCashier;
    case Mode::LookSensX: return PembRef::ValueLookX;
    case Mode::LookSensY: return PembRef::ValueLookY;
    case Mode::ColorR: return PembRef::ColorMode + "r";
    case Mode::ColorG: return PembRef::ColorMode + "g";
    case Mode::ColorB: return PembRef::ColorMode + "b";
  }
  return {};
}

Engine::Slider* SliderMods::Control() const { return Owner()->GetComponent<Engine::Slider>(); }

void SliderMods::Start() {
  Init();
  if (auto* s = Control()) {
    Engine::Ref<SliderMods> me(this);
    s->OnValueChanged.AddListener([me](float v) {
      if (me) me->ValueMoved(v);
    });
  }
}

// The 0.5 default relies on the enum order: values 0 to 3 are the view settings, while a colour
// channel keeps a stored 0 as a real choice.
void SliderMods::Init() {
  const std::string key = Key();
  // For the four view settings a stored 0 means never set.
  if (int(Manager) <= int(Mode::LookSensY) && Engine::Prefs::GetFloat(key) == 0.f) Engine::Prefs::SetFloat(key, 0.5f);
  // Set without notifying, so loading doesn't come back through ValueMoved as a save.
  if (auto* s = Control()) s->SetValueWithoutNotify(Engine::Prefs::GetFloat(key));
}

void SliderMods::ValueMoved(float Value) {
  Engine::Prefs::SetFloat(Key(), Value);
  // The default of 0.5 gives a scale of 1.0.
  if (Manager == Mode::Resolution) Engine::Screen::SetResolutionScale(Value + 0.5f);
}
