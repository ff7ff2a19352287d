// The local ad network: its setting, the order of its callbacks, rewards only
// for an ad watched to the end, and draws that leave the game's random alone.
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AdPanels.h"
#include "tests/ads/AdWorld.h"

namespace {

namespace Ads = Engine::Ads;

// The table mixes comma and space separators, and each refused text must also produce an error
// message. Fill has to lie within 0 to 1 or be a known word, and a seed must be a whole number.
TEST(AdSettingsTest, ParsesEachSettingAndRefusesBadOnes) {
  struct Case {
    const char* Text;
    bool Ok;
  } cases[] = {
      {"", true},
      {"fill=always", true},
      {"fill=never,latency=0", true},
      {"fill=0.25 latency=2 open-fail=0.5 expiry=3600 watch=3 seed=9 fail=timeout", true},
      {"fill=1.5", false},
      {"fill=sometimes", false},
      {"latency=-1", false},
      {"seed=1.5", false},
      {"fail=broken", false},
      {"colour=blue", false},
  };
  for (const Case& c : cases) {
    Ads::NetworkSettings s;
    std::string error;
    EXPECT_EQ(Ads::ParseSettings(c.Text, s, error), c.Ok) << c.Text;
    if (!c.Ok) {
      EXPECT_FALSE(error.empty()) << c.Text;
    }
  }
  // Checks the values stored, not just acceptance: the word "never" becomes a fill of 0 and
  // "network" becomes the NetworkError reason.
  Ads::NetworkSettings s;
  std::string error;
  ASSERT_TRUE(Ads::ParseSettings("fill=never,latency=2,fail=network,seed=9", s, error));
  EXPECT_EQ(s.Fill, 0);
  EXPECT_EQ(s.LatencySeconds, 2);
  EXPECT_EQ(s.Failure, Ads::FailReason::NetworkError);
  EXPECT_EQ(s.Seed, 9u);
}

// Gives every test an empty scene and an initialised network that fills each request after half a
// second and needs two seconds of watching. Record turns an ad's callbacks into strings in events,
// so a test can compare their order as one list.
class AdNetworkTest : public AdWorld {
 protected:
  void SetUp() override {
    AdWorld::SetUp();
    LoadScene([] {});
    Ads("fill=always,latency=0.5,watch=2");
    Ads::Initialize(nullptr);
    Step();
  }
  // Steps 0.6 s, just past the fixture's 0.5 s latency, and returns null if no ad came. The
  // callback writes to a local by reference, so a test that changes the settings must keep the
  // latency below 0.6 s.
  std::shared_ptr<Ads::RewardedAd> LoadRewarded() {
    std::shared_ptr<Ads::RewardedAd> got;
    Ads::RewardedAd::Load("house/rewarded", {}, [&](std::shared_ptr<Ads::RewardedAd> ad, auto) { got = ad; });
    StepSeconds(0.6);
    return got;
  }
  // The callbacks capture the fixture, so the ad must not report after the test has ended. Rewards
  // are not covered here: they arrive through the callback given to Show.
  void Record(Ads::FullScreenAd& ad) {
    ad.OnAdFullScreenContentOpened = [this] { events.push_back("opened"); };
    ad.OnAdImpressionRecorded = [this] { events.push_back("impression"); };
    ad.OnAdPaid = [this](Ads::AdValue v) { events.push_back("paid " + std::to_string(v.ValueMicros)); };
    ad.OnAdFullScreenContentClosed = [this] { events.push_back("closed"); };
    ad.OnAdFullScreenContentFailed = [this](Ads::AdError) { events.push_back("failed"); };
  }
  std::vector<std::string> events;
};

TEST_F(AdNetworkTest, AWatchedRewardedAdReportsInTheClientsOrderAndPaysNothing) {
  auto ad = LoadRewarded();
  ASSERT_TRUE(ad);
  Record(*ad);
  ad->Show([this](Ads::Reward) { events.push_back("reward"); });
  // Just over the 2 s watch time, so the ad counts as watched before it is closed.
  StepSeconds(2.1);
  ASSERT_TRUE(Ads::ShowingWatchedToEnd());
  ASSERT_TRUE(Ads::Panels::PressClose());
  Step();
  // The reward comes before "closed", and the paid event reports a value of 0.
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 0", "reward", "closed"}));
  EXPECT_FALSE(ad->CanShowAd());  // shown once
}

TEST_F(AdNetworkTest, ClosedEarlyNoRewardAndFailuresCarryTheirReason) {
  auto ad = LoadRewarded();
  ASSERT_TRUE(ad);
  Record(*ad);
  ad->Show([this](Ads::Reward) { events.push_back("reward"); });
  StepSeconds(1);
  ASSERT_TRUE(Ads::Panels::PressClose());
  // Runs well past the moment the full watch would have ended, to show that no late reward follows
  // an early close.
  StepSeconds(2);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 0", "closed"}));

  struct Case {
    const char* Setting;
    const char* Starts;
  } cases[] = {{"fill=never", "No fill"}, {"fill=never,fail=network", "Network error"},
               {"fill=never,fail=timeout", "Timeout"}};
  for (const Case& c : cases) {
    Ads(c.Setting);
    std::string message;
    // Kept apart from the message, so a callback that never ran can be told from one that came
    // without an error.
    bool answered = false;
    Ads::InterstitialAd::Load("house/interstitial", {}, [&](auto got, std::optional<Ads::AdError> e) {
      answered = true;
      EXPECT_FALSE(got);
      if (e) message = e->Message;
    });
    // The callback writes to this round's locals, so the answer has to arrive within this wait,
    // before they go out of scope.
    StepSeconds(0.6);
    EXPECT_TRUE(answered) << c.Setting;
    // A result of 0 from rfind searching at position 0 means the message starts with the expected
    // text; what follows it is free.
    EXPECT_EQ(message.rfind(c.Starts, 0), 0u) << c.Setting << ": " << message;
  }
}

TEST_F(AdNetworkTest, TimeInTheBackgroundDoesNotPlayARewardedAd) {
  auto ad = LoadRewarded();
  ASSERT_TRUE(ad);
  Record(*ad);
  ad->Show([this](Ads::Reward) { events.push_back("reward"); });
  StepSeconds(1);
  Ads::EnterBackground();
  StepSeconds(5);
  Ads::EnterForeground(3600);
  StepSeconds(0.5);
  // Only foreground time counts: 1 s before leaving plus 0.5 s after returning gives 1.5, while
  // the 5 s stepped and the 3600 s passed in between add nothing. The next 0.6 s brings it to 2.1,
  // past the 2 s needed.
  EXPECT_NEAR(Ads::ShowingSeconds(), 1.5, 0.05);
  EXPECT_FALSE(Ads::ShowingWatchedToEnd());
  StepSeconds(0.6);
  EXPECT_TRUE(Ads::ShowingWatchedToEnd());
  Step();
  EXPECT_EQ(events.back(), "reward");
}

TEST_F(AdNetworkTest, AnAdThatFailsToOpenSaysSoAndAnExpiredOneCannotShow) {
  // Loading still succeeds with this setting; the failure comes at Show, and "failed" is then the
  // only event, with no "opened" or "closed" around it.
  Ads("fill=always,latency=0.5,open-fail=1");
  auto ad = LoadRewarded();
  ASSERT_TRUE(ad);
  Record(*ad);
  ad->Show(nullptr);
  Step();
  EXPECT_EQ(events, std::vector<std::string>{"failed"});
  EXPECT_FALSE(Ads::IsShowingFullScreen());

  Ads("fill=always,latency=0.5,expiry=3");
  auto old = LoadRewarded();
  ASSERT_TRUE(old && old->CanShowAd());
  // The ad was ready about 0.5 s into the 0.6 s load wait, so after 3 more seconds it is roughly
  // 3.1 s old, past its expiry of 3.
  StepSeconds(3);
  EXPECT_FALSE(old->CanShowAd());
}

// Draws five numbers from the same seed twice, the second time with an ad request before each
// draw. If the network drew from the game's generator, the two lists would drift apart.
TEST_F(AdNetworkTest, AdDrawsLeaveTheGamesRandomSequenceAlone) {
  Engine::Random::Seed(5);
  std::vector<int> quiet;
  for (int i = 0; i < 5; ++i) quiet.push_back(Engine::Random::Range(0, 1000));
  Engine::Random::Seed(5);
  std::vector<int> busy;
  for (int i = 0; i < 5; ++i) {
    Ads::InterstitialAd::Load("house/interstitial", {}, [](auto, auto) {});
    Step();
    busy.push_back(Engine::Random::Range(0, 1000));
  }
  EXPECT_EQ(quiet, busy);
}

TEST_F(AdNetworkTest, TheTopBannerReservesItsStripOnlyWhileShown) {
  Ads::BannerView banner("house/banner", Ads::AdSize::Banner(), Ads::AdPosition::Top);
  banner.LoadAd({});
  // Asking for a banner reserves nothing; the strip appears once the ad has loaded.
  EXPECT_EQ(Ads::ReservedTop(), 0);
  StepSeconds(0.6);
  EXPECT_EQ(Ads::ReservedTop(), 50);
  banner.Hide();
  EXPECT_EQ(Ads::ReservedTop(), 0);
  // Shown again before going to the background, so the last check proves the strip returns with
  // the game, without another load.
  banner.Show();
  Ads::EnterBackground();
  EXPECT_EQ(Ads::ReservedTop(), 0);
  Ads::EnterForeground();
  EXPECT_EQ(Ads::ReservedTop(), 50);
}

}  // namespace
