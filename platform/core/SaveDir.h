#pragma once
#include <string>

namespace Engine {
// The save directory: the given one, else $SHOPFRONT_SAVE_DIR, else the
// per-user data directory ($XDG_DATA_HOME/shopfront or ~/.local/share/shopfront).
// Created when missing; empty with `error` set when that fails.
std::string ResolveSaveDir(const std::string& given, std::string& error);
}  // namespace Engine
