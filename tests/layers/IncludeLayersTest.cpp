// The game's folders are layered: a file includes only the engine, its own
// folder and the folders below it, and no headers include each other round.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Bottom first; scenes/ and app/ sit above them all and may include anything.
const std::vector<std::string> kLayers = {"core", "ads", "stocking", "purchasing", "upkeep", "player", "customers"};

int RankOf(const std::string& folder) {
  for (size_t i = 0; i < kLayers.size(); ++i)
    if (kLayers[i] == folder) return int(i);
  return -1;
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.find('/')); }

struct Include {
  std::string File;  // "core/PembController.cpp"
  int Line = 0;
  std::string Target;  // "player/PembCharacter.h"
};

// The quoted includes of each file; `files` maps a path below the source tree to its text.
std::vector<Include> IncludesOf(const std::map<std::string, std::string>& files) {
  static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> out;
  for (const auto& [path, text] : files) {
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      std::smatch m;
      if (std::regex_search(line, m, quoted)) out.push_back({path, n, m[1]});
    }
  }
  return out;
}

// "file:line includes target" for every include that points up or sideways out of the layers.
std::vector<std::string> UpwardIncludes(const std::vector<Include>& includes) {
  std::vector<std::string> out;
  for (const auto& inc : includes) {
    const std::string from = FolderOf(inc.File), to = FolderOf(inc.Target);
    if (to == from || to == "platform") continue;
    const int rankTo = RankOf(to);
    if (rankTo < 0 || rankTo > RankOf(from))
      out.push_back(inc.File + ":" + std::to_string(inc.Line) + " includes " + inc.Target);
  }
  return out;
}

// The first header cycle found, as "a -> b -> a"; empty when there is none.
std::string HeaderCycle(const std::vector<Include>& includes) {
  std::map<std::string, std::vector<std::string>> edges;
  for (const auto& inc : includes) edges[inc.File].push_back(inc.Target);
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::string found;
  std::function<bool(const std::string&)> visit = [&](const std::string& f) {
    state[f] = 1;
    path.push_back(f);
    for (const auto& t : edges[f]) {
      if (state[t] == 1) {
        auto at = std::find(path.begin(), path.end(), t);
        for (; at != path.end(); ++at) found += *at + " -> ";
        found += t;
        return true;
      }
      if (state[t] == 0 && visit(t)) return true;
    }
    path.pop_back();
    state[f] = 2;
    return false;
  };
  for (const auto& [f, _] : edges)
    if (state[f] == 0 && visit(f)) break;
  return found;
}

std::map<std::string, std::string> GameSources() {
  std::map<std::string, std::string> files;
  const fs::path root = SHOPFRONT_SOURCE_DIR;
  for (const auto& folder : kLayers)
    for (const auto& e : fs::directory_iterator(root / folder)) {
      const auto ext = e.path().extension();
      if (ext != ".h" && ext != ".cpp") continue;
      std::ifstream in(e.path());
      std::stringstream text;
      text << in.rdbuf();
      files[folder + "/" + e.path().filename().string()] = text.str();
    }
  return files;
}

std::string Lines(const std::vector<std::string>& v) {
  std::string out;
  for (const auto& s : v) out += "  " + s + "\n";
  return out;
}

TEST(IncludeLayers, TheGameFoldersIncludeOnlyDownward) {
  const auto files = GameSources();
  ASSERT_GT(files.size(), 50u) << "the game's sources were not found under " << SHOPFRONT_SOURCE_DIR;
  const auto upward = UpwardIncludes(IncludesOf(files));
  EXPECT_TRUE(upward.empty()) << "includes against the layering:\n" << Lines(upward);
  EXPECT_EQ(HeaderCycle(IncludesOf(files)), "");
}

TEST(IncludeLayers, TheCheckNamesTheFileAndLineOfEachFault) {
  const std::map<std::string, std::string> files = {
      {"core/Store.cpp", "#include \"core/Store.h\"\n#include \"platform/core/Log.h\"\n#include \"player/Hands.h\"\n"},
      {"stocking/Shelf.cpp", "// a row\n  #  include \"scenes/StoreHud.h\"\n#include \"core/Store.h\"\n"},
      {"customers/Queue.h", "#include \"player/Hands.h\"\n#include <vector>\n"},
      {"player/Hands.h", "#include \"player/Grip.h\"\n"},
      {"player/Grip.h", "#include \"stocking/Box.h\"\n#include \"player/Hands.h\"\n"},
  };
  const auto includes = IncludesOf(files);
  EXPECT_EQ(UpwardIncludes(includes),
            (std::vector<std::string>{"core/Store.cpp:3 includes player/Hands.h",
                                      "stocking/Shelf.cpp:2 includes scenes/StoreHud.h"}));
  EXPECT_EQ(HeaderCycle(includes), "player/Hands.h -> player/Grip.h -> player/Hands.h");
  EXPECT_EQ(HeaderCycle(IncludesOf({{"core/A.h", "#include \"core/B.h\"\n"}, {"core/B.h", ""}})), "");
}

}  // namespace
