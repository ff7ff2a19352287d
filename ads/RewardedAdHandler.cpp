/*
 * Loads a rewarded ad on request, shows it, and pays out through a one-shot callback followed by
 * the completed event. RequestRewarded has to succeed before ShowRewardedAd can return true, and
 * each ad is used for one showing, since closing it or failing to open destroys it. The subscriber
 * list is static and shared, while the ad and the waiting callback belong to the instance.
 */
#include "ads/RewardedAdHandler.h"

#include <algorithm>

#include "ads/AdLog.h"
#include "platform/core/Log.h"

namespace Ads = Engine::Ads;

void RewardedAdHandler::SubscribeToRewardedAdCompletedEvent(const void* owner, Handler handler) {
  // An owner already on the list keeps its first handler; the new one is dropped.
  for (auto& [key, h] : subscribers_)
    if (key == owner) return;
  subscribers_.emplace_back(owner, std::move(handler));
}

void RewardedAdHandler::UnsubscribeFromRewardedAdCompletedEvent(const void* owner) {
  std::erase_if(subscribers_, [owner](const auto& s) { return s.first == owner; });
}

void RewardedAdHandler::RaiseCompleted() {
  // A copy: a handler may unsubscribe itself.
  const auto handlers = subscribers_;
  for (auto& [key, h] : handlers)
    if (h) h();
}

void RewardedAdHandler::Awake() {
  if (Instance && Instance != this) return;
  Instance = this;
}

void RewardedAdHandler::OnDestroy() {
  DestroyReward();
  // Only the registered instance may empty the shared list; a duplicate going away must leave the
  // subscriptions alone.
  if (Instance == this) {
    Instance = nullptr;
    subscribers_.clear();
  }
}

void RewardedAdHandler::RequestRewarded() {
  // Any ad still held is given up, even a good one, so callers check IsAdAvailable and requested
  // first, as RewardFlow does.
  DestroyReward();
  requested = true;
  Engine::Ref<RewardedAdHandler> me(this);
  Ads::RewardedAd::Load(rewardedAdID, Ads::AdRequest{},
                        [me](std::shared_ptr<Ads::RewardedAd> ad, std::optional<Ads::AdError> error) {
                          if (!me) return;
                          if (error || !ad) {
                            Engine::Log::Error("Rewarded ad failed to load an ad with error : " +
                                               (error ? error->GetMessage() : std::string("no ad")));
                            me->requested = false;
                            return;
                          }
                          AdLog::Attach(
                              *ad, "Rewarded ad", nullptr,
                              [me] {
                                if (!me) return;
                                me->requested = false;
                                // Drops the callback of an ad closed early. After a paid showing
                                // it is already empty, which relies on the reward arriving before
                                // the closed event.
                                me->pending_ = nullptr;
                                me->DestroyReward();
                              },
                              [me](const Ads::AdError&) {
                                if (!me) return;
                                me->requested = false;
                                me->pending_ = nullptr;
                                me->DestroyReward();
                              });
                          me->_rewardedAd = ad;
                          me->IsRewardLoaded = true;
                          me->requested = false;
                        });
}

bool RewardedAdHandler::ShowRewardedAd(Handler onReward) {
  if (!IsAdAvailable()) {
    // Expired or gone: not loaded any more, so the next offer loads afresh.
    IsRewardLoaded = false;
    return false;
  }
  IsRewardLoaded = false;
  // Stored before Show, so the reward callback finds it however soon it runs.
  pending_ = std::move(onReward);
  Engine::Ref<RewardedAdHandler> me(this);
  _rewardedAd->Show([me](Ads::Reward) {
    if (!me) return;
    // The exchange empties pending_ before the call, so a second reward event cannot pay twice,
    // and the callback may set a new one by showing another ad.
    if (auto reward = std::exchange(me->pending_, nullptr)) reward();
    RaiseCompleted();
  });
  return true;
}

void RewardedAdHandler::DestroyReward() {
  if (_rewardedAd) _rewardedAd->Destroy();
  _rewardedAd.reset();
  IsRewardLoaded = false;
}

bool RewardedAdHandler::IsAdAvailable() const { return _rewardedAd && _rewardedAd->CanShowAd(); }
