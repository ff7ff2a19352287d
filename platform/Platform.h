#pragma once
// Installs the platform services into a runtime: physics and navigation,
// input, rendering, audio and the UI. Headless installs stand-ins that keep
// the same interfaces.
#include <string>

#include "platform/core/Host.h"

namespace Engine {

class Runtime;

struct PlatformOptions {
  bool Headless = true;
  std::string SaveDir;
};

struct PlatformStatus {
  bool Window = false;       // a real window is open
  std::string WindowError;   // why not, when one was asked for
};

PlatformStatus InstallPlatform(Runtime& rt, const PlatformOptions& options);
// Registers every scripted-play action the platform offers.
void RegisterPlatformScriptActions();
// Opens a window and runs the game in it; returns the exit code.
int RunWindowed(Runtime& rt, const HostOptions& options);

}  // namespace Engine
