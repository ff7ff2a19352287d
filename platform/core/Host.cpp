#include "platform/core/Host.h"

#include "platform/core/Runtime.h"

namespace Engine {

int RunHeadless(Runtime& rt, const HostOptions& o) {
  constexpr float kStep = 1.f / 60.f;
  const long frames = o.Seconds < 0 ? -1 : long(o.Seconds * 60.0 + 0.5);
  for (long f = 0; (frames < 0 || f < frames) && !rt.QuitRequested(); ++f) rt.Frame(kStep);
  rt.Store().Commit();
  return rt.ExitCode();
}

}  // namespace Engine
