#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
// Writes RGBA rows (top row first) as an opaque RGB PNG; false with `error` set on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);
}  // namespace Engine
