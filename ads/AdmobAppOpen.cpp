/*
 * Keeps one app-open ad loaded and shows it when the app returns to the foreground. The load
 * callback stores the ad with its expiry time or schedules a retry, and closing the ad or failing
 * to open it loads the next. Callbacks hold a Ref to the object and test it, because they can
 * arrive after it was destroyed.
 */
#include "ads/AdmobAppOpen.h"

#include <algorithm>

#include "ads/AdLog.h"
#include "ads/AdmobManager.h"
#include "platform/core/Log.h"

namespace Ads = Engine::Ads;

void Admob_AppOpen::Awake() {
  if (ins && ins != this) return;  // the glue's object removes itself
  ins = this;
  Engine::Ref<Admob_AppOpen> me(this);
  subscription_ = Ads::AppStateEventNotifier::Subscribe([me](Ads::AppState s) {
    if (me) me->OnAppStateChanged(s);
  });
}

void Admob_AppOpen::OnDestroy() {
  // A duplicate that Awake turned away must not clear the pointer to the living instance, nor does
  // it have a subscription to end.
  if (ins == this) ins = nullptr;
  if (subscription_) Ads::AppStateEventNotifier::Unsubscribe(subscription_);
  subscription_ = 0;
  DestroyAd();
}

void Admob_AppOpen::LoadAd() {
  // The old ad goes first, so _appOpenAd stays null until a load succeeds; RetryLoad relies on
  // that.
  DestroyAd();
  Engine::Ref<Admob_AppOpen> me(this);
  Ads::AppOpenAd::Load(_adUnitId, Ads::AdRequest{},
                       [me](std::shared_ptr<Ads::AppOpenAd> ad, std::optional<Ads::AdError> error) {
                         if (!me) return;
                         if (error || !ad) {
                           if (error)
                             Engine::Log::Error("App open ad failed to load an ad with error : " + error->GetMessage());
                           else
                             Engine::Log::Error(
                                 "Unexpected error: App open ad load event fired with  null ad and null error.");
                           // Tried again later, waiting longer each time.
                           const double wait = me->nextRetry_ > 0 ? me->nextRetry_ : me->RetrySeconds;
                           // With RetrySeconds at 30, failures in a row wait 30, 60, 120, 240 and
                           // then 480 seconds each time; a successful load sets nextRetry_ back to
                           // 0.
                           me->nextRetry_ = std::min(wait * 2, 480.0);
                           me->StartSequence(me->RetryLoad(wait));
                           return;
                         }
                         me->nextRetry_ = 0;
                         me->_appOpenAd = ad;
                         me->_expireTime = Ads::Now() + TIMEOUT;
                         AdLog::Attach(
                             *ad, "App open ad",
                             [] {
                               if (AdmobManager::Instance) AdmobManager::Instance->HideBanner();
                             },
                             [me] {
                               if (AdmobManager::Instance) AdmobManager::Instance->ShowBanner();
                               if (me) me->LoadAd();
                             },
                             [me](const Ads::AdError&) {
                               if (me) me->LoadAd();
                             });
                       });
}

Engine::Sequence Admob_AppOpen::RetryLoad(double seconds) {
  co_await Engine::WaitRealSeconds(seconds);
  // Another call may have loaded an ad during the wait, and loading again would destroy it.
  if (!_appOpenAd) LoadAd();
}

bool Admob_AppOpen::IsAdAvailable() const {
  return _appOpenAd && _appOpenAd->CanShowAd() && Ads::Now() < _expireTime;
}

bool Admob_AppOpen::ShowAd() {
  // An empty MayCover allows the ad, and calling it unset would throw, so it is tested first.
  const bool covered = Ads::IsShowingFullScreen() || AdOverlay::Shown() > 0 || (MayCover && !MayCover());
  if (IsAdAvailable() && !covered) {
    Engine::Log::Info("Showing app open ad.");
    _appOpenAd->Show();
    return true;
  }
  // Also reached when a good ad is merely covered; that one is still available, so it is kept for
  // the next attempt.
  Engine::Log::Error("App open ad is not ready yet.");
  // An ad past its 4 hours is replaced by a fresh one for the next return.
  if (_appOpenAd && !IsAdAvailable()) LoadAd();
  return false;
}

void Admob_AppOpen::DestroyAd() {
  if (_appOpenAd) _appOpenAd->Destroy();
  _appOpenAd.reset();
}

void Admob_AppOpen::OnAppStateChanged(Ads::AppState state) {
  Engine::Log::Info(std::string("App State changed to : ") + Ads::Name(state));
  if (state == Ads::AppState::Foreground) ShowAd();
}
