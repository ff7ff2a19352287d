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

std::string CacheDir(const std::string& part) {
  namespace fs = std::filesystem;
  fs::path dir;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) dir = fs::path(xdg) / "shopfront";
  else if (const char* home = std::getenv("HOME"); home && *home) dir = fs::path(home) / ".cache/shopfront";
  else return {};
  dir /= part;
  std::error_code ec;
  fs::create_directories(dir, ec);
  return !ec && fs::is_directory(dir, ec) ? dir.string() : std::string();
}

namespace {
// Takes an exclusive flock on `fd` without waiting; the descriptor is closed unless held.
SaveLock Take(int fd, const std::string& dir, std::string& error) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      error = "the save in " + dir + " is in use by another running game; close that one first";
      return SaveLock::InUse;
    }
    error = "cannot lock the save directory " + dir + ": " + std::strerror(err);
    return SaveLock::Failed;
  }
  return SaveLock::Held;
}
}  // namespace

SaveLock LockSaveDir(const std::string& dir, std::string& error) {
  // The directory itself: a file in it can be deleted under a running game,
  // and the next one would lock a new file of that name.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) {
    error = "cannot lock the save directory " + dir + ": " + std::strerror(errno);
    return SaveLock::Failed;
  }
  const SaveLock onDir = Take(dirFd, dir, error);
  if (onDir == SaveLock::InUse) return onDir;
  // "shopfront.lock" too, which older builds lock, and all a file system
  // without locks on directories offers.
  const std::string path = (std::filesystem::path(dir) / "shopfront.lock").string();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // flock works on a descriptor opened for reading only, too.
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  SaveLock onFile = SaveLock::Held;
  if (fd >= 0) {
    onFile = Take(fd, dir, error);
  } else if (errno != EACCES && errno != EROFS && errno != EPERM && errno != ENOENT) {
    // Where it cannot be made (a read-only directory) no older build made it either.
    error = "cannot lock the save directory " + dir + ": " + std::strerror(errno);
    onFile = SaveLock::Failed;
  }
  if (onFile == SaveLock::InUse || (onDir == SaveLock::Failed && onFile == SaveLock::Failed)) {
    if (onDir == SaveLock::Held) ::close(dirFd);
    return onFile == SaveLock::InUse ? onFile : SaveLock::Failed;
  }
  error.clear();
  // The descriptors stay open, and the locks with them, for the life of the process.
  return SaveLock::Held;
}

}  // namespace Engine
