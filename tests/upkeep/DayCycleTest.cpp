// The day cycle: the clock and its wrap past noon, the dimming light, the end of a day and the next one.
#include <cmath>
#include <ctime>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/window/Lighting.h"
#include "scenes/UpkeepContent.h"
#include "tests/store/StoreWorld.h"
#include "upkeep/DayManager.h"

namespace {

// The three channels differ, so a mix that swaps them would show up in the colour checks.
const Engine::Color kMorning{0.6f, 0.5f, 0.4f, 1};

// A HUD with just the day cycle on it; time scale 0 lets a test set a clock
// value and see only the frame's display and checks, with nothing advancing.
class DayCycleTest : public StoreWorld {
 protected:
  // The ambient light is set before the day cycle is built, because DayManager keeps the light it
  // finds as its morning colour. The offer callback is replaced by a counter, so the tests can see
  // when a day's end calls it.
  void SetUp() override {
    StoreWorld::SetUp();
    LoadScene([] {
      Engine::RenderSettings::SetAmbientLight(kMorning);
      Scenes::BuildDayCycle(Engine::Ui::MakeCanvas("HUD"));
    });
    Step();
    day = Engine::FindObjectOfType<DayManager>();
    ASSERT_NE(day, nullptr);
    day->OfferInterstitial = [this] { ++offers; };
  }
  void TearDown() override {
    // The time scale outlives the fixture object, so a test that froze it must not leave the next
    // one frozen.
    Engine::Time::SetTimeScale(1);
    StoreWorld::TearDown();
  }
  void Frozen() { Engine::Time::SetTimeScale(0); }
  std::string Clock() { return day->timerText->GetText(); }
  // Start times are whole seconds from 220 to 778, shown as 03:40 to 12:58.
  static bool IsStartValue(float v) { return v >= 220 && v <= 778 && v == std::floor(v); }
  static void ExpectColor(Engine::Color got, Engine::Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-4f);
    EXPECT_NEAR(got.g, want.g, 1e-4f);
    EXPECT_NEAR(got.b, want.b, 1e-4f);
    EXPECT_NEAR(got.a, want.a, 1e-4f);
  }

  DayManager* day = nullptr;
  int offers = 0;
};

TEST_F(DayCycleTest, StartsOnTodayFromAMorningTime) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[16];
  std::strftime(name, sizeof name, "%A", &local);
  EXPECT_EQ(day->dayText->GetText(), name);
  EXPECT_GE(day->currentTimer, 220.f);
  // One above the latest start, because the frame run in SetUp may already have moved the clock on
  // a little.
  EXPECT_LE(day->currentTimer, 779.f);
  ExpectColor(day->originalAmbientColor, kMorning);
  EXPECT_FALSE(day->dayEndButton->IsShown());

  float lo = 1e9f, hi = 0;
  // There are 559 possible start values. With 3000 draws spread over them, both the lowest and the
  // highest 20 are practically certain to turn up.
  for (int i = 0; i < 3000; ++i) {
    const float v = DayManager::DrawStartTime();
    ASSERT_TRUE(IsStartValue(v)) << v;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 240.f) << "03:40 is reachable";
  EXPECT_GT(hi, 760.f) << "12:58 is reachable";
}

TEST_F(DayCycleTest, ClockShowsMinutesAndSecondsAndRestartsPastNoon) {
  Frozen();
  struct Case {
    float Value;
    const char* Shown;
    bool Redrawn;
  };
  // The label drops fractions: 725.4 is 12 minutes and 5 seconds, "12:05". A new start is drawn at
  // 12:00 and 13:00 but not at 12:05 or 12:59, so being past noon is not enough. The frame that
  // redraws still shows the old value.
  const Case cases[] = {{725.4f, "12:05", false}, {720.5f, "12:00", true}, {65.9f, "01:05", false},
                        {5.f, "00:05", false},     {779.9f, "12:59", false}, {780.2f, "13:00", true},
                        {660.f, "11:00", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Shown);
    day->currentTimer = c.Value;
    Step();
    EXPECT_EQ(Clock(), c.Shown);
    if (c.Redrawn)
      EXPECT_TRUE(IsStartValue(day->currentTimer)) << day->currentTimer;
    else
      EXPECT_FLOAT_EQ(day->currentTimer, c.Value);
  }
}

TEST_F(DayCycleTest, LatestStartRunsToOnePmAndIsRedrawn) {
  day->currentTimer = 778;
  std::vector<std::string> seen;
  // The frame limit keeps the test from hanging if the clock never restarts.
  for (int i = 0; i < 200 && day->currentTimer >= 778; ++i) {
    Step();
    // Many frames fall within one second, so a label is noted only when it differs from the last.
    if (seen.empty() || seen.back() != Clock()) seen.push_back(Clock());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"12:58", "12:59", "13:00"}));
  EXPECT_LT(day->currentTimer, 779.f) << "redrawn to a new start";
}

TEST_F(DayCycleTest, StoppedTimeAdvancesNothing) {
  day->currentTimer = 300;
  // The remaining play time is read before freezing and compared afterwards, since both timers
  // must stand still while the label is still drawn.
  const float play = day->playTime;
  Frozen();
  StepSeconds(5);
  EXPECT_FLOAT_EQ(day->currentTimer, 300);
  EXPECT_FLOAT_EQ(day->playTime, play);
  EXPECT_EQ(Clock(), "05:00");
}

TEST_F(DayCycleTest, LightDimsOverTheLastStretchOfTheDay) {
  Frozen();
  const Engine::Color grey = day->targetAmbientColor;
  // Straight mix from morning to target light: 0 gives the morning colour, 1 the target.
  const auto mix = [&](float t) {
    return Engine::Color{kMorning.r + (grey.r - kMorning.r) * t, kMorning.g + (grey.g - kMorning.g) * t,
                         kMorning.b + (grey.b - kMorning.b) * t, 1};
  };
  struct Case {
    float PlayTime, T;
  };
  // Later days last 600 s: the first 150 s keep the morning light.
  const Case cases[] = {{450, 0}, {337.5f, 0.25f}, {225, 0.5f}, {0.001f, 1}, {600, 0}, {500, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.PlayTime);
    day->playTime = c.PlayTime;
    Step();
    ExpectColor(Engine::RenderSettings::AmbientLight(), mix(c.T));
  }
}

TEST_F(DayCycleTest, DayEndsAtZeroAndTheButtonStartsTheNext) {
  Frozen();
  day->playTime = 0;
  Step();
  EXPECT_TRUE(day->isDayOver) << "exactly 0 ends the day";
  EXPECT_TRUE(day->dayEndButton->IsShown());
  // The next day's length is set as soon as this one ends, but it must not start counting until
  // the button is pressed.
  EXPECT_FLOAT_EQ(day->playTime, 600);
  EXPECT_FLOAT_EQ(day->currentTimer, 0);

  // While the day is over, nothing moves.
  Engine::Time::SetTimeScale(1);
  // Time runs again from here, so what stands still below does so because the day is over and not
  // because the clock is frozen.
  const std::string label = Clock();
  const Engine::Color light = Engine::RenderSettings::AmbientLight();
  StepSeconds(3);
  EXPECT_FLOAT_EQ(day->currentTimer, 0);
  EXPECT_FLOAT_EQ(day->playTime, 600);
  EXPECT_EQ(Clock(), label);
  EXPECT_EQ(Engine::RenderSettings::AmbientLight(), light);
  EXPECT_FALSE(Find("Fader")->ActiveSelf());

  // The checks up to the next Step run without a frame in between, so the click itself must start
  // the day, show the curtain and call the offer once.
  ASSERT_TRUE(day->dayEndButton->Click());
  EXPECT_FALSE(day->isDayOver);
  EXPECT_FALSE(day->dayEndButton->IsShown());
  EXPECT_TRUE(IsStartValue(day->currentTimer));
  EXPECT_TRUE(Find("Fader")->ActiveSelf());
  EXPECT_EQ(offers, 1);
  Step();
  EXPECT_GT(day->currentTimer, 0.f) << "the new day runs";
  EXPECT_LT(day->playTime, 600.f);
  StepSeconds(2);
  EXPECT_FALSE(Find("Fader")->ActiveSelf()) << "the curtain clears by itself";
}

}  // namespace
