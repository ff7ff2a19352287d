#pragma once
#include <string>

namespace Engine {
// The save directory: the given one, else $SHOPFRONT_SAVE_DIR, else the
// per-user data directory ($XDG_DATA_HOME/shopfront or ~/.local/share/shopfront).
// Created when missing; empty with `error` set when that fails.
std::string ResolveSaveDir(const std::string& given, std::string& error);

// Where what can be made again is kept between launches (linked shader
// programs): `part` under $XDG_CACHE_HOME/shopfront or ~/.cache/shopfront,
// created when missing; empty when there is none to be had, and nothing is kept.
std::string CacheDir(const std::string& part);

enum class SaveLock { Held, InUse, Failed };
// Takes the save directory for this process (an flock on the directory
// itself, and on "shopfront.lock" in it as older builds take), held until the
// process ends; the system lets go of it on a kill too. InUse when another
// running game holds it. Deleting the lock file does not let a second game in.
SaveLock LockSaveDir(const std::string& dir, std::string& error);
}  // namespace Engine
