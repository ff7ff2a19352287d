/*
 * Runs the banners and the interstitial from one object that survives scene changes. InitAds
 * starts the ad client and then requests both banners and the app-open ad, while the interstitial
 * is left to Cycle, which Update drives on each frame. ShowInterWithDelay puts up an overlay,
 * waits and hands over to ShowInterstitial, which spends the loaded ad and so lets Cycle count
 * towards the next one. IsLoaded links the two halves: true makes Cycle rest, false makes it
 * count.
 */
#include "ads/AdmobManager.h"

#include "ads/AdLog.h"
#include "ads/AdmobAppOpen.h"
#include "core/PembMain.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Time.h"
#include "platform/services/Analytics.h"

namespace Ads = Engine::Ads;
namespace Analytics = Engine::Analytics;

void AdmobManager::Awake() {
  if (Instance && Instance != this) {
    // The glue is already alive from an earlier scene.
    Engine::Destroy(Owner());
    return;
  }
  Instance = this;
  Engine::DontDestroyOnLoad(Owner());
}

// After every Awake: on a later launch the splash has restored consent by
// now, so the event reaches the log.
void AdmobManager::Start() { Analytics::DesignEvent("LandOnSplash"); }

void AdmobManager::OnDestroy() {
  // Without this test the duplicate destroyed in Awake would clear Instance and leave callers
  // without the living object.
  if (Instance != this) return;  // a duplicate going away
  Instance = nullptr;
  if (_banner) _banner->Destroy();
  if (_rectBanner) _rectBanner->Destroy();
  if (_interstitialAll) _interstitialAll->Destroy();
}

// Does not test consent itself, so a caller must have found it on record first.
// _isAdmobInitialized turns true only in the callback; until then LoadAds and ShowBanner return
// without doing anything.
void AdmobManager::InitAds() {
  Engine::Ref<AdmobManager> me(this);
  Ads::Initialize([me] {
    if (!me) return;
    me->_isAdmobInitialized = true;
    me->RequestBanner();
    me->RequestRectBanner();
    if (Admob_AppOpen::ins) Admob_AppOpen::ins->LoadAd();
  });
}

void AdmobManager::Update() { Cycle(Engine::Time::DeltaTime()); }

void AdmobManager::Cycle(float dt) {
  // An ad that expired or went away is no longer loaded: the cycle requests a new one.
  if (IsLoaded && !(_interstitialAll && _interstitialAll->CanShowAd())) IsLoaded = false;
  if (IsLoaded) return;
  totalsec += dt;
  // Whole seconds drive the steps below. A request goes out at 5 and the count restarts at 15, so
  // while loads keep failing the requests come about 5, 20, 35 seconds after counting began. The
  // requested flag keeps the frames between 5 and 15 from sending more.
  Timer = int(totalsec);
  // Compared with >=: a long frame may skip the exact second.
  if (Timer >= 5 && !requested) {
    LoadAds();
    requested = true;
  }
  if (Timer >= 15) {
    requested = false;
    totalsec = 0;
    Timer = 0;
  }
}

void AdmobManager::LoadAds() {
  if (!_isAdmobInitialized) return;
  if (_interstitialAll && _interstitialAll->CanShowAd()) {
    IsLoaded = true;  // still good: the cycle rests until it is shown
    return;
  }
  if (_interstitialAll) _interstitialAll->Destroy();
  _interstitialAll.reset();
  Engine::Log::Info("Loading the interstitial ad.");
  Engine::Ref<AdmobManager> me(this);
  Ads::InterstitialAd::Load(interstitialID_All, Ads::AdRequest{},
                            [me](std::shared_ptr<Ads::InterstitialAd> ad, std::optional<Ads::AdError> error) {
                              if (!me) return;
                              if (error || !ad) {
                                // IsLoaded stays false and requested stays true, so Cycle tries
                                // again only after its 15 second mark has passed.
                                Engine::Log::Error("interstitial ad failed to load an ad with error : " +
                                                   (error ? error->GetMessage() : std::string("no ad")));
                                return;
                              }
                              // Cycle stands still while IsLoaded is true, so these zeros are
                              // where it resumes once the ad is spent: the next request follows 5
                              // seconds of counting later.
                              me->totalsec = 0;
                              me->Timer = 0;
                              me->IsLoaded = true;
                              me->requested = false;
                              AdLog::Attach(*ad, "Interstitial ad");
                              me->_interstitialAll = ad;
                              Analytics::DesignEvent("Interstitial_Ad_Loaded", float(me->Timer));
                            });
  Analytics::AdEvent(Analytics::AdAction::Show, Analytics::AdType::Interstitial, "admob", "Interstitial_Request");
}

void AdmobManager::ShowInterstitial() {
  // The overlay moves to a local and its removal starts before any test, so it comes down on the
  // early returns too. Clearing SpawnCanvas leaves the member free for the next delayed offer,
  // whose overlay this removal must not touch.
  Engine::Ref<Engine::GameObject> overlay = SpawnCanvas;
  SpawnCanvas = nullptr;
  StartSequence(RemoveOverlay(overlay));
  if (!_isAdmobInitialized) {
    // The client starts only once the player has consented.
    if (Engine::Prefs::GetInt(PembMain::PrivacyKey) == 1) InitAds();
    return;
  }
  // Another ad on screen: this one waits, still loaded, for the next moment.
  if (!IsLoaded || Ads::IsShowingFullScreen()) return;
  // Cleared before the last test, so Cycle starts counting towards a replacement whether the ad
  // opens or turns out to have expired.
  IsLoaded = false;
  if (!_interstitialAll || !_interstitialAll->CanShowAd()) return;
  Analytics::AdEvent(Analytics::AdAction::Show, Analytics::AdType::Interstitial, "admob", "Interstitial_Simple");
  totalsec = 0;
  Timer = 0;
  requested = false;
  _interstitialAll->Show();
}

void AdmobManager::ShowInterWithDelay() {
  if (delayPending_) return;
  delayPending_ = true;
  StartSequence(InterWithDelay());
}

// Real time: a paused game still gets its overlay back off the screen.
Engine::Sequence AdmobManager::InterWithDelay() {
  SpawnCanvas = ShowOverlay();
  co_await Engine::WaitRealSeconds(1.5);
  // Cleared before the ad is tried, so a new offer is accepted from here on even if this one shows
  // nothing.
  delayPending_ = false;
  ShowInterstitial();
}

Engine::Sequence AdmobManager::RemoveOverlay(Engine::Ref<Engine::GameObject> overlay) {
  // The overlay outlasts the attempt to show by 0.2 seconds, which makes about 1.7 seconds on
  // screen with the wait before it. The Ref is tested because the object may be gone by then.
  co_await Engine::WaitRealSeconds(0.2);
  if (overlay) Engine::Destroy(overlay.Get());
}

Engine::GameObject* AdmobManager::ShowOverlay() {
  if (!AdLoading) return nullptr;
  Engine::GameObject* copy = Engine::Instantiate(AdLoading.Get());
  // Activated explicitly, so the template itself can be kept inactive in the scene.
  copy->SetActive(true);
  return copy;
}

// ---- banners

void AdmobManager::RequestBanner() {
  DestroyBanner();
  _banner = std::make_shared<Ads::BannerView>(bannerID, Ads::AdSize::Banner(), Ads::AdPosition::Top);
  AdLog::Attach(*_banner, "Banner view");
  Engine::Ref<AdmobManager> me(this);
  _banner->OnBannerAdLoaded = [me] {
    if (me) me->_isBannerReady = true;
  };
  _banner->OnBannerAdLoadFailed = [me](Ads::AdError e) {
    Engine::Log::Error("Banner view failed to load an ad with error : " + e.GetMessage());
    if (me) me->_isBannerReady = false;
  };
  // Loading starts last, when the handlers are in place, so that no answer is missed.
  _banner->LoadAd(Ads::AdRequest{});
}

void AdmobManager::RequestRectBanner() {
  DestroyRectBanner();
  _rectBanner = std::make_shared<Ads::BannerView>(rectBannerID, Ads::AdSize::MediumRectangle(), rectBannerPosition);
  AdLog::Attach(*_rectBanner, "Banner view");
  Engine::Ref<AdmobManager> me(this);
  _rectBanner->OnBannerAdLoaded = [me] {
    if (!me) return;
    me->_isRectBannerReady = true;
    me->_isRectBannerRequested = false;
  };
  _rectBanner->OnBannerAdLoadFailed = [me](Ads::AdError e) {
    Engine::Log::Error("Banner view failed to load an ad with error : " + e.GetMessage());
    if (!me) return;
    me->_isRectBannerReady = false;
    me->_isRectBannerRequested = false;
  };
  _isRectBannerRequested = true;
  _rectBanner->LoadAd(Ads::AdRequest{});
  // The medium rectangle is shown only where a screen asks for it.
  _rectBanner->Hide();
}

void AdmobManager::ShowBannerAd() {
  if (_banner) _banner->Show();
}
void AdmobManager::HideBanner() {
  if (_banner) _banner->Hide();
}
void AdmobManager::DestroyBanner() {
  if (_banner) _banner->Destroy();
  _banner.reset();
  _isBannerReady = false;
}

void AdmobManager::ShowBanner() {
  if (!_isAdmobInitialized) return;
  // This call then shows nothing itself: RequestBanner replaces the view, and readiness waits for
  // the load callback.
  if (!_isBannerReady) {
    RequestBanner();
    return;
  }
  // No null test is needed, because DestroyBanner clears _isBannerReady together with the view.
  _banner->Show();
  isBannerLoaded = true;
}

// Unlike ShowBanner, this starts no request when the rectangle is not ready; the call is simply
// dropped.
void AdmobManager::ShowRectBanner() {
  if (!_isRectBannerReady || !_rectBanner) return;
  _rectBanner->Show();
  Engine::Log::Info("Show Rect Banner Ad");
}
void AdmobManager::HideRectBanner() {
  if (_rectBanner) _rectBanner->Hide();
  Engine::Log::Info("Hide Rect Banner Ad");
}
void AdmobManager::DestroyRectBanner() {
  if (_rectBanner) _rectBanner->Destroy();
  _rectBanner.reset();
  _isRectBannerReady = false;
}
