// The local analytics log: nothing before consent, one JSON line per event after.
#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/boot/BootWorld.h"

namespace {

namespace Analytics = Engine::Analytics;

// Drives the analytics log through consent, restarts and odd values, then checks what landed on
// disk. The fixture's SetUp shuts the service down and initializes it on an empty save directory;
// the tests call its free functions and parse analytics.log back. The service is shared by the
// whole process, so that reset keeps one test's consent and open log out of the next. The log is
// read while the service still runs, so an event has to reach the file before its call returns.
class AnalyticsTest : public BootWorld {
 protected:
  // Every line must be a complete JSON document: parse throws on a blank or half-written one,
  // which fails the test. A missing file gives an empty vector, because getline fails at once on a
  // stream that did not open.
  std::vector<nlohmann::json> Lines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(SaveDir / "analytics.log");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  bool LogExists() { return std::filesystem::exists(SaveDir / "analytics.log"); }
};

TEST_F(AnalyticsTest, NothingIsWrittenBeforeTheConsentButton) {
  LoadScene("SplashScene");
  Step();
  Analytics::DesignEvent("Boot:Splash");
  Analytics::AdEvent(Analytics::AdAction::Request, Analytics::AdType::Banner, "none", "bottom");
  StepSeconds(5);
  EXPECT_FALSE(LogExists());

  Press("Accept");
  Analytics::DesignEvent("Boot:Consent", 1);
  Analytics::AdEvent(Analytics::AdAction::Show, Analytics::AdType::RewardedVideo, "none", "cash");
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);  // the events from before consent were dropped, not queued
  EXPECT_EQ(lines[0]["event"], "design");
  EXPECT_EQ(lines[0]["name"], "Boot:Consent");
  EXPECT_EQ(lines[0]["value"], 1.0);
  EXPECT_EQ(lines[1]["event"], "ad");
  EXPECT_EQ(lines[1]["action"], "Show");
  EXPECT_EQ(lines[1]["type"], "RewardedVideo");
  EXPECT_EQ(lines[1]["placement"], "cash");
}

TEST_F(AnalyticsTest, LaterRunsAppendAndWithdrawnConsentStopsWriting) {
  Analytics::SetConsent(true);
  Analytics::DesignEvent("Run:One");
  Analytics::Shutdown();  // the game quits
  // Same directory as before, so Run:One must still be there afterwards. Consent does not carry
  // over: the event sent before SetConsent is dropped.
  Analytics::Initialize(SaveDir.string());
  Analytics::DesignEvent("Run:Two:BeforeConsent");
  Analytics::SetConsent(true);
  Analytics::DesignEvent("Run:Two");
  Analytics::SetConsent(false);
  Analytics::DesignEvent("Run:Two:Withdrawn");
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "Run:One");
  EXPECT_EQ(lines[1]["name"], "Run:Two");
}

TEST_F(AnalyticsTest, DesignEventValues) {
  struct Case {
    const char* Name;
    std::optional<float> Value;
    bool Written;
    bool HasValue;
  };
  // NaN has no form in JSON, so that event keeps its name and loses its value. Zero is a real
  // value and is written; an empty name drops the whole event.
  const Case cases[] = {{"Shop:Named", std::nullopt, true, false},
                        {"Cash:Spent", 12.5f, true, true},
                        {"Cash:Broken", std::numeric_limits<float>::quiet_NaN(), true, false},
                        {"Quote\"And\\Slash", 0.f, true, true},
                        {"", 1.f, false, false}};
  Analytics::SetConsent(true);
  size_t expected = 0;
  for (const Case& c : cases) {
    Analytics::DesignEvent(c.Name, c.Value);
    auto lines = Lines();
    if (c.Written) ++expected;
    ASSERT_EQ(lines.size(), expected) << c.Name;
    // For a dropped event, the last line would belong to the case before it.
    if (!c.Written) continue;
    EXPECT_EQ(lines.back()["name"], c.Name);
    EXPECT_EQ(lines.back().contains("value"), c.HasValue) << c.Name;
    if (c.HasValue) {
      EXPECT_FLOAT_EQ(lines.back()["value"].get<float>(), *c.Value);
    }
  }
}

TEST_F(AnalyticsTest, WithoutASaveDirectoryEventsAreDropped) {
  // SetUp has already initialized with SaveDir; without this the service would still have a
  // directory to write to.
  Analytics::Shutdown();
  Analytics::Initialize();
  Analytics::SetConsent(true);
  Analytics::DesignEvent("Nowhere");
  EXPECT_TRUE(Analytics::LogPath().empty());
  EXPECT_EQ(Analytics::WrittenCount(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(SaveDir));
}

}  // namespace
