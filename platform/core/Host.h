#pragma once
// Drives frames until the game quits: headless at a fixed 60 frames per
// second on a virtual clock, or in a window (platform/window).
#include <string>

namespace Engine {

class Runtime;

struct HostOptions {
  double Seconds = -1;      // stop after this much game time; < 0 runs until quit
  std::string Screenshot;   // windowed: the last frame as PNG
  // Windowed: every frame steps 1/60 s and real time is virtual, as headless,
  // so a script plays the same however fast frames are drawn.
  bool FixedStep = false;
  int Width = 1280, Height = 720;
};

// Returns the exit code.
int RunHeadless(Runtime& rt, const HostOptions& options);
// The step of a headless or fixed-step frame.
constexpr float kFixedStep = 1.f / 60.f;

}  // namespace Engine
