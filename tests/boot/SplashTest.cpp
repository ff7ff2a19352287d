// The consent screen, the splash pictures and the way into the store.
#include <cstdlib>

#include "core/PembLoading.h"
#include "core/PembMain.h"
#include "platform/core/Time.h"
#include "platform/services/Browser.h"
#include "platform/services/Settings.h"
#include "platform/ui/Image.h"
#include "tests/boot/BootWorld.h"

namespace {

// Runs the splash scene headless from consent to the store, along with the loading screen, the
// tips and the check on web addresses. Tests load a scene, press buttons by object name and step
// simulated time, then read the result from the active scene, the prefs, the analytics consent and
// the picture's sprite name. Prefs outlive a Launch because the fixture keeps their store;
// analytics consent and the environment belong to the process, so tests that change them set them
// by hand.
class SplashTest : public BootWorld {
 protected:
  Engine::GameObject* Loading() { return Find("Loading"); }
  std::string Picture() { return Loading()->GetComponent<Engine::Image>()->Sprite; }
  bool InStore() { return Rt().ActiveSceneName() == "MainShopScene"; }
};

TEST_F(SplashTest, FreshInstallWaitsForConsentWithTheLogOff) {
  LoadScene("SplashScene");
  // Nearly twice the 10.5 s the sequence takes, so only the missing consent can be holding the
  // splash back.
  StepSeconds(20);
  EXPECT_FALSE(InStore());
  EXPECT_TRUE(Find("ConsentPanel")->ActiveInHierarchy());
  EXPECT_FALSE(Loading()->ActiveSelf());
  EXPECT_EQ(Engine::Prefs::GetInt("Privacy"), 0);
  EXPECT_FALSE(Engine::Analytics::HasConsent());
  EXPECT_FALSE(Engine::Log::Enabled());
}

// After Accept the pictures run 0, 1, 2, 0 and the store loads at 10.5 s.
TEST_F(SplashTest, AcceptRunsThePicturesThenLoadsTheStore) {
  LoadScene("SplashScene");
  Step();
  Press("Accept");
  EXPECT_EQ(Engine::Prefs::GetInt("Privacy"), 1);
  EXPECT_TRUE(Engine::Analytics::HasConsent());
  EXPECT_FALSE(Find("ConsentPanel")->ActiveSelf());
  EXPECT_TRUE(Loading()->ActiveSelf());
  struct Moment {
    double At;  // seconds since Accept
    const char* Picture;
  };
  // Times must ascend, since the loop steps only the difference between neighbours. The pair 3.3
  // and 3.7 brackets the first change of picture; 10.4 is the last look before the store loads.
  const Moment moments[] = {{0.2, "splash_storefront"}, {3.3, "splash_storefront"}, {3.7, "splash_shelf"},
                            {6.7, "splash_delivery"},   {9.7, "splash_storefront"},  {10.4, "splash_storefront"}};
  double now = 0;
  for (const Moment& m : moments) {
    StepSeconds(m.At - now);
    now = m.At;
    EXPECT_EQ(Picture(), m.Picture) << "at " << m.At << " s";
    EXPECT_FALSE(InStore()) << "at " << m.At << " s";
  }
  // From 10.4 to 10.6 s, just past the load at 10.5 s.
  StepSeconds(0.2);
  EXPECT_TRUE(InStore());
  EXPECT_NE(Engine::FindObject("StoreStandIn"), nullptr);
}

TEST_F(SplashTest, TheSequenceRunsOnRealTimeWhileTheGameIsPaused) {
  LoadScene("SplashScene");
  Step();
  // At scale 0 no game time passes, so a sequence waiting on scaled time would never reach the
  // store.
  Engine::Time::SetTimeScale(0);
  Press("Accept");
  StepSeconds(10.7);
  EXPECT_TRUE(InStore());
}

TEST_F(SplashTest, ALaterLaunchGoesStraightThrough) {
  LoadScene("SplashScene");
  Step();
  Press("Accept");
  Step();  // the frame's writes are committed
  Launch();
  Engine::Analytics::SetConsent(false);  // a new process starts without it
  LoadScene("SplashScene");
  Step();
  EXPECT_FALSE(Find("ConsentPanel")->ActiveSelf());
  EXPECT_TRUE(Loading()->ActiveSelf());
  // Consent was cleared by hand above and nobody pressed Accept in this launch, so it can only
  // have come back from the saved Privacy value.
  EXPECT_TRUE(Engine::Analytics::HasConsent());
  StepSeconds(10.6);
  EXPECT_TRUE(InStore());
}

TEST_F(SplashTest, StartGameDuringTheSequenceDoesNotRestartIt) {
  LoadScene("SplashScene");
  Step();
  Press("Accept");
  StepSeconds(5);
  Engine::FindObjectOfType<PembMain>()->StartGame();
  // A restarted sequence would be back at splash_storefront.
  EXPECT_EQ(Picture(), "splash_shelf");
  // 5 + 5.7 = 10.7 s since Accept, enough for the first run. A sequence restarted at 5 s would be
  // only 5.7 s in and still on the splash.
  StepSeconds(5.7);
  EXPECT_TRUE(InStore());
}

TEST_F(SplashTest, ThePolicyLinkOpensTheConfiguredAddress) {
  struct Case {
    const char* Env;  // null: unset
    std::string Expected;
  };
  const Case cases[] = {{nullptr, Engine::Settings::DefaultPrivacyUrl},
                        {"", Engine::Settings::DefaultPrivacyUrl},
                        {"https://example.org/shopfront/privacy", "https://example.org/shopfront/privacy"}};
  // Each case gets its own launch. No case presses Accept, so the saved Privacy stays 0 and the
  // consent panel with its link is there every time. An empty variable counts as unset.
  for (const Case& c : cases) {
    if (c.Env) setenv(Engine::Settings::PrivacyUrlVariable, c.Env, 1);
    else unsetenv(Engine::Settings::PrivacyUrlVariable);
    // The record outlives a launch; cleared here, the count of one below covers this case's press
    // alone.
    Engine::Browser::ClearRecord();
    Launch();
    LoadScene("SplashScene");
    Step();
    Press("PrivacyLink");
    ASSERT_EQ(Engine::Browser::Requested().size(), 1u);
    EXPECT_EQ(Engine::Browser::Requested()[0], c.Expected);
    // Reading the policy is not consent.
    EXPECT_TRUE(Find("ConsentPanel")->ActiveSelf());
    EXPECT_EQ(Engine::Prefs::GetInt("Privacy"), 0);
  }
  // The environment is shared by the process, so later tests should find the variable unset.
  unsetenv(Engine::Settings::PrivacyUrlVariable);
}

// Needs no game, only the check on the text. The scheme is matched in either case and something
// must follow it; a space or a line break later in the address is refused too.
TEST(BrowserTest, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* Url;
    bool Opens;
  };
  const Case cases[] = {{"https://shopfront.invalid/privacy", true},
                        {"HTTP://example.org", true},
                        {"https://", false},
                        {"file:///etc/passwd", false},
                        {"javascript:alert(1)", false},
                        {"https://example.org/a b", false},
                        {"https://example.org/\n--x", false},
                        {"", false}};
  for (const Case& c : cases) EXPECT_EQ(Engine::Browser::IsWebAddress(c.Url), c.Opens) << c.Url;
}

// The loading screen: 3 s of game time, then build index 1.
TEST_F(SplashTest, TheLoadingScreenLoadsBuildIndexOneAfterThreeScaledSeconds) {
  // Registered after the fixture's two scenes, so build index 1 is still the store.
  Engine::Runtime::RegisterScene("LoadingScreen", [] { Engine::GameObject::Create("Loader")->AddComponent<PembLoading>(); });
  struct Case {
    float Scale;
    bool Loads;
  };
  // The two cases differ only in time scale: at 1, 2.9 s is too early and 3.2 s is enough; at 0
  // the wait gets no game time and the scene stays.
  for (const Case c : {Case{1, true}, Case{0, false}}) {
    Launch();
    LoadScene("LoadingScreen");
    Engine::Time::SetTimeScale(c.Scale);
    StepSeconds(2.9);
    EXPECT_EQ(Rt().ActiveSceneName(), "LoadingScreen");
    StepSeconds(0.3);
    // Compares two truth values, so one line checks both the load and its absence.
    EXPECT_EQ(Rt().ActiveSceneIndex() == 1, c.Loads) << "time scale " << c.Scale;
  }
}

TEST_F(SplashTest, TheTipsUnderTheLoadingPictureStepWithTheirArrows) {
  LoadScene("SplashScene");
  Step();
  Press("Accept");
  StepSeconds(1);
  auto shown = [&](const char* name) { return Find(name)->ActiveInHierarchy(); };
  auto scale = [&](int i) { return Find("Tip" + std::to_string(i))->LocalScale().x; };
  EXPECT_TRUE(shown("Right"));
  EXPECT_NEAR(scale(0), 1, 1e-3);
  EXPECT_NEAR(scale(1), 0.7f, 1e-3);
  // Two presses go from tip 0 to tip 2, the last one. Tip 0 shrinks from 1 to 0 on the way, and
  // the right arrow has nowhere left to go.
  Press("Right");
  Press("Right");
  StepSeconds(1);
  EXPECT_FALSE(shown("Right")) << "the last tip is in the middle";
  EXPECT_TRUE(shown("Left"));
  EXPECT_NEAR(scale(2), 1, 1e-3);
  EXPECT_NEAR(scale(0), 0, 1e-3) << "two away from the middle: hidden";
}

}  // namespace
