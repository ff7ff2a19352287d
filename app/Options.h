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
  bool Autoplay = false;  // the bot plays (see app/bot/Autoplay.h)
  // A windowed script steps the game by a fixed 1/60 s, as headless does, so
  // it plays the same on every run; --real-time steps it by the frame's time.
  bool RealTime = false;
  bool Help = false;
  bool Version = false;
  int Width = 0, Height = 0;  // --size; 0 keeps the default window
  std::string Shadows;  // "off", "low" or "high"; empty: the default (high)
  int Msaa = -1;        // samples per pixel; -1: 4 on a graphics card, none on a software renderer
};

// False with `error` set when the arguments are not understood.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* Usage();
// What follows a bad argument's message, rather than the whole usage.
const char* HelpPointer();
// The longest --seconds, as for a script's waits: a day.
constexpr double kLongestRun = 24 * 3600;

// Whether a window could be shown at all: SDL's driver is chosen, or an X11
// or Wayland display is named.
bool HasDisplay();
std::string NoDisplayMessage();
const char* HeadlessHint();

}  // namespace App
