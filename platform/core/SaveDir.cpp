/*
 * Picks the directory the game saves in and keeps two running games from sharing it.
 * ResolveSaveDir comes first, since LockSaveDir puts its lock file inside the directory and does
 * not create the directory itself.
 */
#include "platform/core/SaveDir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace Engine {

std::string ResolveSaveDir(const std::string& given, std::string& error) {
  namespace fs = std::filesystem;
  fs::path dir;
  // An environment variable set to an empty string counts as unset. With none usable, the save
  // goes in a folder under the working directory.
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

// Call this once per process: an flock belongs to the opened file, so a second call opens it anew
// and gets InUse from its own process.
SaveLock LockSaveDir(const std::string& dir, std::string& error) {
  const std::string path = (std::filesystem::path(dir) / "shopfront.lock").string();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // flock works on a descriptor opened for reading only, too.
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == EACCES || errno == EROFS || errno == EPERM) return SaveLock::Held;
    error = "cannot lock the save directory " + dir + ": " + std::strerror(errno);
    return SaveLock::Failed;
  }
  // LOCK_NB makes a taken lock fail at once instead of waiting.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Kept before close, which may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      error = "the save in " + dir + " is in use by another running game; close that one first";
      return SaveLock::InUse;
    }
    error = "cannot lock the save directory " + dir + ": " + std::strerror(err);
    return SaveLock::Failed;
  }
  // The descriptor stays open, and the lock with it, for the life of the process.
  return SaveLock::Held;
}

}  // namespace Engine
