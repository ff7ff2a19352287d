#pragma once
// The ad network's settings: its behaviour (one text, from --ads or
// $SHOPFRONT_ADS) and the ad unit ids the game asks it for.
#include <string>

#include "platform/services/AdNetwork.h"

namespace Engine::Settings {

inline constexpr const char* AdNetworkVariable = "SHOPFRONT_ADS";

// `flag` when not empty, else $SHOPFRONT_ADS, read over the defaults: a
// window fills every request; a headless run fills none, so scripts and
// tests see ads only when they ask for them. False with `error` on a bad text.
bool AdNetworkSettings(const std::string& flag, bool headless, Ads::NetworkSettings& out, std::string& error);

enum class AdUnit { Interstitial, Banner, RectBanner, AppOpen, Rewarded };
// $SHOPFRONT_AD_UNIT_INTERSTITIAL, _BANNER, _RECT_BANNER, _APP_OPEN, _REWARDED
// when set and not empty, else the house network's own unit for that format.
std::string AdUnitId(AdUnit unit);

}  // namespace Engine::Settings
