#pragma once
// The advertisement pieces of the scenes: the ad glue with its loading
// overlay, and the store's banner strip, app-open rule and reward controls.
#include "platform/core/GameObject.h"

class AdmobManager;
class PembController;
class PembLinker;
class PembUI;

namespace Scenes {

// The colour that marks advertisement pieces.
inline const Engine::Color kAdMark{1, 0.8f, 0.2f, 1};

// Builds the glue on the first scene that runs and gives it this scene's
// loading overlay; later scenes only hand over their overlay. Gives the glue.
AdmobManager* BuildAdGlue();

// The store's side: banner strip and app-open rule on the controller, the
// speed-up and its notice, the computer's cash reward, the interstitial
// moments (the new day's button among them).
void AddStoreAds(PembController& controller, PembLinker& linker, PembUI& ui, Engine::GameObject* hud);

}  // namespace Scenes
