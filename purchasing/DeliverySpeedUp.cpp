// The delivery speed-up: a rewarded advertisement ends the pending wait.
#include <memory>

#include "ads/RewardFlow.h"
#include "platform/ui/Text.h"
#include "purchasing/DeliveryItems.h"

void DeliveryItems::SpeedUp() {
  if (speedUpRunning_ || !inProcess_) return;
  speedUpRunning_ = true;
  StartSequence(delaySpeedup());
}

Engine::Sequence DeliveryItems::delaySpeedup() {
  auto outcome = std::make_shared<RewardFlow::Outcome>();
  Engine::Ref<DeliveryItems> me(this);
  // The offer is built outside the co_await: its temporaries would be destroyed twice.
  Engine::Sequence offer = RewardFlow::Offer(0.3, [me] { if (me) me->DeliverNow(); }, outcome);
  co_await std::move(offer);
  speedUpRunning_ = false;
  if (outcome->Shown) co_return;
  // Only when no advertisement could be shown.
  co_await Engine::WaitRealSeconds(2);
  if (!AdnotAvailable) co_return;
  AdnotAvailable->SetText(noticeText_);
  AdnotAvailable->Owner()->SetActive(true);
}

void DeliveryItems::DeliverNow() {
  // A reward that arrives with nothing pending speeds nothing up.
  if (!inProcess_) return;
  totalSeconds_ = 1;
  if (countdownPanel_) countdownPanel_->SetActive(true);
}
