// What the program is handed: its arguments, script files, a save's stored
// delivery, typed text. None of it, however bad, takes the machine down.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "tests/e2e/ScriptedPlay.h"

namespace {

const std::string kHelpPointer = "Try 'shopfront --help' for more.\n";
const std::string kCerealLine = "\nCereal\tCereal General Shelf Box\tcereal\t12\t220\t0";

class ProgramInputTest : public ScriptedPlayTest {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
  // A named store on this save, as a first launch leaves it.
  void NamedStore() {
    std::string out;
    ASSERT_EQ(Run("--scene MainShopScene --script " +
                      Write("name.txt", "wait 0.5\ntype fieldValue \"Corner Shop\"\nwait 0.1\npress BtnVerifie\n"
                                        "wait 0.2\n"),
                  &out),
              0)
        << out;
  }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

TEST_F(ProgramInputTest, ABadArgumentSaysWhatIsWrongAndPointsToHelp) {
  const std::string script = Write("s.txt", "wait 0.1\n");
  struct Case {
    std::string Args, Error;
  } cases[] = {
      {"--foo", "unknown argument \"--foo\""},
      {"--seconds", "--seconds needs a value"},
      {"--seconds 1e300 --script " + script, "--seconds cannot be longer than a day (86400 s), not 1e300"},
      {"--seconds 86400.5", "--seconds cannot be longer than a day (86400 s), not 86400.5"},
      {"--seconds 1 --msaa 3", "--msaa takes 0, 2, 4 or 8 samples, not \"3\""},
      {"--script " + script + " --real-time", "--real-time needs a window; a headless run always steps 1/60 s"},
      {"--seconds 1 --ads fill=sometimes", "--ads: bad value \"sometimes\" for ad network setting \"fill\""},
      {"--seconds 1 --scene Nowhere", "there is no scene \"Nowhere\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args);
    std::string out;
    EXPECT_EQ(Run(c.Args, &out), 2);
    // The engine's own log may come first (a scene that is not there).
    const std::string said = "shopfront: " + c.Error + "\n" + kHelpPointer;
    EXPECT_EQ(out.substr(out.size() - std::min(out.size(), said.size())), said) << out;
    EXPECT_EQ(out.find("Usage:"), std::string::npos) << "one error, not the whole usage:\n" << out;
  }
  std::string help;
  EXPECT_EQ(Run("--help", &help), 0);
  EXPECT_EQ(help.rfind("Usage: shopfront", 0), 0u) << help;
  EXPECT_NE(help.find("--real-time"), std::string::npos) << help;
  // A run as long as a day is allowed, and still ends with its script.
  EXPECT_EQ(Run("--seconds 86400 --script " + script), 0);
}

TEST_F(ProgramInputTest, AScriptPastItsSizeOrLineLimitIsRefusedWithoutReadingOn) {
  const size_t kLargest = 4 << 20;  // bytes, as the README says
  const std::string atLimit(4096, '#');
  std::string fullFile;
  while (fullFile.size() + 100 <= kLargest) fullFile += "#" + std::string(98, '-') + "\n";
  fullFile += std::string(kLargest - fullFile.size() - 1, '#') + "\n";
  ASSERT_EQ(fullFile.size(), kLargest);
  struct Case {
    std::string File;
    int Code;
    std::string Says;
  } cases[] = {
      {Write("long.txt", atLimit + "\nwait 0.1\n"), 0, ""},
      {Write("longer.txt", "wait 0.1\n" + atLimit + "#\n"), 2,
       ": script line 2: a line cannot be longer than 4096 bytes"},
      {Write("full.txt", fullFile), 0, ""},
      {Write("overfull.txt", fullFile + "#"), 2, ": a script cannot be larger than 4 MiB"},
      // Endless: read up to the limit and no further.
      {"/dev/zero", 2, "/dev/zero: a script cannot be larger than 4 MiB"},
  };
  // A reader that kept going would fail on its first large allocation, not fill the machine.
  Env = "ASAN_OPTIONS=$ASAN_OPTIONS:max_allocation_size_mb=64:allocator_may_return_null=0 timeout 120";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    std::string out;
    EXPECT_EQ(Run("--scene MainShopScene --script " + c.File, &out), c.Code) << out;
    if (!c.Says.empty()) EXPECT_NE(out.find(c.Says), std::string::npos) << out;
  }
}

// Broken UTF-8 typed as a name: each bad byte stands in its place as U+FFFD,
// where it used to shift the following characters around.
TEST_F(ProgramInputTest, ANameWithBrokenUtf8IsStoredInOrderWithTheBadBytesReplaced) {
  std::string out;
  ASSERT_EQ(Run("--scene MainShopScene --script " +
                    Write("name.txt", "wait 0.5\ntype fieldValue \"Caf\xE9 \xF0\x9F\x9B\x92 X\x80Y\xC3\"\nwait 0.1\n"
                                      "press BtnVerifie\nwait 0.2\n"),
                &out),
            0)
      << out;
  EXPECT_EQ(Key("storeName"), "Caf\xEF\xBF\xBD \xF0\x9F\x9B\x92 X\xEF\xBF\xBDY\xEF\xBF\xBD");
}

// A stored delivery due at the far ends of 64-bit time: the past one arrives
// at once, the far future one after the longest wait.
TEST_F(ProgramInputTest, AStoredDeliveryDueAtTheEndsOfTimeArrives) {
  NamedStore();
  const std::string fresh = Key("GamePlayContainers");
  struct Case {
    int64_t Due;
    const char* Wait;
  } cases[] = {{std::numeric_limits<int64_t>::min(), "1"}, {std::numeric_limits<int64_t>::max(), "61"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Due);
    SetText("GamePlayContainers", fresh);
    SetText("PendingDelivery", std::to_string(c.Due) + kCerealLine);
    std::string out;
    ASSERT_EQ(Run("--scene MainShopScene --script " + Write("wait.txt", std::string("wait ") + c.Wait + "\n"), &out),
              0)
        << out;
    EXPECT_EQ(Key("PendingDelivery"), "");
    EXPECT_EQ(Count(Key("GamePlayContainers"), "Interactive Box/Cereal General Shelf Box/cereal/0/12/"), 1);
  }
}

// Play never stores more than the basket's five lines; an edited save with
// thousands took gigabytes to load. Up to the limit every line arrives.
TEST_F(ProgramInputTest, AStoredDeliveryPastTheLineLimitDeliversTheLinesThatFit) {
  NamedStore();
  const std::string fresh = Key("GamePlayContainers");
  const std::string dropped = "The stored delivery has ";
  struct Case {
    int Lines;
    bool Said;
  } cases[] = {{10, false}, {11, true}, {100, true}};
  // Without the limit the longest case takes gigabytes; it is stopped before long.
  Env = "SHOPFRONT_DEBUG=1 timeout 60";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Lines);
    SetText("GamePlayContainers", fresh);
    std::string stored = "0";
    for (int i = 0; i < c.Lines; ++i) stored += kCerealLine;
    SetText("PendingDelivery", stored);
    std::string out;
    ASSERT_EQ(Run("--scene MainShopScene --script " + Write("wait.txt", "wait 1\n"), &out), 0) << out.substr(0, 4000);
    EXPECT_EQ(Count(Key("GamePlayContainers"), "Interactive Box/Cereal General Shelf Box/cereal/0/12/"), 10);
    EXPECT_EQ(Key("PendingDelivery"), "");
    EXPECT_EQ(out.find(dropped + std::to_string(c.Lines) + " lines, more than a delivery holds (10)") !=
                  std::string::npos,
              c.Said)
        << out.substr(0, 4000);
  }
}

// A windowed script steps 1/60 s a frame as a headless one does, however fast
// the frames are drawn: the same script reaches the same frame on every run.
TEST_F(ProgramInputTest, AWindowedScriptStepsAsAHeadlessOneDoes) {
  std::string display;
  if (const char* d = std::getenv("DISPLAY"); d && *d) display = "";
  else if (std::system("command -v xvfb-run >/dev/null 2>&1") == 0) display = "xvfb-run -a -s '-screen 0 1280x720x24' ";
  else GTEST_SKIP() << "no display and no xvfb-run";
  const std::string script = Write("shots.txt", "wait 1.5\ndump " + (dir / "at.json").string() + "\n");
  ASSERT_EQ(Run("--script " + script), 0);
  const auto headless = Dump("at.json");
  // The window's drivers keep memory to the end, which the leak check would count.
  const std::string cmd = "ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 timeout 120 " + display + SHOPFRONT_BIN +
                          " --save-dir " + (dir / "window").string() + " --size 640x480 --script " + script +
                          " 2>&1";
  fs::create_directories(dir / "window");
  const int code = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(code) && WEXITSTATUS(code) == 0) << cmd;
  const auto windowed = Dump("at.json");
  EXPECT_EQ(windowed["frame"], headless["frame"]);
  EXPECT_EQ(windowed["time"], headless["time"]);
}

}  // namespace
