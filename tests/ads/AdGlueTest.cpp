// The ad glue in the store: the interstitial cycle and its moments, the
// app-open ad's life and return rule, the banner strip over the HUD.
#include <cctype>
#include <ostream>
#include <string>

#include "ads/AdPlacements.h"
#include "ads/AdmobAppOpen.h"
#include "ads/AdmobManager.h"
#include "core/PembController.h"
#include "core/PembUI.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "upkeep/DayManager.h"
#include "player/PembCharacter.h"
#include "tests/ads/AdWorld.h"

namespace {

namespace Ads = Engine::Ads;

class AdGlueTest : public AdWorld {
 protected:
  void TearDown() override {
    Engine::Time::SetTimeScale(1);
    AdWorld::TearDown();
  }
  AdmobManager& Manager() { return *AdmobManager::Instance; }
  int Overlays() { return int(Engine::FindObjectsOfType<Engine::Canvas>().size()) - canvases; }
  void CountCanvases() { canvases = int(Engine::FindObjectsOfType<Engine::Canvas>().size()); }
  int canvases = 0;
};

TEST_F(AdGlueTest, TheInterstitialCycleRequestsAtSecondFiveAndNeverStalls) {
  LaunchStore("fill=never,latency=0.5", 0.2);
  ASSERT_NE(AdmobManager::Instance, nullptr);
  ASSERT_TRUE(Manager()._isAdmobInitialized);
  AdmobManager& m = Manager();
  m.totalsec = 0;
  m.Timer = 0;
  m.requested = false;
  Engine::Time::SetTimeScale(0);  // only the test's steps move the cycle

  m.Cycle(4.9f);
  EXPECT_FALSE(m.requested);
  m.Cycle(0.2f);
  EXPECT_TRUE(m.requested);
  // A long frame past the exact 15 s mark still starts the next cycle.
  m.Cycle(11.f);
  EXPECT_FALSE(m.requested);
  EXPECT_EQ(m.Timer, 0);
  m.Cycle(5.f);
  EXPECT_TRUE(m.requested);

  // A loaded ad that expires stops counting as loaded; the cycle asks again.
  Ads("fill=always,latency=0.5,expiry=10");
  Engine::Time::SetTimeScale(1);
  ASSERT_TRUE(StepUntil([&] { return m.IsLoaded; }, 20));
  StepSeconds(10.5);
  EXPECT_FALSE(m.IsLoaded);
  ASSERT_TRUE(StepUntil([&] { return m.IsLoaded; }, 10));
}

TEST_F(AdGlueTest, EveryThirdTerminalOpeningOffersOneDelayedInterstitial) {
  LaunchStore("fill=always,latency=0.5", 0.2);
  auto* player = Engine::FindObjectOfType<PembCharacter>();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(StepUntil([&] { return Manager().IsLoaded; }, 20));
  for (int round = 0; round < 2; ++round) {
    AdPlacements::TerminalOpened(player->AdCount);
    AdPlacements::TerminalOpened(player->AdCount);
    EXPECT_FALSE(Manager().IsDelayedInterstitialPending());
    EXPECT_EQ(player->AdCount, 2);
    AdPlacements::TerminalOpened(player->AdCount);
    EXPECT_EQ(player->AdCount, 0);
    EXPECT_TRUE(Manager().IsDelayedInterstitialPending());
    StepSeconds(1.6);
    EXPECT_EQ(Ads::ShowingKind(), Ads::FullScreenAd::Kind::Interstitial) << "round " << round;
    Ads::CloseShowing();
    ASSERT_TRUE(StepUntil([&] { return Manager().IsLoaded; }, 20));
  }
  // A moment that comes while another ad is on screen keeps the interstitial for the next one.
  Ads::EnterBackground();
  Ads::EnterForeground();  // the app-open ad
  Step();
  ASSERT_EQ(Ads::ShowingKind(), Ads::FullScreenAd::Kind::AppOpen);
  AdPlacements::OfferInterstitial();
  StepSeconds(1.6);
  EXPECT_TRUE(Manager().IsLoaded);
  Ads::CloseShowing();
  Step();
  AdPlacements::OfferInterstitial();
  StepSeconds(1.6);
  EXPECT_EQ(Ads::ShowingKind(), Ads::FullScreenAd::Kind::Interstitial);
}

TEST_F(AdGlueTest, TheOverlayClearsWhilePausedAndASecondOfferAddsNone) {
  LaunchStore("fill=never", 0.2);
  CountCanvases();
  Engine::Time::SetTimeScale(0);
  AdPlacements::OfferInterstitial();
  AdPlacements::OfferInterstitial();  // while the first waits
  Step();
  EXPECT_EQ(Overlays(), 1);
  StepSeconds(2);
  EXPECT_EQ(Overlays(), 0);
  EXPECT_FALSE(Manager().IsDelayedInterstitialPending());
}

TEST_F(AdGlueTest, TheNewDayLeavingTheCounterAndTheStoresBindingOfferADelayedInterstitial) {
  LaunchStore("fill=never", 0.2);
  auto* day = Engine::FindObjectOfType<DayManager>();
  ASSERT_NE(day, nullptr);
  day->playTime = 0.01f;
  Step(2);
  ASSERT_TRUE(Find("dayEndButton")->GetComponent<Engine::Button>()->Click());
  EXPECT_TRUE(Manager().IsDelayedInterstitialPending());
  StepSeconds(2);
  EXPECT_FALSE(Manager().IsDelayedInterstitialPending());
  Find("LeaveCash")->SetActive(true);
  ASSERT_TRUE(Find("LeaveCash")->GetComponent<Engine::Button>()->Click());
  EXPECT_TRUE(Manager().IsDelayedInterstitialPending());
  StepSeconds(2);
  // The controller's scene binding reaches the ad glue through the hook the scene set.
  ASSERT_FALSE(Manager().IsDelayedInterstitialPending());
  Engine::FindObjectOfType<PembController>()->showInterAd();
  EXPECT_TRUE(Manager().IsDelayedInterstitialPending());
}

TEST_F(AdGlueTest, TheAppOpenAdShowsOnReturnWhileYoungAndIsLoadedAgainAfter) {
  LaunchStore("fill=always,latency=0.5", 1);
  Admob_AppOpen* app = Admob_AppOpen::ins;
  ASSERT_NE(app, nullptr);
  // The store's start shows it when it is ready; it is not ready in the first second.
  ASSERT_TRUE(StepUntil([&] { return app->IsAdAvailable(); }, 5));
  Ads::EnterBackground();
  Step();
  Ads::EnterForeground(3600);
  Step();
  EXPECT_EQ(Ads::ShowingKind(), Ads::FullScreenAd::Kind::AppOpen);
  Ads::CloseShowing();
  ASSERT_TRUE(StepUntil([&] { return app->IsAdAvailable(); }, 5));  // loaded again
  // Older than 4 hours: not shown, and replaced.
  Ads::EnterBackground();
  Ads::EnterForeground(4 * 3600 + 1);
  Step();
  EXPECT_FALSE(Ads::IsShowingFullScreen());
  ASSERT_TRUE(StepUntil([&] { return app->IsAdAvailable(); }, 5));
}

TEST_F(AdGlueTest, TheAppOpenAdWaitsForTheNamingPanelAndRetriesAFailedLoad) {
  LaunchStore("fill=never,latency=0.5", 1);
  Admob_AppOpen* app = Admob_AppOpen::ins;
  ASSERT_NE(app, nullptr);
  Ads("fill=always,latency=0.5");
  ASSERT_TRUE(StepUntil([&] { return app->IsAdAvailable(); }, 40)) << "a failed load is tried again";

  Engine::FindObjectOfType<PembUI>(true)->PanelLoginName->SetActive(true);
  Ads::EnterBackground();
  Ads::EnterForeground();
  Step();
  EXPECT_FALSE(Ads::IsShowingFullScreen());
  Engine::FindObjectOfType<PembUI>(true)->PanelLoginName->SetActive(false);
  // Nor over the overlay of an advertisement on its way.
  AdPlacements::OfferInterstitial();
  Step();
  Ads::EnterBackground();
  Ads::EnterForeground();
  Step();
  EXPECT_FALSE(Ads::IsShowingFullScreen());
  StepSeconds(2);
  Ads::CloseShowing();  // the interstitial it brought
  Step();
  Ads::EnterBackground();
  Ads::EnterForeground();
  Step();
  EXPECT_EQ(Ads::ShowingKind(), Ads::FullScreenAd::Kind::AppOpen);
}

TEST_F(AdGlueTest, TheHudKeepsClearOfTheTopBanner) {
  LaunchStore("fill=always,latency=0.5", 2);
  auto* hud = Find("HUD")->GetComponent<Engine::Canvas>();
  EXPECT_EQ(hud->TopInset, 50);
  Manager().HideBanner();
  Step();
  EXPECT_EQ(hud->TopInset, 0);
}

// Serving at the counter the banner waits; after it only a banner that was
// showing comes back (one the player closed stays closed), and one that
// finishes loading meanwhile waits too.
struct BannerCase {
  const char* what;
  double launch;      // seconds before serving starts (the banner loads after 0.5)
  bool closedBefore;  // the player closed it first
  bool backAfter;
};
void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.what; }
class BannerAtCounterTest : public AdGlueTest, public testing::WithParamInterface<BannerCase> {};

TEST_P(BannerAtCounterTest, TheBannerWaitsWhileThePlayerServes) {
  const BannerCase c = GetParam();
  LaunchStore("fill=always,latency=0.5", c.launch);
  if (c.closedBefore) Manager().HideBanner();
  auto* ui = Engine::FindObjectOfType<PembUI>(true);
  ui->ShowOffCounter(false);
  for (int i = 0; i < 90; ++i) {
    Step();
    ASSERT_EQ(Ads::ReservedTop(), 0) << "frame " << i;
  }
  EXPECT_TRUE(Manager().IsBannerReady());
  ui->ShowOffCounter(true);
  Step();
  EXPECT_EQ(Ads::ReservedTop(), c.backAfter ? 50 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BannerAtCounterTest,
                         testing::Values(BannerCase{"shown", 2, false, true},
                                         BannerCase{"closed by the player", 2, true, false},
                                         BannerCase{"loading", 0.1, false, true}),
                         [](const auto& info) {
                           std::string name;
                           for (const char* p = info.param.what; *p; ++p)
                             if (std::isalpha(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

TEST_F(AdGlueTest, WithAdsNeverLoadingNothingIsShown) {
  LaunchStore("fill=never,latency=0.5", 0.2);
  AdPlacements::OfferInterstitial();
  Ads::EnterBackground();
  Ads::EnterForeground();
  for (int i = 0; i < 40 * 60; ++i) {
    Step();
    ASSERT_FALSE(Ads::IsShowingFullScreen());
    ASSERT_EQ(Ads::ReservedTop(), 0);
  }
  EXPECT_FALSE(Manager().IsBannerReady());
}

}  // namespace
