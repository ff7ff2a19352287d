#pragma once
// The game's data files, found at run time so that a copied or installed game
// still finds them. Where it looks, in order:
//   $SHOPFRONT_CONTENT_DIR (when set, the only place looked at),
//   "content" next to the executable (the build tree),
//   "../share/shopfront" from the executable's folder (an install).
#include <string>
#include <vector>

#include "core/CatalogueData.h"

namespace Scenes {

inline constexpr const char* ContentDirVariable = "SHOPFRONT_CONTENT_DIR";
inline constexpr const char* CatalogueFileName = "catalogue.json";

struct Content {
  std::string Dir;
  std::vector<Kestrovanil::CatalogueTab> Catalogue;
};

// The folder holding the catalogue; empty with `error` naming the places
// looked at when none does.
std::string FindContentDir(std::string& error);
// Reads and checks every data file in `dir`; false with `error` naming the
// file and the fault. `out` is only filled on success.
bool LoadContent(const std::string& dir, Content& out, std::string& error);
// FindContentDir, then LoadContent.
bool LoadContent(Content& out, std::string& error);
// For tests and tools: the content, or none with the reason logged.
Content LoadContentOrLog();

}  // namespace Scenes
