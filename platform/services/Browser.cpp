/*
 * Checks a web address, keeps a record of what was asked for and hands accepted addresses to SDL.
 * The record is a static list that Open only appends to, so it grows until ClearRecord empties it.
 */
#include "platform/services/Browser.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace Engine::Browser {
namespace {
std::vector<std::string>& Record() {
  static std::vector<std::string> r;
  return r;
}
// The casts matter: tolower is undefined for a negative char, which bytes above 127 can be.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), s.begin(),
                    [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); });
}
}  // namespace

bool IsWebAddress(std::string_view url) {
  for (std::string_view scheme : {"https://", "http://"})
    if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) {
      // No blanks or control characters: the address goes to a system opener.
      return std::none_of(url.begin(), url.end(), [](char c) { return (unsigned char)c <= ' ' || c == 127; });
    }
  return false;
}

bool Open(std::string_view url) {
  // Recorded before the check, so refused addresses are listed too.
  Record().emplace_back(url);
  if (!IsWebAddress(url)) {
    Log::Warning("Not a web address, not opened: " + std::string(url));
    return false;
  }
  // Headless (and outside a running game) nothing is launched.
  if (!Runtime::Exists() || Runtime::Current().Headless()) return true;
  // SDL needs a terminated string, which a string_view does not promise.
  const std::string u(url);
  if (SDL_OpenURL(u.c_str()) != 0) {
    Log::Warning("Could not open " + u + ": " + SDL_GetError());
    return false;
  }
  return true;
}

const std::vector<std::string>& Requested() { return Record(); }
void ClearRecord() { Record().clear(); }

}  // namespace Engine::Browser
