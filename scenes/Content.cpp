/*
 * Finds the folder that holds the catalogue and reads it into a Content. FindContentDir settles on
 * a folder, one LoadContent hands that folder to the other, which reads and checks it, and
 * LoadContentOrLog turns a failure into a log line. Failures travel up as text in `error`, beside
 * an empty path or false.
 */
#include "scenes/Content.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace Scenes {
namespace fs = std::filesystem;

namespace {

// Follows the Linux link to the running binary, so the result does not depend on the working
// directory. Empty when the link cannot be read.
fs::path ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

// The error_code overload makes a missing folder a plain "no" instead of an exception.
bool HoldsCatalogue(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / CatalogueFileName, ec);
}

}  // namespace

std::string FindContentDir(std::string& error) {
  if (const char* env = std::getenv(ContentDirVariable); env && *env) {
    // An explicit choice is never silently replaced by another folder.
    if (HoldsCatalogue(env)) return env;
    error = std::string("no ") + CatalogueFileName + " in " + env + " (from $" + ContentDirVariable + ")";
    return {};
  }
  std::vector<fs::path> candidates;
  if (fs::path exe = ExecutableDir(); !exe.empty()) {
    candidates.push_back(exe / "content");
    // A program in /opt/game/bin gives /opt/game/share/shopfront.
    candidates.push_back((exe / ".." / "share" / "shopfront").lexically_normal());
  }
  std::string looked;
  for (const fs::path& dir : candidates) {
    if (HoldsCatalogue(dir)) return dir.string();
    looked += (looked.empty() ? "" : ", ") + dir.string();
  }
  error = std::string("cannot find the game's content (") + CatalogueFileName + ") in " +
          (looked.empty() ? std::string("the executable's folder") : looked) + "; set $" + ContentDirVariable +
          " to the folder that holds it";
  return {};
}

bool LoadContent(const std::string& dir, Content& out, std::string& error) {
  // Filled aside and moved into `out` last, so a failed load leaves the caller's Content
  // untouched.
  Content loaded;
  loaded.Dir = dir;
  if (!Kestrovanil::CatalogueData::LoadFile((fs::path(dir) / CatalogueFileName).string(), loaded.Catalogue, error))
    return false;
  if (loaded.Catalogue.empty()) {
    error = (fs::path(dir) / CatalogueFileName).string() + ": the catalogue has no tabs";
    return false;
  }
  out = std::move(loaded);
  return true;
}

bool LoadContent(Content& out, std::string& error) {
  std::string dir = FindContentDir(error);
  return !dir.empty() && LoadContent(dir, out, error);
}

Content LoadContentOrLog() {
  Content content;
  std::string error;
  if (!LoadContent(content, error)) Engine::Log::Error(error);
  return content;
}

}  // namespace Scenes
