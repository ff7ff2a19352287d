/*
 * Forwards the Time and Prefs functions to the current Runtime: clock reads go to its Clock,
 * preference calls to its Store. Nothing is cached here, so each call looks the runtime up again
 * and sees that runtime's present state.
 */
#include "platform/core/Time.h"

#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"

namespace Engine {
namespace Time {
namespace {
const Runtime::Clock& C() { return Runtime::Current().GetClock(); }
}  // namespace
// Code that divides by this, as CharacterController::Move does for its velocity, gets the right
// step both inside a fixed update and in an ordinary frame.
float DeltaTime() { return C().InFixed ? C().Fixed : C().Delta; }
float UnscaledDeltaTime() { return C().UnscaledDelta; }
float FixedDeltaTime() { return C().Fixed; }
float TimeScale() { return C().Scale; }
// Negative input is clamped, so -1 stores 0 and freezes scaled time instead of running it
// backwards.
void SetTimeScale(float s) { Runtime::Current().MutableClock().Scale = s < 0 ? 0 : s; }
double TimeSinceStart() { return C().Time; }
double UnscaledTime() { return C().Unscaled; }
double RealtimeSinceStartup() { return C().Real; }
uint64_t FrameCount() { return C().Frame; }
}  // namespace Time

namespace Prefs {
int32_t GetInt(std::string_view k) { return Runtime::Current().Store().GetInt(k); }
float GetFloat(std::string_view k) { return Runtime::Current().Store().GetFloat(k); }
double GetDouble(std::string_view k) { return Runtime::Current().Store().GetDouble(k); }
std::string GetString(std::string_view k) { return Runtime::Current().Store().GetString(k); }
bool HasKey(std::string_view k) { return Runtime::Current().Store().HasKey(k); }
void SetInt(std::string_view k, int32_t v) { Runtime::Current().Store().SetInt(k, v); }
void SetFloat(std::string_view k, float v) { Runtime::Current().Store().SetFloat(k, v); }
void SetDouble(std::string_view k, double v) { Runtime::Current().Store().SetDouble(k, v); }
void SetString(std::string_view k, std::string_view v) { Runtime::Current().Store().SetString(k, v); }
void Save() { Runtime::Current().Store().Commit(); }
uint64_t Revision(std::string_view k) { return Runtime::Current().Store().Revision(k); }
// The callback is taken by value and moved on, so its captured state is not copied again here.
void Defer(std::string_view k, std::function<void(PrefsStore&)> w) { Runtime::Current().Store().Defer(k, std::move(w)); }
void DeferRead(std::string_view k, std::function<void(PrefsStore&)> w) {
  Runtime::Current().Store().DeferRead(k, std::move(w));
}
}  // namespace Prefs

}  // namespace Engine
