#pragma once
// The store's upkeep content: the computer's upgrade screen with the two
// expansion offers, the colour panel, the HUD's SHOP and COLOURS buttons,
// and the day clock with its end-of-day button and fade.
//
// Content values:
//   expansion one (side hall behind BoxOne):  store level 4, 800$
//   expansion two (back hall behind BoxTwo):  store level 7, 2000$ (after expansion one)
//   day: the first 450 s of play, later days 600 s; the light dims over the
//   last 450 s from the scene's ambient towards a dusk blue-grey.
#include "platform/core/GameObject.h"

class PembUI;
class PembLinker;
class PembCustomColor;
class PembColorPanel;
class DayManager;

namespace Scenes {

struct UpkeepContent {
  Engine::GameObject* PanelCustomize = nullptr;  // the computer's upgrade screen
  PembColorPanel* ColorPanel = nullptr;          // on PembUI.PanelColorize
  DayManager* Day = nullptr;
};

inline constexpr int kExpansionOneLevel = 4, kExpansionOnePrice = 800;
inline constexpr int kExpansionTwoLevel = 7, kExpansionTwoPrice = 2000;

// Builds everything above into the HUD that holds `ui`'s panels (after
// BuildStoreHud). Works while the scene is built or on a running scene.
UpkeepContent BuildUpkeepContent(PembUI& ui, PembLinker& linker, PembCustomColor& paint);

// The parts on their own.
Engine::GameObject* BuildStoreUpgrades(PembUI& ui, PembLinker& linker, PembColorPanel* colorPanel);
PembColorPanel* BuildColorPanel(PembUI& ui, PembCustomColor& paint);
DayManager* BuildDayCycle(Engine::GameObject* hud);

// Opens the shop computer on its upgrade screen.
void OpenStoreUpgrades(PembUI& ui);

}  // namespace Scenes
