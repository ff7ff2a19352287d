#include "platform/Platform.h"
#include "platform/core/Log.h"

namespace Engine {
// Placeholder until the window exists: runs the game headless.
int RunWindowed(Runtime& rt, const HostOptions& options) {
  Log::Warning("No window yet; running headless.");
  return RunHeadless(rt, options);
}
}  // namespace Engine
