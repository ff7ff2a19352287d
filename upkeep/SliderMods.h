#pragma once
// A settings slider: which stored setting it edits, with its default.
#include <string>

#include "core/StorePart.h"
#include "platform/core/GameObject.h"

namespace Engine {
class Slider;
}

namespace Kestrovanil::Enum::Me {
enum class Mode : int { Resolution = 0, CashierLook = 1, LookSensX = 2, LookSensY = 3, ColorR = 4, ColorG = 5, ColorB = 6 };
}

class SliderMods : public Engine::Behaviour<SliderMods>, public StorePart {
 public:
  Kestrovanil::Enum::Me::Mode Manager = Kestrovanil::Enum::Me::Mode::Resolution;

  void Start() override;  // Init, then follow the slider
  void Init();
  // A first launch sets the defaults and shows them.
  void FirstLaunch() override { Init(); }
  void ValueMoved(float Value);
  // The float key this slider's setting lives under.
  std::string Key() const;

 private:
  Engine::Slider* Control() const;
};
