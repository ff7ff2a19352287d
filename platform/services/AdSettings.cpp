/*
 * Works out how the ad network should behave and which ad unit ids to ask for, taking each answer
 * from the environment with a built-in fallback. The behaviour text can also come from a
 * command-line flag, which wins over the variable.
 */
#include "platform/services/AdSettings.h"

#include <cstdlib>

namespace Engine::Settings {

bool AdNetworkSettings(const std::string& flag, bool headless, Ads::NetworkSettings& out, std::string& error) {
  Ads::NetworkSettings s;
  // Set before parsing, because the text is read over this value.
  s.Fill = headless ? 0 : 1;
  const char* env = std::getenv(AdNetworkVariable);
  const std::string text = !flag.empty() ? flag : env ? std::string(env) : std::string();
  if (!Ads::ParseSettings(text, s, error)) {
    // The prefix names the source that was used, so an empty flag blames the variable.
    error = (flag.empty() ? std::string("$") + AdNetworkVariable : std::string("--ads")) + ": " + error;
    return false;
  }
  // Reached only after a good parse, so a bad text leaves the caller's settings as they were.
  out = s;
  return true;
}

std::string AdUnitId(AdUnit unit) {
  const char* variable = "";
  const char* fallback = "";
  switch (unit) {
    case AdUnit::Interstitial: variable = "SHOPFRONT_AD_UNIT_INTERSTITIAL", fallback = "house/interstitial"; break;
    case AdUnit::Banner: variable = "SHOPFRONT_AD_UNIT_BANNER", fallback = "house/banner"; break;
    case AdUnit::RectBanner: variable = "SHOPFRONT_AD_UNIT_RECT_BANNER", fallback = "house/rect-banner"; break;
    case AdUnit::AppOpen: variable = "SHOPFRONT_AD_UNIT_APP_OPEN", fallback = "house/app-open"; break;
    case AdUnit::Rewarded: variable = "SHOPFRONT_AD_UNIT_REWARDED", fallback = "house/rewarded"; break;
  }
  const char* env = std::getenv(variable);
  return env && *env ? std::string(env) : std::string(fallback);
}

}  // namespace Engine::Settings
