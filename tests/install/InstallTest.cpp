// Installing the game into a prefix, moving it, and playing it with the build
// and source trees out of sight; and the start-up refusals a user meets.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Result {
  int Code = -1;
  std::string Output;
};

Result Shell(const std::string& command) {
  Result r;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) r.Output += buf;
  int status = p ? ::pclose(p) : -1;
  r.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("shopfront-install-" + std::to_string(::getpid()) +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs `command` in a mount namespace where the build and source trees are
  // empty, so nothing of them can be reached; without namespaces (a locked-down
  // container) it runs as it is and the relocation alone is checked.
  Result OutOfTree(const std::string& command) {
    std::string hide = std::string("mount -t tmpfs none ") + Quote(BUILD_TREE) + " && mount -t tmpfs none " +
                       Quote(SOURCE_TREE) + " && exec " + command;
    for (const char* unshare : {"unshare -m", "unshare -rm"})
      if (Shell(std::string(unshare) + " sh -c 'mount -t tmpfs none /mnt'").Code == 0)
        return Shell(std::string(unshare) + " sh -c \"" + hide + "\"");
    std::fprintf(stderr, "no mount namespace here: the build tree stays visible\n");
    return Shell(command);
  }

  // What Debian asks of a package's doc folder: a machine-readable copyright
  // file and the changelog, gzip-compressed without name or time stamp, that
  // names this version first.
  static void ExpectDebianDocs(const fs::path& docs) {
    std::ifstream copyright(docs / "copyright");
    std::string first;
    std::getline(copyright, first);
    EXPECT_EQ(first, "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
    std::string text((std::istreambuf_iterator<char>(copyright)), {});
    for (const char* field : {"\nFiles: *\n", "\nCopyright: ", "\nLicense: "})
      EXPECT_NE(text.find(field), std::string::npos) << field;
    Result changelog = Shell("gzip -dc " + Quote(docs / "changelog.gz"));
    ASSERT_EQ(changelog.Code, 0) << changelog.Output;
    EXPECT_EQ(changelog.Output.rfind(std::string("shopfront (") + GAME_VERSION + ") ", 0), 0u) << changelog.Output;
    // The gzip header: flags (no file name), then a zero time stamp.
    std::ifstream gz(docs / "changelog.gz", std::ios::binary);
    unsigned char head[8] = {};
    gz.read(reinterpret_cast<char*>(head), sizeof head);
    EXPECT_EQ(head[3] & 0x08, 0) << "no file name";
    EXPECT_EQ(head[4] | head[5] | head[6] | head[7], 0) << "no time stamp";
  }

  fs::path dir;
};

TEST_F(InstallTest, InstalledGamePlaysFromAnotherPlaceWithoutTheBuildTree) {
  fs::path staged = dir / "staged";
  Result install = Shell(std::string(CMAKE_COMMAND_PATH) + " --install " + Quote(BUILD_TREE) + " --prefix " +
                         Quote(staged));
  ASSERT_EQ(install.Code, 0) << install.Output;
  for (const char* file : {"bin/shopfront", "share/shopfront/catalogue.json", "share/applications/shopfront.desktop",
                           "share/icons/hicolor/scalable/apps/shopfront.svg", "share/doc/shopfront/copyright",
                           "share/doc/shopfront/changelog.gz"})
    EXPECT_TRUE(fs::is_regular_file(staged / file)) << file;
  ExpectDebianDocs(staged / "share/doc/shopfront");

  // A copied install must still find its content.
  fs::path moved = dir / "moved";
  fs::rename(staged, moved);
  std::ofstream(dir / "play.txt") << "wait 1\nexpect-key CashValue 500\ndump " << (dir / "store.json").string()
                                  << "\n";
  std::string play = "env -u SHOPFRONT_CONTENT_DIR " + Quote(moved / "bin/shopfront") +
                     " --headless --scene MainShopScene --save-dir " + Quote(dir / "save") + " --script " +
                     Quote(dir / "play.txt");
  Result run = OutOfTree(play);
  ASSERT_EQ(run.Code, 0) << run.Output;
  std::ifstream dump(dir / "store.json");
  std::string text((std::istreambuf_iterator<char>(dump)), {});
  EXPECT_NE(text.find("PanelShop/TabGrocery"), std::string::npos) << "the computer's catalogue is empty";

  // Without its content the installed game stops and says where it looked.
  fs::remove_all(moved / "share/shopfront");
  Result bare = OutOfTree(play);
  EXPECT_EQ(bare.Code, 1);
  EXPECT_NE(bare.Output.find("cannot find the game's content (catalogue.json) in " + (moved / "bin/content").string()),
            std::string::npos)
      << bare.Output;
  EXPECT_NE(bare.Output.find("set $SHOPFRONT_CONTENT_DIR"), std::string::npos) << bare.Output;
}

TEST_F(InstallTest, StartUpRefusalsSayWhyAndFail) {
  fs::create_directories(dir / "empty");
  fs::create_directories(dir / "broken");
  std::ofstream(dir / "broken/catalogue.json") << "{ \"Tabs\": [ ";
  fs::create_directories(dir / "bare");
  std::ofstream(dir / "bare/catalogue.json") << "{ \"Tabs\": [] }";
  struct Case {
    std::string Env, Args;
    int Code;
    std::string Says;
  } cases[] = {
      {"SHOPFRONT_CONTENT_DIR=" + (dir / "empty").string(), "--headless --seconds 1", 1,
       "no catalogue.json in " + (dir / "empty").string() + " (from $SHOPFRONT_CONTENT_DIR)"},
      {"SHOPFRONT_CONTENT_DIR=" + (dir / "broken").string(), "--headless --seconds 1", 1,
       (dir / "broken/catalogue.json").string() + ": not valid JSON"},
      {"SHOPFRONT_CONTENT_DIR=" + (dir / "bare").string(), "--headless --seconds 1", 1,
       "the catalogue has no tabs"},
      // No window to open and no --headless: stop rather than run unseen.
      {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--seconds 1", 1,
       "no display to open the window on ($DISPLAY and $WAYLAND_DISPLAY are not set); to play without a window, add "
       "--headless"},
      {"", "--version", 0, std::string("shopfront ") + GAME_VERSION + "\n"},
  };
  for (const Case& c : cases) {
    Result r = Shell("env " + c.Env + " " + SHOPFRONT_BIN + " --save-dir " + Quote(dir / "save") + " " + c.Args);
    EXPECT_EQ(r.Code, c.Code) << c.Env << " " << c.Args << "\n" << r.Output;
    EXPECT_NE(r.Output.find(c.Says), std::string::npos) << c.Env << " " << c.Args << "\n" << r.Output;
  }
}

}  // namespace
