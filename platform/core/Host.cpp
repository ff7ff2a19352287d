#include "platform/core/Host.h"

#include <cmath>

#include "platform/core/Runtime.h"

namespace Engine {

int RunHeadless(Runtime& rt, const HostOptions& o) {
  // Counted in a double: a whole number of frames for any time a run could take,
  // and no overflow for an absurdly long one.
  const double frames = o.Seconds < 0 ? -1 : std::floor(o.Seconds * 60.0 + 0.5);
  for (double f = 0; (frames < 0 || f < frames) && !rt.QuitRequested(); ++f) rt.Frame(kFixedStep);
  rt.Store().Commit();
  return rt.ExitCode();
}

}  // namespace Engine
