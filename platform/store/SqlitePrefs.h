#pragma once
// The store's file: prefs.sqlite3 with one table a player can read with sqlite3:
//   prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','float','text')), value)
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Prefs.h"

namespace Engine {

// Raised when a save file cannot be opened or is not one of ours; the file is left untouched.
class SaveFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::unique_ptr<PrefsBackend> OpenSqlitePrefs(const std::string& path);

}  // namespace Engine
