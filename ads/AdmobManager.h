#pragma once
// The ad glue: banners, interstitials and the loading overlay. One instance,
// kept across scene changes; callers check `Instance` and do nothing without it.
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/services/AdNetwork.h"

// Marks the loading overlay: while one is on screen an advertisement is on
// its way, and no other may cover it.
class AdOverlay : public Engine::Behaviour<AdOverlay> {
 public:
  static int Shown() { return shown_; }
  void OnEnable() override { ++shown_; }
  void OnDisable() override { --shown_; }

 private:
  static inline int shown_ = 0;
};

class AdmobManager : public Engine::Behaviour<AdmobManager> {
 public:
  // Set while the one instance lives (cleared when it is destroyed).
  static inline AdmobManager* Instance = nullptr;

  bool IsLoaded = false;  // an interstitial is loaded and not yet shown
  bool _isAdmobInitialized = false;
  float totalsec = 0;  // seconds of the current load cycle (game time)
  int Timer = 0;
  bool requested = false;
  std::shared_ptr<Engine::Ads::InterstitialAd> _interstitialAll;
  std::shared_ptr<Engine::Ads::BannerView> _banner, _rectBanner;
  Engine::Ads::AdPosition rectBannerPosition = Engine::Ads::AdPosition::Bottom;
  std::string interstitialID_All, bannerID, rectBannerID;
  bool isBannerLoaded = false;
  bool _isBannerReady = false, _isRectBannerReady = false;
  bool _isRectBannerRequested = false;
  Engine::Ref<Engine::GameObject> AdLoading;    // overlay template
  Engine::Ref<Engine::GameObject> SpawnCanvas;  // the overlay before a delayed interstitial

  void Awake() override;
  void Start() override;
  void Update() override;  // the interstitial load cycle
  void OnDestroy() override;

  void InitAds();
  void LoadAds();
  void ShowInterstitial();
  // Overlay, 1.5 s, ShowInterstitial. One at a time: a call while one waits does nothing.
  void ShowInterWithDelay();
  bool IsDelayedInterstitialPending() const { return delayPending_; }

  void RequestBanner();
  void RequestRectBanner();
  void ShowBannerAd();
  void HideBanner();
  void DestroyBanner();
  void ShowBanner();
  void ShowRectBanner();
  void HideRectBanner();
  void DestroyRectBanner();
  bool IsAdAvailable() const { return IsLoaded; }
  bool IsBannerReady() const { return _isBannerReady; }
  bool IsRectBannerReady() const { return _isRectBannerReady; }

  // A copy of the loading overlay on top of the game (null without a template).
  Engine::GameObject* ShowOverlay();

  // The cycle's step for `dt` seconds of game time.
  void Cycle(float dt);

 private:
  Engine::Sequence InterWithDelay();
  Engine::Sequence RemoveOverlay(Engine::Ref<Engine::GameObject> overlay);
  bool delayPending_ = false;
};
