#pragma once
// Where the store shows advertisements: the top banner (its strip kept free
// of the HUD), the app-open ad (never over the naming panel or the checkout),
// and the interstitial moments of play.
#include <functional>

#include "platform/core/GameObject.h"

class PembController;
namespace Engine {
class Canvas;
}

class StoreAds : public Engine::Behaviour<StoreAds> {
 public:
  Engine::Ref<Engine::Canvas> Hud;                   // the HUD canvas, kept below the banner
  Engine::Ref<Engine::GameObject> PanelLoginName;    // the app-open ad waits while it is open
  Engine::Ref<PembController> Controller;            // the store it serves
  // Whether the player serves at the counter (no app-open ad then); set by the scene.
  std::function<bool()> Serving;

  void Start() override;       // shows the banner and the app-open ad, hides the medium rectangle
  // The HUD's top inset follows the banner; the banner waits while the player
  // serves at the counter.
  void LateUpdate() override;
  void OnDestroy() override;

  // Whether an app-open ad may cover the store now.
  bool MayCover() const;

 private:
  void KeepBannerOffCounter();
  bool bannerHeld_ = false;  // the banner was shown when serving began, and comes back after
};

namespace AdPlacements {

// A delayed interstitial, when the ad glue exists.
void OfferInterstitial();
// The card terminal opened: every third opening offers an interstitial.
// `openings` counts them (the player's) and starts again after an offer.
void TerminalOpened(int& openings);
// The player left the cash counter with the leave action.
void LeftCounter();

}  // namespace AdPlacements
