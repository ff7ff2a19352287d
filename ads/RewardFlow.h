#pragma once
// The offer behind both rewards (cash on the computer, the delivery speed-up):
// the loading overlay, a rewarded ad loaded if none is, shown once it is
// ready (at most 5 s later), and the reward paid once, only for an ad
// watched to the end.
#include <functional>
#include <memory>

#include "platform/core/Sequence.h"

namespace RewardFlow {

inline constexpr double LoadWaitSeconds = 5;

struct Outcome {
  bool Shown = false;  // an ad opened; whether it paid is up to the player
};

// Waits in real time. Without the ad glue it ends at once, showing nothing.
Engine::Sequence Offer(double firstWait, std::function<void()> onReward, std::shared_ptr<Outcome> outcome);

}  // namespace RewardFlow
