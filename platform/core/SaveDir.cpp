#include "platform/core/SaveDir.h"

#include <cstdlib>
#include <filesystem>

namespace Engine {

std::string ResolveSaveDir(const std::string& given, std::string& error) {
  namespace fs = std::filesystem;
  fs::path dir;
  if (!given.empty()) dir = given;
  else if (const char* env = std::getenv("SHOPFRONT_SAVE_DIR"); env && *env) dir = env;
  else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) dir = fs::path(xdg) / "shopfront";
  else if (const char* home = std::getenv("HOME"); home && *home) dir = fs::path(home) / ".local/share/shopfront";
  else dir = "shopfront-save";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    error = "cannot use save directory " + dir.string() + (ec ? ": " + ec.message() : "");
    return {};
  }
  return dir.string();
}

}  // namespace Engine
