// Rewarded advertisements: 60 cash per ad watched to the end, nothing for an
// ad closed early, the speed-up that ends a pending delivery, and the notice
// when no advertisement can be had.
#include "ads/RewardedAdHandler.h"
#include "core/Wallet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/ads/AdWorld.h"

namespace {

namespace Ads = Engine::Ads;
using Kestrovanil::Wallet;

class RewardTest : public AdWorld {
 protected:
  void CashReward() { Find("BtnReward")->GetComponent<Engine::Button>()->Click(); }
  void SpeedUp() { Find("SpeedUp")->GetComponent<Engine::Button>()->Click(); }
  bool NoticeShown() { return Find("AdnotAvailable")->ActiveSelf(); }
  bool Delivering() { return Engine::FindObjectOfType<DeliveryItems>()->DeliveryInProcess(); }
};

TEST_F(RewardTest, EachWatchedAdPaysSixtyOnceAndAnAdClosedEarlyNothing) {
  LaunchStore("fill=always,latency=0.5,watch=5");
  Find("PanelComputer")->SetActive(true);
  Step();
  const auto start = Wallet::Balance();
  CashReward();
  WatchToEnd();
  StepSeconds(1);
  EXPECT_EQ(Wallet::Balance(), start + 6000);
  EXPECT_TRUE(Find("Cash")->ActiveSelf());

  CashReward();
  ASSERT_TRUE(StepUntil([] { return Ads::IsShowingFullScreen(); }, 10));
  StepSeconds(2);
  ASSERT_TRUE(Ads::CloseShowing());
  StepSeconds(1);
  EXPECT_EQ(Wallet::Balance(), start + 6000);
  EXPECT_FALSE(RewardedAdHandler::Instance->IsRewardLoaded);

  // Closing early did not end rewards for the session.
  CashReward();
  WatchToEnd();
  StepSeconds(1);
  EXPECT_EQ(Wallet::Balance(), start + 12000);
  EXPECT_EQ(RewardedAdHandler::RewardedAdCompletedSubscribers(), 0u);
}

TEST_F(RewardTest, TheSpeedUpDeliversWithinASecondAndALaterAdPaysOnlyItsOwnReward) {
  LaunchStore("fill=always,latency=0.5,watch=5");
  OrderBox("Cereal");
  ASSERT_GT(Engine::FindObjectOfType<DeliveryItems>()->SecondsLeft(), 20);
  EXPECT_TRUE(Find("SpeedUp")->ActiveSelf());
  const auto paid = Wallet::Balance();
  SpeedUp();
  WatchToEnd();
  EXPECT_TRUE(StepUntil([&] { return !Delivering(); }, 1.1));
  EXPECT_FALSE(Find("SpeedUp")->ActiveSelf());
  // The markers fly in from the road and put themselves away.
  EXPECT_TRUE(Find("DeliveryMarkers")->ActiveSelf());
  StepSeconds(3);
  EXPECT_FALSE(Find("DeliveryMarkers")->ActiveSelf());
  EXPECT_FALSE(NoticeShown());
  EXPECT_EQ(Wallet::Balance(), paid);  // a speed-up is not cash

  // The next delivery waits its own time; a cash ad does not speed it up.
  OrderBox("Cereal");
  const auto before = Wallet::Balance();
  Find("PanelComputer")->SetActive(true);
  Step();
  CashReward();
  WatchToEnd();
  StepSeconds(1.5);
  EXPECT_TRUE(Delivering());
  EXPECT_EQ(Wallet::Balance(), before + 6000);
}

TEST_F(RewardTest, AdsThatNeverLoadLeaveTheCountdownAndShowTheNoticeAfterSevenSeconds) {
  LaunchStore("fill=never,latency=0.5");
  OrderBox("Cereal");
  const float wait = Engine::FindObjectOfType<DeliveryItems>()->SecondsLeft();
  ASSERT_GT(wait, 20);
  SpeedUp();
  // The overlay's bar fills over the longest wait, then the overlay goes.
  StepSeconds(2.65);
  EXPECT_NEAR(Find("Bar")->GetComponent<Engine::Image>()->FillAmount, 0.5f, 0.03f);
  StepSeconds(4.55);
  EXPECT_EQ(Engine::FindObject("Bar"), nullptr);
  EXPECT_FALSE(NoticeShown());
  StepSeconds(0.2);
  EXPECT_TRUE(NoticeShown());
  EXPECT_TRUE(Delivering());
  EXPECT_NEAR(Engine::FindObjectOfType<DeliveryItems>()->SecondsLeft(), wait - 7, 1.01);
  // The notice hides itself 7 s later, and is whole again the next time.
  StepSeconds(7.1);
  EXPECT_FALSE(NoticeShown());
  SpeedUp();
  StepSeconds(7.4);
  EXPECT_TRUE(NoticeShown());
  EXPECT_FALSE(Find("AdnotAvailable")->GetComponent<Engine::Text>()->GetText().empty());
}

TEST_F(RewardTest, AnAdThatFailsToOpenKeepsRewardsAlive) {
  LaunchStore("fill=always,latency=0.5,open-fail=1");
  OrderBox("Cereal");
  SpeedUp();
  StepSeconds(1.5);
  EXPECT_FALSE(Ads::IsShowingFullScreen());
  EXPECT_FALSE(RewardedAdHandler::Instance->IsRewardLoaded);
  StepSeconds(2.5);
  EXPECT_TRUE(NoticeShown());  // nothing was shown
  Ads("fill=always,latency=0.5,open-fail=0");
  SpeedUp();
  WatchToEnd();
  EXPECT_TRUE(StepUntil([&] { return !Delivering(); }, 1.1));
}

}  // namespace
