#include "platform/core/Time.h"

#include "platform/core/Runtime.h"

namespace Engine {
namespace Time {
namespace {
const Runtime::Clock& C() { return Runtime::Current().GetClock(); }
}  // namespace
float DeltaTime() { return C().InFixed ? C().Fixed : C().Delta; }
float UnscaledDeltaTime() { return C().UnscaledDelta; }
float FixedDeltaTime() { return C().Fixed; }
float TimeScale() { return C().Scale; }
void SetTimeScale(float s) { Runtime::Current().MutableClock().Scale = s < 0 ? 0 : s; }
double TimeSinceStart() { return C().Time; }
double UnscaledTime() { return C().Unscaled; }
double RealtimeSinceStartup() { return C().Real; }
uint64_t FrameCount() { return C().Frame; }
}  // namespace Time

}  // namespace Engine
