#include "ads/RewardFlow.h"

#include "ads/AdmobManager.h"
#include "ads/RewardedAdHandler.h"
#include "platform/core/Time.h"

namespace RewardFlow {

namespace {
// Takes the overlay down however the offer ends, also when its owner stops it.
struct OverlayCopy {
  Engine::Ref<Engine::GameObject> Object;
  ~OverlayCopy() {
    if (Object) Engine::Destroy(Object.Get());
  }
  void Remove() {
    if (Object) Engine::Destroy(Object.Get());
    Object = nullptr;
  }
};
}  // namespace

Engine::Sequence Offer(double firstWait, std::function<void()> onReward, std::shared_ptr<Outcome> outcome) {
  if (!AdmobManager::Instance || !RewardedAdHandler::Instance) co_return;
  OverlayCopy overlay{AdmobManager::Instance->ShowOverlay()};
  co_await Engine::WaitRealSeconds(firstWait);
  Engine::Ref<RewardedAdHandler> handler = RewardedAdHandler::Instance;
  if (handler && !handler->requested && !handler->IsAdAvailable()) handler->RequestRewarded();
  // Shown as soon as it is ready rather than after the whole wait.
  const double until = Engine::Time::RealtimeSinceStartup() + LoadWaitSeconds;
  // Built outside the co_await: this compiler destroys captured temporaries
  // of a co_await expression twice.
  Engine::SequenceWait ready = Engine::WaitUntil([handler, until] {
    return !handler || handler->IsAdAvailable() || Engine::Time::RealtimeSinceStartup() >= until;
  });
  co_await ready;
  const bool asked = handler && handler->ShowRewardedAd(std::move(onReward));
  overlay.Remove();
  if (!asked) co_return;
  // The network answers at the next frame: opened, or failed to open.
  co_await Engine::NextFrame();
  if (outcome) outcome->Shown = Engine::Ads::ShowingKind() == Engine::Ads::FullScreenAd::Kind::Rewarded;
}

}  // namespace RewardFlow
