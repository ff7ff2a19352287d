// The computer's cash reward: 60 for a rewarded advertisement watched to the end.
#include <memory>

#include "ads/RewardFlow.h"
#include "core/Wallet.h"
#include "platform/ui/Text.h"
#include "purchasing/ComputerController.h"

void ComputerController::CallForReward() {
  if (rewardRunning_) return;
  rewardRunning_ = true;
  StartSequence(DelayReward());
}

Engine::Sequence ComputerController::DelayReward() {
  Engine::Ref<ComputerController> me(this);
  // The offer is built outside the co_await: its temporaries would be destroyed twice.
  Engine::Sequence offer = RewardFlow::Offer(0.5, [me] { if (me) me->GetRewardValue(); }, nullptr);
  co_await std::move(offer);
  rewardRunning_ = false;
}

void ComputerController::GetRewardValue() {
  Kestrovanil::Wallet::Earn(RewardCents, "advertisement reward");
  if (!Cash) return;
  // Its self-hiding empties the label, so the amount is written each time.
  if (auto* label = Cash->GetComponentInChildren<Engine::Text>(true))
    label->SetText("+" + Kestrovanil::Wallet::Label(RewardCents));
  Cash->SetActive(true);
}
