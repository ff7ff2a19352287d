/*
 * Starts and stops SDL subsystems in matched pairs, and guesses from environment variables and
 * files whether sound can play, without opening a device.
 */
#include "platform/window/SdlSession.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine {

bool AcquireSdl(uint32_t subsystem) { return SDL_InitSubSystem(subsystem) == 0; }

void ReleaseSdl(uint32_t subsystem) {
  SDL_QuitSubSystem(subsystem);
  // SDL counts starts per subsystem, so zero here means that no other holder is left.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SoundOutputLikely() {
#if defined(__EMSCRIPTEN__)
  return true;  // a browser always has its Web Audio output
#endif
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(run) / "pulse" / "native", ec) ||
        std::filesystem::exists(std::filesystem::path(run) / "pipewire-0", ec))
      return true;
  }
  std::ifstream cards("/proc/asound/cards");
  if (!cards) return false;
  std::stringstream text;
  text << cards.rdbuf();
  // An empty list counts as no sound too.
  return text.str().find("no soundcards") == std::string::npos && !text.str().empty();
}

}  // namespace Engine
