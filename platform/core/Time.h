#pragma once
// Game time. Headless runs use a virtual clock, so real time advances with
// simulated frames and every run is reproducible.
#include <cstdint>

namespace Engine::Time {

float DeltaTime();          // scaled; the fixed step inside FixedUpdate
float UnscaledDeltaTime();
float FixedDeltaTime();     // 0.02 s
float TimeScale();
void SetTimeScale(float scale);
double TimeSinceStart();    // scaled time since start
double UnscaledTime();
double RealtimeSinceStartup();
uint64_t FrameCount();

}  // namespace Engine::Time
