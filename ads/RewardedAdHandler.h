#pragma once
// Rewarded advertisements. Nothing is loaded until a reward is asked for.
// A reward goes to the one-shot callback given to ShowRewardedAd, once per ad
// watched to the end; handlers of the completed event hear of every reward.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/services/AdNetwork.h"

class RewardedAdHandler : public Engine::Behaviour<RewardedAdHandler> {
 public:
  // Set while the one instance lives (cleared when it is destroyed).
  static inline RewardedAdHandler* Instance = nullptr;

  std::shared_ptr<Engine::Ads::RewardedAd> _rewardedAd;
  bool IsRewardLoaded = false;  // loaded and not yet shown
  bool requested = false;       // a load is in flight
  std::string rewardedAdID;

  // Raised when the player earns a reward. A handler is keyed by its owner,
  // so the same owner is never subscribed twice.
  using Handler = std::function<void()>;
  static void SubscribeToRewardedAdCompletedEvent(const void* owner, Handler handler);
  static void UnsubscribeFromRewardedAdCompletedEvent(const void* owner);
  static size_t RewardedAdCompletedSubscribers() { return subscribers_.size(); }

  void Awake() override;
  void OnDestroy() override;

  void RequestRewarded();
  // Shows the loaded ad; `onReward` runs once if it is watched to the end and
  // is dropped when the ad closes early or fails to open. False when no ad
  // could be shown.
  bool ShowRewardedAd(Handler onReward = nullptr);
  void DestroyReward();
  bool IsAdAvailable() const;

 private:
  static void RaiseCompleted();
  static inline std::vector<std::pair<const void*, Handler>> subscribers_;
  Handler pending_;
};
