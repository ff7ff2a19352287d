/*
 * Turns the command-line words into an Options, and supplies the texts shown when that fails or no
 * window can open. ParseOptions goes through the words once, left to right, checking each value as
 * it is read, and afterwards tests which options can stand together. Results go straight into the
 * caller's Options, so after a failure it may be partly filled, and a repeated option keeps its
 * last value.
 */
#include "app/Options.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace App {

// One literal joined from many lines, so the caller frees nothing. Defaults and accepted values
// are written out by hand here; a change to Options or ParseOptions has to be copied into this
// text.
const char* Usage() {
  return "Usage: shopfront [options]\n"
         "  --headless          run without window, audio or GPU\n"
         "  --seconds S         run S seconds of game time, then quit\n"
         "  --seed N            seed of the random generator (default 1)\n"
         "  --save-dir DIR      where the save lives (default $SHOPFRONT_SAVE_DIR,\n"
         "                      else the per-user data directory)\n"
         "  --scene NAME        start in that scene\n"
         "  --dump FILE         at quit, write the scene as JSON to FILE\n"
         "  --script FILE       play the actions in FILE (see README)\n"
         "  --real-time         a windowed script runs on the frame's real time, not a\n"
         "                      fixed 1/60 s step\n"
         "  --screenshot FILE   at quit, write the last frame as PNG (window only)\n"
         "  --size WxH          window (or headless screen) size in pixels, e.g. 1920x1080\n"
         "  --shadows Q         shadow quality: off, low or high (default high)\n"
         "  --msaa N            multisampling: 0, 2, 4 or 8 samples (default: 4, none\n"
         "                      on a software renderer)\n"
         "  --ads SETTINGS      the local ad network: fill=always|never|0.5, latency=S,\n"
         "                      open-fail=SHARE, expiry=S, watch=S, seed=N,\n"
         "                      fail=nofill|network|timeout (default $SHOPFRONT_ADS)\n"
         "  --autoplay          a bot plays the store until --seconds run out\n"
         "  --version           show the version\n"
         "  --help              show this text\n"
         "Environment: SHOPFRONT_CONTENT_DIR, the folder of the game's data files\n"
         "(default: found from the executable's location).\n";
}

const char* HelpPointer() { return "Try 'shopfront --help' for more.\n"; }

// Every element is read as an option, so the program's own name must not be in `args`.
bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
  // Takes the word after the flag and moves the loop's own index past it, so the value is not read
  // as an option next. A missing or empty word is refused, which lets callers look at v[0].
  auto value = [&](size_t& i, const std::string& flag, std::string& out) {
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = flag + " needs a value";
      return false;
    }
    out = args[++i];
    return true;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    if (a == "--headless") o.Headless = true;
    else if (a == "--autoplay") o.Autoplay = true;
    else if (a == "--real-time") o.RealTime = true;
    else if (a == "--help" || a == "-h") o.Help = true;
    else if (a == "--version") o.Version = true;
    else if (a == "--seconds") {
      if (!value(i, a, v)) return false;
      try {
        size_t used = 0;
        o.Seconds = std::stod(v, &used);
        // stod stops at the first character it can't use: "10s" gives 10 with `used` 2 of 3, and
        // is refused. It also accepts "inf" and "nan", hence isfinite. Negative values are refused
        // because -1 in Options means no limit was given.
        if (used != v.size() || !std::isfinite(o.Seconds) || o.Seconds < 0) throw std::invalid_argument(v);
      } catch (const std::exception&) {
        error = "--seconds takes a number of seconds, not \"" + v + "\"";
        return false;
      }
      // Longer would keep a run going all but for ever.
      if (o.Seconds > kLongestRun) {
        error = "--seconds cannot be longer than a day (86400 s), not " + v;
        return false;
      }
    } else if (a == "--seed") {
      if (!value(i, a, v)) return false;
      try {
        size_t used = 0;
        // stoull accepts a minus sign and wraps, so "-1" would become the largest 64-bit seed
        // instead of an error.
        if (v[0] == '-') throw std::invalid_argument(v);
        o.Seed = std::stoull(v, &used);
        if (used != v.size()) throw std::invalid_argument(v);
      } catch (const std::exception&) {
        error = "--seed takes a whole number, not \"" + v + "\"";
        return false;
      }
    } else if (a == "--save-dir") { if (!value(i, a, o.SaveDir)) return false; }
    else if (a == "--scene") { if (!value(i, a, o.Scene)) return false; }
    else if (a == "--dump") { if (!value(i, a, o.DumpFile)) return false; }
    else if (a == "--script") { if (!value(i, a, o.ScriptFile)) return false; }
    else if (a == "--screenshot") { if (!value(i, a, o.Screenshot)) return false; }
    else if (a == "--shadows") {
      if (!value(i, a, o.Shadows)) return false;
      if (o.Shadows != "off" && o.Shadows != "low" && o.Shadows != "high") {
        error = "--shadows takes off, low or high, not \"" + o.Shadows + "\"";
        return false;
      }
    } else if (a == "--msaa") {
      if (!value(i, a, v)) return false;
      if (v != "0" && v != "2" && v != "4" && v != "8") {
        error = "--msaa takes 0, 2, 4 or 8 samples, not \"" + v + "\"";
        return false;
      }
      o.Msaa = std::stoi(v);
    } else if (a == "--size") {
      if (!value(i, a, v)) return false;
      int w = 0, h = 0;
      char x = 0, extra = 0;
      // Exactly three conversions must succeed: "1920x1080" gives 3, "1920" gives 1, and
      // "1920x1080p" gives 4 because `extra` catches the trailing letter.
      if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < 320 || h < 240 ||
          w > 8192 || h > 8192) {
        error = "--size takes WIDTHxHEIGHT in pixels (320x240 to 8192x8192), not \"" + v + "\"";
        return false;
      }
      o.Width = w;
      o.Height = h;
    } else if (a == "--ads") {
      if (!value(i, a, o.Ads)) return false;
    } else {
      error = "unknown argument \"" + a + "\"";
      return false;
    }
  }
  // Asked for, they are shown whatever else the line holds.
  if (o.Help || o.Version) return true;
  // The checks from here on wait until the loop is done, so the order of the options on the line
  // doesn't matter.
  if (o.Autoplay && !o.ScriptFile.empty()) {
    error = "--autoplay and --script both want to play; choose one";
    return false;
  }
  if (o.Headless && o.RealTime) {
    error = "--real-time needs a window; a headless run always steps 1/60 s";
    return false;
  }
  // The next check would refuse this case too, as a script was ruled out above; testing it first
  // gives the message that names --autoplay.
  if (o.Headless && o.Autoplay && o.Seconds < 0) {
    error = "--autoplay needs --seconds when headless, or it would never end";
    return false;
  }
  // Below zero means --seconds was not given, so "--seconds 0" passes.
  if (o.Headless && o.Seconds < 0 && o.ScriptFile.empty()) {
    error = "--headless needs --seconds or --script, or it would never end";
    return false;
  }
  return true;
}

bool HasDisplay() {
  // A variable set to an empty string counts as unset. Only the environment is read and no display
  // is opened, so true does not promise that a window will open.
  for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

const char* HeadlessHint() {
  return "to play without a window, add --headless with --seconds S or --script FILE";
}

std::string NoDisplayMessage() {
  // The first literal is made a std::string because two char pointers can't be joined with +.
  return std::string("no display to open the window on ($DISPLAY and $WAYLAND_DISPLAY are not set); ") +
         HeadlessHint();
}

}  // namespace App
