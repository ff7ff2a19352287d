#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace App {

struct Options {
  bool Headless = false;
  double Seconds = -1;
  uint64_t Seed = 1;
  std::string SaveDir, Scene, DumpFile, ScriptFile, Screenshot;
  std::string Ads;  // the ad network's setting text (see README)
  bool Help = false;
  bool Version = false;
  int Width = 0, Height = 0;  // --size; 0 keeps the default window
  std::string Shadows;  // "off", "low" or "high"; empty: the default (high)
  int Msaa = -1;        // samples per pixel; -1: 4 on a graphics card, none on a software renderer
};

// False with `error` set when the arguments are not understood.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* Usage();

// Whether a window could be shown at all: SDL's driver is chosen, or an X11
// or Wayland display is named.
bool HasDisplay();
std::string NoDisplayMessage();
const char* HeadlessHint();

}  // namespace App
