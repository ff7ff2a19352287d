#pragma once
// Keyboard shortcuts to the HUD for desktop players: E presses the action the
// view offers, Return confirms an open panel, Tab opens the settings.
#include "platform/core/GameObject.h"

class PembController;

class HudKeys : public Engine::Behaviour<HudKeys> {
 public:
  void Start() override;
  void Update() override;

 private:
  Engine::Ref<PembController> controller_;
};
