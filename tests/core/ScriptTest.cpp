// Scripted play and the program's command line.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Prefs.h"
#include "platform/core/Script.h"
#include "tests/support/HeadlessWorld.h"

namespace fs = std::filesystem;

namespace {

class ScriptTest : public HeadlessWorld {};

TEST_F(ScriptTest, ParseRejectsUnknownActionsAndWrongArgumentCounts) {
  struct Case {
    const char* Text;
    const char* Error;  // empty: parses
  };
  const Case cases[] = {
      {"wait 1\n# comment\n\n  quit  # bye\n", ""},
      {"expect-key storeName \"My # Shop\"\n", ""},
      {"wait\n", "script line 1: wait takes SECONDS"},
      {"wait 1\nfly away\n", "script line 2: unknown action \"fly\""},
      {"expect-key storeName \"unclosed\n", "script line 1: unclosed quote"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    std::vector<Engine::ScriptLine> lines;
    std::string error;
    bool ok = Engine::Script::Parse(c.Text, lines, error);
    EXPECT_EQ(ok, std::string(c.Error).empty());
    EXPECT_EQ(error, c.Error);
  }
  std::vector<Engine::ScriptLine> lines;
  std::string error;
  ASSERT_TRUE(Engine::Script::Parse("expect-key storeName \"My # Shop\"", lines, error));
  EXPECT_EQ(lines[0].Args[2], "My # Shop");
}

TEST_F(ScriptTest, WaitAdvancesGameTimeAndExpectKeyChecksTheStore) {
  LoadScene([] {});
  Engine::Prefs::SetString("storeName", "Corner Shop");
  Engine::Prefs::SetFloat("CashValue", 500.f);
  Engine::Prefs::SetInt("Privacy", 1);
  double t0 = Rt().GetClock().Time;
  EXPECT_EQ(RunScript("wait 2\nexpect-key storeName \"Corner Shop\"\nexpect-key CashValue 500\n"
                      "expect-key Privacy 1\n"),
            "");
  EXPECT_NEAR(Rt().GetClock().Time - t0, 2.0, 0.05);
  EXPECT_FALSE(Rt().QuitRequested() && Rt().ExitCode() != 0);
}

TEST_F(ScriptTest, FailingLineIsNamedAndStopsTheRun) {
  LoadScene([] {});
  Engine::Prefs::SetFloat("CashValue", 480.f);
  std::string failure = RunScript("wait 0.1\nexpect-key CashValue 500\nwait 100\n");
  EXPECT_EQ(failure.rfind("script line 2 (expect-key CashValue 500): key \"CashValue\" holds 480", 0), 0u) << failure;
  EXPECT_TRUE(Rt().QuitRequested());
  EXPECT_EQ(Rt().ExitCode(), 1);
  EXPECT_LT(Rt().GetClock().Time, 1.0) << "lines after the failure do not run";
}

// ---- the program itself

struct RunResult {
  int Code;
  std::string Output;
};

RunResult RunShopfront(const std::string& args) {
  std::string cmd = std::string(SHOPFRONT_BIN) + " " + args + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  std::string out;
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  int status = p ? ::pclose(p) : -1;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("shopfront-cli-" + std::to_string(::getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(ProgramTest, HeadlessRunWritesAJsonDumpAndTheSave) {
  RunResult r = RunShopfront("--headless --seconds 1 --save-dir " + dir.string() + " --dump " + (dir / "dump.json").string());
  ASSERT_EQ(r.Code, 0) << r.Output;
  std::ifstream f(dir / "dump.json");
  nlohmann::json j = nlohmann::json::parse(f);
  ASSERT_TRUE(j["objects"].is_array());
  ASSERT_FALSE(j["objects"].empty());
  auto& o = j["objects"][0];
  for (const char* k : {"path", "name", "active", "layer", "tag", "position", "euler", "components"})
    EXPECT_TRUE(o.contains(k)) << k;
  EXPECT_TRUE(fs::exists(dir / "prefs.sqlite3"));
}

TEST_F(ProgramTest, BadArgumentsExitTwoWithAMessage) {
  const char* cases[] = {"--bogus", "--seconds", "--seconds ten --headless", "--seed -3 --headless --seconds 1",
                         "--headless", "--headless --seconds 1 --scene NoSuchScene --save-dir /tmp"};
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    RunResult r = RunShopfront(c);
    EXPECT_EQ(r.Code, 2) << r.Output;
    EXPECT_NE(r.Output.find("shopfront: "), std::string::npos);
  }
}

TEST_F(ProgramTest, ScriptFailureExitsOneNamingTheLine) {
  std::ofstream(dir / "s.txt") << "wait 0.5\nexpect-key storeName \"Nobody\"\n";
  RunResult r = RunShopfront("--headless --script " + (dir / "s.txt").string() + " --save-dir " + dir.string());
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Output.find("script line 2"), std::string::npos) << r.Output;
}

TEST_F(ProgramTest, ForeignSaveFileIsReportedNotOverwritten) {
  std::ofstream(dir / "prefs.sqlite3") << "my tax notes";
  RunResult r = RunShopfront("--headless --seconds 0.1 --save-dir " + dir.string());
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Output.find("is not a database"), std::string::npos) << r.Output;
  std::ifstream f(dir / "prefs.sqlite3");
  std::stringstream s;
  s << f.rdbuf();
  EXPECT_EQ(s.str(), "my tax notes");
}

}  // namespace
