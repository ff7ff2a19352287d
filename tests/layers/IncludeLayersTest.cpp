// The game's folders are layered: a file includes only the engine, its own
// folder and the folders its arrows name; the engine includes no game folder;
// and no headers include each other round.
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

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Folder -> the other folders it may include, besides platform/ and itself.
// platform/ includes only itself; scenes/ and app/ sit on top and are not checked.
using Arrows = std::map<std::string, std::set<std::string>>;

const Arrows kArrows = {
    {"platform", {}},
    {"core", {}},
    {"ads", {"core"}},
    {"stocking", {"core"}},
    {"purchasing", {"stocking", "ads", "core"}},
    {"upkeep", {"purchasing", "stocking", "core"}},
    {"player", {"stocking", "ads", "core"}},
    {"customers", {"player", "purchasing", "stocking", "ads", "core"}},
};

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

// Whether a file of folder `from` may use what folder `to` declares.
bool MayUse(const std::string& from, const std::string& to, const Arrows& arrows) {
  const auto allowed = arrows.find(from);
  return allowed == arrows.end() || to == from || to == "platform" || allowed->second.count(to);
}

// "file:line includes target" for every include no arrow allows.
std::vector<std::string> ForbiddenIncludes(const std::vector<Include>& includes, const Arrows& arrows) {
  std::vector<std::string> out;
  for (const auto& inc : includes) {
    if (MayUse(FolderOf(inc.File), FolderOf(inc.Target), arrows)) continue;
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

// The classes' own faults, each as "file:line ...": a member defined in a
// .cpp outside the folder whose header declares its class (a lower layer
// declaring what only a layer above can define), and a forward declaration
// of a class from a folder no arrow reaches.
std::vector<std::string> ClassFaults(const std::map<std::string, std::string>& files, const Arrows& arrows) {
  static const std::regex declared(R"(^\s*(?:class|struct)\s+(\w+)\b(?!\s*;))");
  static const std::regex named(R"(^\s*(?:class|struct)\s+(\w+)\s*;)");
  // A definition starts at the line's start: "void Store::Open() {", "Vector3 Store::Place(".
  static const std::regex defined(R"(^(?!using|namespace|return)[^\s/#][^=(]*?\b(\w+)::~?\w+\s*\()");
  std::map<std::string, std::set<std::string>> folderOf;  // class -> the folders declaring one by that name
  for (const auto& [path, text] : files) {
    if (!path.ends_with(".h")) continue;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (std::regex_search(line, m, declared)) folderOf[m[1]].insert(FolderOf(path));
    }
  }
  std::vector<std::string> out;
  for (const auto& [path, text] : files) {
    const std::string folder = FolderOf(path);
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      std::smatch m;
      const std::string at = path + ":" + std::to_string(n);
      if (path.ends_with(".cpp") && std::regex_search(line, m, defined)) {
        const auto owners = folderOf.find(m[1]);
        if (owners != folderOf.end() && !owners->second.count(folder))
          out.push_back(at + " defines a member of " + std::string(m[1]) + " of " + *owners->second.begin() + "/");
      } else if (std::regex_search(line, m, named)) {
        const auto owners = folderOf.find(m[1]);
        if (owners == folderOf.end()) continue;
        const auto& where = owners->second;
        if (std::none_of(where.begin(), where.end(), [&](const std::string& to) { return MayUse(folder, to, arrows); }))
          out.push_back(at + " names " + std::string(m[1]) + " of " + *where.begin() + "/");
      }
    }
  }
  return out;
}

// Every .h and .cpp below the arrows' folders of `root`, subfolders too, by
// its path from `root` with '/' between the parts.
std::map<std::string, std::string> SourcesUnder(const fs::path& root, const Arrows& arrows) {
  std::map<std::string, std::string> files;
  for (const auto& [folder, _] : arrows) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
      const auto ext = e.path().extension();
      if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(e.path());
      std::stringstream text;
      text << in.rdbuf();
      files[fs::relative(e.path(), root).generic_string()] = text.str();
    }
  }
  return files;
}

std::string Lines(const std::vector<std::string>& v) {
  std::string out;
  for (const auto& s : v) out += "  " + s + "\n";
  return out;
}

TEST(IncludeLayers, EachFolderIncludesOnlyWhatItsArrowsName) {
  const auto files = SourcesUnder(SHOPFRONT_SOURCE_DIR, kArrows);
  ASSERT_GT(files.size(), 200u) << "the sources were not found under " << SHOPFRONT_SOURCE_DIR;
  const auto includes = IncludesOf(files);
  const auto forbidden = ForbiddenIncludes(includes, kArrows);
  EXPECT_TRUE(forbidden.empty()) << "includes against the layering:\n" << Lines(forbidden);
  EXPECT_EQ(HeaderCycle(includes), "");
  const auto classes = ClassFaults(files, kArrows);
  EXPECT_TRUE(classes.empty()) << "classes against the layering:\n" << Lines(classes);
}

// The arrows the architecture notes give ("The arrows in use: `ads` → core; ...")
// are the ones checked here.
TEST(IncludeLayers, TheArchitectureNotesListTheCheckedArrows) {
  std::ifstream in(fs::path(SHOPFRONT_SOURCE_DIR) / "docs" / "architecture.md");
  std::stringstream text;
  text << in.rdbuf();
  std::string doc = text.str();
  std::replace(doc.begin(), doc.end(), '\n', ' ');
  const auto start = doc.find("The arrows in use:");
  ASSERT_NE(start, std::string::npos);
  const std::string list = doc.substr(start, doc.find('.', start) - start);
  static const std::regex arrow(R"(`(\w+)` → ([\w, ]+))");
  Arrows documented = {{"platform", {}}, {"core", {}}};
  for (std::sregex_iterator m(list.begin(), list.end(), arrow), end; m != end; ++m) {
    std::stringstream targets((*m)[2]);
    for (std::string t; std::getline(targets >> std::ws, t, ',');) documented[(*m)[1]].insert(t);
  }
  EXPECT_EQ(documented, kArrows);
}

TEST(IncludeLayers, TheCheckNamesTheFileAndLineOfEachForbiddenArrow) {
  // Each include on its own: whether the arrows forbid it. A single total order
  // of the folders would let several of these through.
  const struct {
    std::string File, Target;
    bool Forbidden;
  } cases[] = {
      {"customers/Queue.cpp", "player/Hands.h", false},
      {"customers/Queue.cpp", "purchasing/Order.h", false},
      {"purchasing/Order.cpp", "ads/Reward.h", false},
      {"stocking/Shelf.cpp", "stocking/Row.h", false},
      {"stocking/Shelf.cpp", "platform/core/Log.h", false},
      {"platform/ui/Text.cpp", "platform/core/Log.h", false},
      {"scenes/StoreHud.cpp", "customers/Queue.h", false},
      {"stocking/Shelf.cpp", "ads/Reward.h", true},   // siblings above core
      {"player/Hands.cpp", "upkeep/Day.h", true},     // neither is above the other
      {"upkeep/Day.cpp", "ads/Reward.h", true},
      {"ads/Reward.cpp", "stocking/Shelf.h", true},
      {"core/Store.cpp", "player/Hands.h", true},
      {"stocking/Shelf.cpp", "scenes/StoreHud.h", true},
      {"platform/ui/Text.cpp", "core/Store.h", true},  // the engine knows no game
      {"platform/core/Log.cpp", "app/Main.h", true},
  };
  for (const auto& c : cases) {
    const auto got = ForbiddenIncludes(IncludesOf({{c.File, "// first\n#include \"" + c.Target + "\"\n"}}), kArrows);
    if (c.Forbidden)
      EXPECT_EQ(got, std::vector<std::string>{c.File + ":2 includes " + c.Target});
    else
      EXPECT_TRUE(got.empty()) << Lines(got);
  }

  const std::map<std::string, std::string> files = {
      {"core/Store.cpp", "#include \"core/Store.h\"\n#include \"platform/core/Log.h\"\n#include \"player/Hands.h\"\n"},
      {"stocking/Shelf.cpp", "// a row\n  #  include \"scenes/StoreHud.h\"\n#include \"core/Store.h\"\n"},
      {"customers/Queue.h", "#include \"player/Hands.h\"\n#include <vector>\n"},
      {"player/Hands.h", "#include \"player/Grip.h\"\n"},
      {"player/Grip.h", "#include \"stocking/Box.h\"\n#include \"player/Hands.h\"\n"},
  };
  const auto includes = IncludesOf(files);
  EXPECT_EQ(ForbiddenIncludes(includes, kArrows),
            (std::vector<std::string>{"core/Store.cpp:3 includes player/Hands.h",
                                      "stocking/Shelf.cpp:2 includes scenes/StoreHud.h"}));
  EXPECT_EQ(HeaderCycle(includes), "player/Hands.h -> player/Grip.h -> player/Hands.h");
  EXPECT_EQ(HeaderCycle(IncludesOf({{"core/A.h", "#include \"core/B.h\"\n"}, {"core/B.h", ""}})), "");
}

TEST(IncludeLayers, TheCheckNamesMembersAndForwardDeclarationsOutOfTheirLayer) {
  const std::map<std::string, std::string> files = {
      {"core/Store.h",
       "#pragma once\nclass Store : public Base {\n public:\n  void Open();\n  void Ad();\n};\nclass Later;\n"
       "class Screen;  // the computer\nnamespace Engine {\nclass Canvas;\n}\n"},
      {"purchasing/Screen.h", "#pragma once\nclass Screen {};\nclass Slot;\n"},
      {"platform/ui/Canvas.h", "#pragma once\nnamespace Engine {\nclass Canvas {};\n}\n"},
      {"core/Store.cpp", "#include \"core/Store.h\"\nvoid Store::Open() {}\n"},
      {"ads/Ads.h", "#pragma once\nnamespace Ads {\nstruct Slot {\n  int At(int i);\n};\n}  // namespace Ads\n"},
      {"ads/Ads.cpp",
       "#include \"ads/Ads.h\"\nint Ads::Slot::At(int i) {\n  return Store::Open(), i;\n}\n"
       "void Store::Ad() {}\nLater::Later() {}\n"},
  };
  EXPECT_EQ(ClassFaults(files, kArrows), (std::vector<std::string>{"ads/Ads.cpp:5 defines a member of Store of core/",
                                                                    "core/Store.h:8 names Screen of purchasing/"}));
}

TEST(IncludeLayers, TheSourcesAreReadFromSubfoldersToo) {
  const fs::path root = fs::temp_directory_path() / ("shopfront-layers-" + std::to_string(getpid()));
  fs::remove_all(root);
  const std::map<std::string, std::string> tree = {
      {"core/Store.h", "#pragma once\n"},
      {"core/detail/Deep.cpp", "#include \"core/Store.h\"\n#include \"player/Hands.h\"\n"},
      {"platform/physics/detail/Scene.cpp", "#include \"stocking/Box.h\"\n"},
      {"scenes/Hud.cpp", "#include \"player/Hands.h\"\n"},
      {"core/notes.txt", "#include \"player/Hands.h\"\n"},
  };
  for (const auto& [path, text] : tree) {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path) << text;
  }
  const auto files = SourcesUnder(root, kArrows);
  fs::remove_all(root);
  EXPECT_EQ(ForbiddenIncludes(IncludesOf(files), kArrows),
            (std::vector<std::string>{"core/detail/Deep.cpp:2 includes player/Hands.h",
                                      "platform/physics/detail/Scene.cpp:1 includes stocking/Box.h"}));
}

}  // namespace
