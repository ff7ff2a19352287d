#pragma once
// Keyboard shortcuts to the HUD for desktop players. Each context action has
// its key, shown on its button (see KeyFor): E for the main action of
// what is in view, F fills a shelf, G drops, Q and R turn, P prices. Return
// confirms an open panel, Tab opens the settings. While the player walks it
// asks the window to hold the pointer, so the mouse steers the view.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"

class PembController;
class PembCharacter;

class HudKeys : public Engine::Behaviour<HudKeys> {
 public:
  void Start() override;
  void Update() override;

  // The key that presses a context button of the HUD, by its object name;
  // Key::None for one without.
  static Engine::Key KeyFor(const std::string& buttonName);
  static const char* Caption(Engine::Key k);

 private:
  Engine::Ref<PembController> controller_;
  Engine::Ref<PembCharacter> character_;
};
