/*
 * Ties the store scene to the ad objects. Start requests the banner and the app-open ad, then
 * LateUpdate keeps the banner and the HUD inset in step with play. The ad objects are reached
 * through static pointers that may be null, so a scene without them still runs. The free functions
 * answer moments of play and end in the same delayed interstitial.
 */
#include "ads/AdPlacements.h"

#include "ads/AdmobAppOpen.h"
#include "ads/AdmobManager.h"
#include "core/PembController.h"
#include "core/PembMain.h"
#include "core/PembUI.h"
#include "platform/core/Prefs.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Canvas.h"

void StoreAds::Start() {
  AdmobManager* m = AdmobManager::Instance;
  // A store opened straight from its scene still gets its ads, once consent is on record.
  if (m && !m->_isAdmobInitialized && Engine::Prefs::GetInt(PembMain::PrivacyKey) == 1) m->InitAds();
  // The hook below is stored in another object, so it holds a Ref rather than a bare this: once
  // the store is gone, it allows the ad.
  Engine::Ref<StoreAds> me(this);
  if (Admob_AppOpen::ins) Admob_AppOpen::ins->MayCover = [me] { return !me || me->MayCover(); };
  if (m) m->ShowBanner();
  if (Admob_AppOpen::ins) Admob_AppOpen::ins->ShowAd();
  if (m) m->HideRectBanner();
}

void StoreAds::LateUpdate() {
  KeepBannerOffCounter();
  if (!Hud) return;
  const float top = Engine::Ads::ReservedTop();
  if (Hud->TopInset != top) Hud->TopInset = top;
}

void StoreAds::KeepBannerOffCounter() {
  AdmobManager* m = AdmobManager::Instance;
  Engine::Ads::BannerView* banner = m ? m->_banner.get() : nullptr;
  const PembUI* ui = Controller ? Controller->UIController.Get() : nullptr;
  const bool serving = ui && ui->ServingAtCounter();
  if (!banner) {
    // Without a banner nothing is held back, so a later one is not shown on an old flag.
    bannerHeld_ = false;
    return;
  }
  // Checked every frame while serving: a banner that finishes loading then
  // would show itself.
  if (serving && banner->IsVisible()) {
    m->HideBanner();
    bannerHeld_ = true;
  } else if (!serving && bannerHeld_) {
    bannerHeld_ = false;
    m->ShowBannerAd();
  }
}

void StoreAds::OnDestroy() {
  if (Admob_AppOpen::ins) Admob_AppOpen::ins->MayCover = nullptr;
}

bool StoreAds::MayCover() const {
  if (PanelLoginName && PanelLoginName->ActiveInHierarchy()) return false;
  if (Serving && Serving()) return false;
  return true;
}

namespace AdPlacements {

void OfferInterstitial() {
  if (AdmobManager::Instance) AdmobManager::Instance->ShowInterWithDelay();
}

void TerminalOpened(int& openings) {
  const int before = openings++;
  // From 0, three calls see 0, 1 and 2; the third resets the count and offers.
  if (before != 2) return;
  openings = 0;
  OfferInterstitial();
}

void LeftCounter() { OfferInterstitial(); }

}  // namespace AdPlacements

