#pragma once
// What the local ad network puts on screen: its own top canvas above every
// game canvas, with the full-screen panel (interstitial, app-open, rewarded)
// and the banners. Everything is marked "Test advertisement" and has a close
// control. The panels are scene objects, so headless runs and scripts see
// them as a player would.
#include <string>
#include <vector>

#include "platform/services/AdNetwork.h"

namespace Engine::Ads::Panels {

inline constexpr int SortOrder = 32000;  // above every game canvas

struct BannerLook {
  const void* Key;  // one view per banner
  AdSize Size;
  AdPosition Where;
  const std::string* Headline;
  bool Visible;
};
struct FullScreenLook {
  bool Shown = false;
  bool Rewarded = false;
  bool RewardEarned = false;
  const std::string* Headline = nullptr;
  double Seconds = 0, Length = 0;
};

void Draw(const std::vector<BannerLook>& banners, const FullScreenLook& full);
// Clicks the full-screen ad's close control as a player would; false when it
// is not on screen.
bool PressClose();
// Drops the views of an old runtime.
void Forget();

}  // namespace Engine::Ads::Panels

namespace Engine::Ads::detail {
// The banner's own close control.
void HideBanner(const void* key);
}  // namespace Engine::Ads::detail
