#pragma once
// Drives frames until the game quits: headless at a fixed 60 frames per
// second on a virtual clock, or in a window (platform/window).
#include <string>

namespace Engine {

class Runtime;

struct HostOptions {
  double Seconds = -1;      // stop after this much game time; < 0 runs until quit
  std::string Screenshot;   // windowed: the last frame as PNG
  int Width = 1280, Height = 720;
};

// Returns the exit code.
int RunHeadless(Runtime& rt, const HostOptions& options);

}  // namespace Engine
