// Every screen of the store, at the window and phone sizes players use (a
// phone held upright too), has
// nothing off-screen, cut, overlapping or covered; open panels own the pointer.
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/PanelLayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PembCharacter.h"
#include "tests/store/StoreWorld.h"

namespace {

struct Size {
  int W, H;
};
const Size kSizes[] = {{1024, 768}, {1280, 720}, {1920, 1080}, {2340, 1080}, {720, 1280}};

class ScreenLayoutTest : public StoreWorld {
 protected:
  // The new size is given to the input state, and the step lets the canvas lay itself out again
  // before anything is measured.
  void Resize(Size s) {
    Rt().GetService<Engine::InputState>()->SetScreenSize(s.W, s.H);
    Step();
  }
  // Switches the object directly, past the game's own opening and closing, so a test can combine
  // panels as it likes.
  void Show(const std::string& name, bool on = true) { Find(name)->SetActive(on); }
  // Goes through the button's own click handling, unlike Show, and fails when the click is
  // refused.
  void Press(const std::string& name) { ASSERT_TRUE(Find(name)->GetComponent<Engine::Button>()->Click()) << name; }
  // Long values where the HUD shows the player's own text and numbers.
  void FillHud() {
    Find("NameStore")->GetComponent<Engine::Text>()->SetText("Corner Shop of Wonders 24");
    Find("CashValue")->GetComponent<Engine::Text>()->SetText("1234567.89$");
  }
  // At each size, with and without an ad banner's strip kept free at the top.
  void ExpectSound(const std::string& screen) {
    auto* hud = Find("HUD")->GetComponent<Engine::Canvas>();
    // Two banner heights at four sizes make eight checks per screen. The problems are joined into
    // one message, so a single failure lists everything wrong at that size.
    for (float banner : {0.f, 50.f})
      for (Size s : kSizes) {
        hud->TopInset = banner;
        Resize(s);
        std::vector<std::string> problems = Engine::Ui::LayoutProblems();
        std::string all;
        for (auto& p : problems) all += "\n  " + p;
        EXPECT_TRUE(problems.empty()) << screen << " at " << s.W << "x" << s.H << (banner > 0 ? " under a banner" : "")
                                      << ":" << all;
      }
    // The inset is put back for the next screen, but the window stays at the last size, 2340 by
    // 1080.
    hud->TopInset = 0;
  }
};

TEST_F(ScreenLayoutTest, HudAndEveryPanelFitAtEachSize) {
  Launch();
  FillHud();
  ExpectSound("the naming panel");
  Show("PanelLoginName", false);

  // The HUD while carrying a box to a shelf, with a hint, a toast and the tip.
  for (const char* b : {"DataPrompt", "DropBtn", "FillShelfBtn", "ChangePriceBtn", "RotateLeft"}) Show(b);
  Show("Notification");
  Find("NotifyUser")->GetComponent<Engine::Text>()->SetText("Aim at a shelf row and fill it with the box you carry.");
  Show("PanelTutorial7");
  Show("dayEndButton");
  Show("SpeedUp");
  Show("PanelDeliveryTime");
  ExpectSound("the HUD");
  for (const char* b : {"DataPrompt", "DropBtn", "FillShelfBtn", "ChangePriceBtn", "RotateLeft"}) Show(b, false);
  Show("BtnInteract");
  Show("PanelGhost");
  ExpectSound("the HUD at a door");
  Show("BtnInteract", false);

  Show("PanelComputer");
  Step(2);
  ExpectSound("the computer's catalogue");
  Press("StockBtn");
  Step(2);
  ExpectSound("the stock list");
  Press("LicenseBtn");
  Step(2);
  ExpectSound("the licences");
  Press("BtnUpgrades");
  Step(2);
  ExpectSound("the upgrades");
  Press("TurnOff");
  Show("PanelComputer", false);

  Show("PanelSettings");
  ExpectSound("the settings");
  Show("PanelSettings", false);
  Show("PanelPrices");
  Show("BtnConfirmPrice");
  ExpectSound("the price panel");
  Show("PanelPrices", false);
  Show("PanelGarbage");
  ExpectSound("the garbage panel");
  Show("GarbageMessage");
  ExpectSound("the garbage panel with its answer");
  Show("GarbageMessage", false);
  Show("PanelGarbage", false);
  Show("PanelColorize");
  ExpectSound("the paint panel");
  Show("PanelColorize", false);
  Show("PanelDayReport");
  ExpectSound("the day report");
}

TEST_F(ScreenLayoutTest, AnOpenPanelTakesEveryPressAndDrawsOverTheHud) {
  Launch();
  Show("PanelLoginName", false);
  Resize({1280, 720});
  auto* events = Engine::EventSystem::Current();
  Engine::GameObject* garbage = Find("GarbageOpenBtn");
  const Engine::Vector2 at = Engine::EventSystem::VisibleRect(garbage).Center();
  // Before the panel opens the point belongs to the garbage button, so a different hit afterwards
  // is down to the panel.
  EXPECT_EQ(events->HitTest(at), garbage);
  Show("PanelComputer");
  Step(2);
  Engine::GameObject* hit = events->HitTest(at);
  ASSERT_NE(hit, nullptr) << "the panel keeps the press from the world";
  // The hit may be the panel's background or something on it; either way the press does not reach
  // the HUD below.
  EXPECT_TRUE(hit == Find("PanelComputer") || hit->IsChildOf(Find("PanelComputer"))) << hit->Name;
  // Pressed as a player would, the HUD button under the panel cannot be reached.
  EXPECT_NE(RunScript("press GarbageOpenBtn\n").find("covered"), std::string::npos);
  EXPECT_FALSE(Find("PanelGarbage")->ActiveSelf());
  // RunScript returns an empty string when every step worked and a description of the trouble
  // otherwise.
  EXPECT_EQ(RunScript("press TurnOff\n"), "");
}

// The web page turns with the phone: the computer and the day report take
// their upright arrangement on a tall screen, filling its width, and are just
// as built once the screen is wide again.
TEST_F(ScreenLayoutTest, TurningTheScreenRearrangesThePanelsAndBack) {
  Launch();
  Show("PanelLoginName", false);
  for (const char* panel : {"PanelComputer", "PanelDayReport"}) {
    SCOPED_TRACE(panel);
    Show(panel);
    Resize({1280, 720});
    Engine::GameObject* root = Find(panel);
    std::vector<Engine::GameObject*> parts;
    for (Engine::RectTransform* rt : root->GetComponentsInChildren<Engine::RectTransform>()) parts.push_back(rt->Owner());
    std::vector<Engine::Rect> wide;
    for (Engine::GameObject* p : parts) wide.push_back(Engine::EventSystem::VisibleRect(p));

    Resize({720, 1280});
    const Engine::Rect tall = Engine::EventSystem::VisibleRect(root);
    EXPECT_GT(tall.width, 720 * 0.9f) << "fills the width";
    EXPECT_LE(tall.width, 720.f);
    EXPECT_LE(tall.height, 1280.f);
    // Letters drawn about as large as on a 1280 x 720 window.
    EXPECT_GT(Engine::RectTransform::FrameOf(root).Scale.x, 0.9f);

    Resize({1280, 720});
    for (size_t i = 0; i < parts.size(); ++i) {
      const Engine::Rect r = Engine::EventSystem::VisibleRect(parts[i]);
      EXPECT_TRUE(r == wide[i]) << parts[i]->Name << " moved";
    }
    Show(panel, false);
  }
}

// The counter's panels sit over the HUD, yet a panel opened while serving
// (the settings, the pause menu) comes over them and takes their presses.
TEST_F(ScreenLayoutTest, AnOpenPanelIsOverTheCountersPanelsToo) {
  Launch();
  Show("PanelLoginName", false);
  Resize({1280, 720});
  Show("PanelContainer");
  Show("Press5");
  Step(2);
  auto* events = Engine::EventSystem::Current();
  Engine::GameObject* key = Find("Press5");
  const Engine::Vector2 at = Engine::EventSystem::VisibleRect(key).Center();
  ASSERT_EQ(events->HitTest(at), key);
  Show("PanelSettings");
  Step(2);
  EXPECT_NE(events->HitTest(at), key);
  EXPECT_NE(RunScript("press Press5\n").find("covered"), std::string::npos);
}

}  // namespace

namespace {

// Covers the desktop input: key caps and their keys, the crosshair, and when the pointer is
// captured.
class DesktopControlsTest : public StoreWorld {};

TEST_F(DesktopControlsTest, EachContextButtonHasItsKeyOnIt) {
  Launch();
  Find("PanelLoginName")->SetActive(false);
  // Without the interaction pass the buttons stay as the test shows them.
  Find("Player")->GetComponent<PembCharacter>()->SetEnabled(false);
  struct Case {
    const char* Button;
    Engine::Key Key;
    const char* Cap;
  };
  const Case cases[] = {{"BtnInteract", Engine::Key::E, "E"},   {"FillShelfBtn", Engine::Key::F, "F"},
                        {"DropBtn", Engine::Key::G, "G"},       {"RotateLeft", Engine::Key::Q, "Q"},
                        {"RotateRight", Engine::Key::R, "R"},   {"ChangePriceBtn", Engine::Key::P, "P"}};
  std::string pressed;
  for (const Case& c : cases) {
    Engine::GameObject* b = Find(c.Button);
    EXPECT_EQ(b->Find("KeyCap")->Find("Key")->GetComponent<Engine::Text>()->GetText(), c.Cap);
    EXPECT_EQ(b->GetComponent<Engine::Button>()->Label()->Owner()->Name, "Text") << "the label stays first";
    auto* button = b->GetComponent<Engine::Button>();
    // The game's own handlers are taken off, so a key press only writes down the button's name and
    // starts no action that could change the HUD.
    button->OnClick.RemoveAllListeners();
    button->Interactable = true;
    std::string name = c.Button;
    // The name is captured by value because the local ends with this loop pass, while the shared
    // log is captured by reference so that the test can read it.
    button->OnClick.AddListener([&pressed, name] { pressed += name + " "; });
    b->SetActive(true);
  }
  Step();
  for (const Case& c : cases) {
    pressed.clear();
    // Down and up are each followed by a frame, so the key counts as one complete press and is
    // released before the next case.
    Engine::Input::State()->KeyDown(c.Key);
    Step();
    Engine::Input::State()->KeyUp(c.Key);
    Step();
    // The whole log is compared, so a second button answering the same key would fail the test as
    // well.
    EXPECT_EQ(pressed, std::string(c.Button) + " ") << "one key, one button";
  }
  // An open panel keeps the keys from the HUD under it.
  Find("PanelSettings")->SetActive(true);
  pressed.clear();
  Engine::Input::State()->KeyDown(Engine::Key::E);
  Step();
  Engine::Input::State()->KeyUp(Engine::Key::E);
  Step();
  // The interact button is still active and has its listener, so only the open panel can have kept
  // the key from it.
  EXPECT_EQ(pressed, "");
}

TEST_F(DesktopControlsTest, TheCrosshairMarksTheMiddleOfTheScreenUnderABannerToo) {
  Launch();
  for (float banner : {0.f, 50.f}) {
    // The inset moves the HUD's top edge down, yet the crosshair must stay at (640, 360), the
    // middle of the full 1280 by 720 window and not of the space left under the banner.
    Find("HUD")->GetComponent<Engine::Canvas>()->TopInset = banner;
    Step();
    const Engine::Vector2 c = Engine::EventSystem::VisibleRect(Find("Crosshair")).Center();
    EXPECT_NEAR(c.x, 640, 0.5f) << banner;
    EXPECT_NEAR(c.y, 360, 0.5f) << banner << ": clicks with the pointer held land there";
  }
}

TEST_F(DesktopControlsTest, ThePointerSteersTheViewOnlyWhileWalking) {
  Launch();
  auto* in = Engine::Input::State();
  EXPECT_FALSE(in->PointerLockWanted()) << "naming the store comes first";
  // Naming the store closes the last panel in the way, and only then does walking begin and the
  // pointer become wanted.
  ASSERT_EQ(RunScript("type fieldValue \"Corner Shop\"\nwait 0.1\npress BtnVerifie\nwait 0.2\n"), "");
  EXPECT_TRUE(in->PointerLockWanted());
  EXPECT_FALSE(Engine::PanelLayer::AnyModalOpen());
  ASSERT_EQ(RunScript("press SettingBtn\nwait 0.1\n"), "");
  EXPECT_TRUE(Engine::PanelLayer::AnyModalOpen()) << "the window frees the pointer over an open panel";
}

}  // namespace
