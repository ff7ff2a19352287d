// Scripted play and the program's command line.
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Prefs.h"
#include "platform/core/Script.h"
#include "tests/support/HeadlessWorld.h"

namespace fs = std::filesystem;

namespace {

// Tests scripts at two levels. ScriptTest parses script text and runs it in a headless world
// inside the test's own process. ProgramTest starts the built program through a shell and judges
// it by its exit code, its output and the files it leaves: 0 is a normal end, 1 a failure such as
// a failed script line or a refused save, 2 a bad command line. Its tests work in a temporary
// directory of their own, and some run the program several times there, so one run's save is the
// next one's start.
class ScriptTest : public HeadlessWorld {};

TEST_F(ScriptTest, ParseRejectsUnknownActionsAndWrongArgumentCounts) {
  struct Case {
    const char* Text;
    const char* Error;  // empty: parses
  };
  // Errors are compared whole, with line numbers counted from 1. The case that starts with EF BB
  // BF is a UTF-8 byte order mark, which must not become part of the first action's name.
  const Case cases[] = {
      {"wait 1\n# comment\n\n  quit  # bye\n", ""},
      {"expect-key storeName \"My # Shop\"\n", ""},
      {"wait\n", "script line 1: wait takes SECONDS"},
      {"wait 1\nfly away\n", "script line 2: unknown action \"fly\""},
      {"expect-key storeName \"unclosed\n", "script line 1: unclosed quote"},
      {"\xEF\xBB\xBFwait 1\n", ""},
      {"expect-key storeName \"back\\\\\" # the quote closes after an escaped backslash\n", ""},
      {"wait -1\n", "script line 1: wait: a time cannot be negative, not -1"},
      {"wait 1e9\n", "script line 1: wait: a time cannot be longer than a day (86400 s), not 1e9"},
      {"wait inf\n", "script line 1: wait: \"inf\" is not a number"},
      {"wait 1 & quit\nwait 2 &\n", ""},
      {"& wait 1\n", "script line 1: \"&\" needs an action before it"},
      {"wait 1 & fly\n", "script line 1: unknown action \"fly\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    std::vector<Engine::ScriptLine> lines;
    std::string error;
    bool ok = Engine::Script::Parse(c.Text, lines, error);
    // The return value and the message must agree: success leaves the error empty, failure fills
    // it.
    EXPECT_EQ(ok, std::string(c.Error).empty());
    EXPECT_EQ(error, c.Error);
  }
  std::vector<Engine::ScriptLine> lines;
  std::string error;
  ASSERT_TRUE(Engine::Script::Parse("expect-key storeName \"My # Shop\"\n"
                                    "expect-key storeName \"C:\\\\\" # a comment\n"
                                    "wait 1 & expect-key field \"a & b\" &\n",
                                    lines, error));
  // Args[0] is the action's own name, so the quoted text is at index 2.
  EXPECT_EQ(lines[0].Args[2], "My # Shop");
  EXPECT_EQ(lines[1].Args[2], "C:\\");
  EXPECT_EQ(lines[2].Args, std::vector<std::string>({"wait", "1"}));
  // The first action goes into Args and the one after the & into Beside. The & at the end has
  // nothing after it: it adds no entry and marks the line as Background.
  ASSERT_EQ(lines[2].Beside.size(), 1u);
  EXPECT_EQ(lines[2].Beside[0][2], "a & b") << "a quoted & is text";
  EXPECT_TRUE(lines[2].Background);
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
  // Measured as a difference, so time already on the clock does not count. The margin is there
  // because time moves in whole frames and need not stop at exactly 2.
  EXPECT_NEAR(Rt().GetClock().Time - t0, 2.0, 0.05);
  // Fails only on a quit with a nonzero code; a run that did not ask to quit, or quit with 0,
  // passes.
  EXPECT_FALSE(Rt().QuitRequested() && Rt().ExitCode() != 0);
}

TEST_F(ScriptTest, FailingLineIsNamedAndStopsTheRun) {
  LoadScene([] {});
  Engine::Prefs::SetFloat("CashValue", 480.f);
  std::string failure = RunScript("wait 0.1\nexpect-key CashValue 500\nwait 100\n");
  // rfind from position 0 asks whether the message starts with this text; whatever follows it is
  // left open.
  EXPECT_EQ(failure.rfind("script line 2 (expect-key CashValue 500): key \"CashValue\" holds 480", 0), 0u) << failure;
  EXPECT_TRUE(Rt().QuitRequested());
  EXPECT_EQ(Rt().ExitCode(), 1);
  // The last line would have waited 100 seconds, so a clock below 1 shows that it was never begun.
  EXPECT_LT(Rt().GetClock().Time, 1.0) << "lines after the failure do not run";
}

// ---- the program itself

struct RunResult {
  int Code;
  std::string Output;
};

RunResult RunShopfront(const std::string& args) {
  // The arguments are pasted into a shell command, so any quoting is up to the caller. Error
  // output is joined to normal output because the tests look for messages in one string.
  std::string cmd = std::string(SHOPFRONT_BIN) + " " + args + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  std::string out;
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  // The output is read to its end before pclose waits for the process. A failed popen gives -1,
  // which does not count as a normal exit, so Code is -1 as well.
  int status = p ? ::pclose(p) : -1;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test runs that go on at the same time out of each
    // other's saves.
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
  // parse throws on malformed text, so a broken dump fails the test here.
  nlohmann::json j = nlohmann::json::parse(f);
  ASSERT_TRUE(j["objects"].is_array());
  ASSERT_FALSE(j["objects"].empty());
  auto& o = j["objects"][0];
  for (const char* k : {"path", "name", "active", "layer", "tag", "position", "euler", "components"})
    EXPECT_TRUE(o.contains(k)) << k;
  EXPECT_TRUE(fs::exists(dir / "prefs.sqlite3"));
}

TEST_F(ProgramTest, BadArgumentsExitTwoWithAMessage) {
  // In turn: an unknown option, a missing value, a value that is no number, a negative seed, a
  // headless run with nothing to end it, an unknown scene, and a directory given as the script.
  const char* cases[] = {"--bogus", "--seconds", "--seconds ten --headless", "--seed -3 --headless --seconds 1",
                         "--headless", "--headless --seconds 1 --scene NoSuchScene --save-dir /tmp",
                         "--headless --script /tmp --save-dir /tmp"};
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    RunResult r = RunShopfront(c);
    EXPECT_EQ(r.Code, 2) << r.Output;
    EXPECT_NE(r.Output.find("shopfront: "), std::string::npos);
  }
}

TEST_F(ProgramTest, ScriptFailureExitsOneNamingTheLine) {
  // The directory starts empty, so no earlier save can hold the name the script expects.
  std::ofstream(dir / "s.txt") << "wait 0.5\nexpect-key storeName \"Nobody\"\n";
  RunResult r = RunShopfront("--headless --script " + (dir / "s.txt").string() + " --save-dir " + dir.string());
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Output.find("script line 2"), std::string::npos) << r.Output;
}

TEST_F(ProgramTest, AStoreNameThatIsNotUtf8IsDumpedAndAnAbsurdlyLongRunEndsWithItsScript) {
  // This short run is only there to create the save and its table, which the insert below needs.
  ASSERT_EQ(RunShopfront("--headless --seconds 0.1 --save-dir " + dir.string()).Code, 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
  // The bytes are "Caf" and a lone E9. In UTF-8 an E9 must be followed by two more bytes, so the
  // text is invalid; the dump is expected to show EF BF BD, the replacement character, in its
  // place.
  ASSERT_EQ(sqlite3_exec(db, "INSERT OR REPLACE INTO prefs VALUES('storeName', 'text', CAST(X'436166E9' AS TEXT))",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  std::ofstream(dir / "s.txt") << "wait 1\n";
  // A day of game time is allowed, but the script is done after one second, and that has to end
  // the run.
  RunResult r = RunShopfront("--headless --seconds 86400 --scene MainShopScene --script " + (dir / "s.txt").string() +
                             " --save-dir " + dir.string() + " --dump " + (dir / "dump.json").string());
  ASSERT_EQ(r.Code, 0) << r.Output;
  std::ifstream f(dir / "dump.json");
  nlohmann::json j = nlohmann::json::parse(f);
  bool shown = false;
  for (auto& o : j["objects"])
    shown |= o.contains("fields") && o["fields"].value("text", "") == "Caf\xEF\xBF\xBD";
  EXPECT_TRUE(shown) << "the name is dumped with its bad byte replaced";
}

TEST_F(ProgramTest, ASecondGameOnASaveInUseIsRefusedAndTheSaveIsUntouched) {
  const std::string save = (dir / "prefs.sqlite3").string();
  const std::string cmd = std::string(SHOPFRONT_BIN) + " --headless --seconds 600 --scene MainShopScene --save-dir " +
                          dir.string() + " >/dev/null 2>&1";
  // The child becomes a shell, and the shell's exec turns it into the game, so this is the game's
  // own process id. Without that exec the signals below could reach a shell and leave the game
  // running.
  pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    ::execl("/bin/sh", "sh", "-c", ("exec " + cmd).c_str(), nullptr);
    ::_exit(127);
  }
  // Once the first game has written its store, hold it still so the file cannot change under the check.
  auto read = [](const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  };
  // Looks in the -wal file because SQLite in WAL mode writes commits there before they reach the
  // main file. It gives up after 300 tries of 20 ms, about 6 seconds.
  for (int i = 0; i < 300 && read(save + "-wal").find("CashValue") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ::kill(first, SIGSTOP);
  // Both files are read, since saved data may lie in either. The stopped game is still alive and
  // keeps its lock, so the second one still finds the save in use.
  const std::string before = read(save) + read(save + "-wal");
  RunResult second = RunShopfront("--headless --seconds 1 --scene MainShopScene --save-dir " + dir.string());
  const std::string after = read(save) + read(save + "-wal");
  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);
  EXPECT_EQ(second.Code, 1);
  EXPECT_NE(second.Output.find("is in use by another running game"), std::string::npos) << second.Output;
  // Guards the comparison below: had the wait run out with nothing saved, two empty reads would be
  // equal and prove nothing.
  EXPECT_NE(before.find("CashValue"), std::string::npos) << "the first game had saved";
  EXPECT_EQ(before, after);

  // Once the first game is gone, its lock goes with it.
  EXPECT_EQ(RunShopfront("--headless --seconds 0.5 --scene MainShopScene --save-dir " + dir.string()).Code, 0);
}

TEST_F(ProgramTest, ForeignSaveFileIsReportedNotOverwritten) {
  std::ofstream(dir / "prefs.sqlite3") << "my tax notes";
  RunResult r = RunShopfront("--headless --seconds 0.1 --save-dir " + dir.string());
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Output.find("is not a database"), std::string::npos) << r.Output;
  std::ifstream f(dir / "prefs.sqlite3");
  std::stringstream s;
  s << f.rdbuf();
  // The whole content is compared, so adding to the file would fail just as replacing it would.
  EXPECT_EQ(s.str(), "my tax notes");
}

}  // namespace
