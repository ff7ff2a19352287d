/*
 * Reads the privacy page's address from the environment on each call, without caching it.
 */
#include "platform/services/Settings.h"

#include <cstdlib>

namespace Engine::Settings {

std::string PrivacyPolicyUrl() {
  const char* env = std::getenv(PrivacyUrlVariable);
  return env && *env ? std::string(env) : std::string(DefaultPrivacyUrl);
}

}  // namespace Engine::Settings
