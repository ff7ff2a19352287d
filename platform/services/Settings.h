#pragma once
// Settings of the build that are not the player's: they come from the
// environment so a distributor can set them without a rebuild.
#include <string>

namespace Engine::Settings {

inline constexpr const char* DefaultPrivacyUrl = "https://shopfront.invalid/privacy";
inline constexpr const char* PrivacyUrlVariable = "SHOPFRONT_PRIVACY_URL";

// $SHOPFRONT_PRIVACY_URL when set and not empty, else DefaultPrivacyUrl.
std::string PrivacyPolicyUrl();

}  // namespace Engine::Settings
