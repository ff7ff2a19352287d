// The reading settings: three text sizes and high contrast, kept in the save
// and put on at once; every screen fits at every size with each text size;
// under high contrast every text stands out from its card.
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiFactory.h"
#include "tests/goals/GoalsWorld.h"
#include "upkeep/ReadingSettings.h"

namespace {

using Kestrovanil::ReadingSettings;

// Walks the running store through its screens by way of EachScreen, which hands each one to a
// check: one test collects layout problems at five window sizes, another measures the contrast of
// the texts. The other two tests press the settings buttons and start the game again on the same
// save, or fit labels into boxes of known size. Text scale and high contrast live in Engine::Ui
// and hold for the whole UI, so a value set by one step stays for the next until it is set again.
// A test must launch the store first, since objects are found by name in the running scene.
class ReadingTest : public GoalsWorld {
 protected:
  void Resize(int w, int h) {
    Rt().GetService<Engine::InputState>()->SetScreenSize(w, h);
    Step();
  }
  void Show(const std::string& name, bool on = true) {
    Find(name)->SetActive(on);
    Step();
  }
  Engine::Color ButtonColor(const std::string& name) { return Find(name)->GetComponent<Engine::Image>()->Color; }
  // The screens a player meets, each shown in turn; `check` runs on each.
  void EachScreen(const std::function<void(const std::string&)>& check);
};

// Each panel is closed again before the next opens, so a check sees one screen at a time and the
// walk can be repeated on the same launch.
void ReadingTest::EachScreen(const std::function<void(const std::string&)>& check) {
  Find("NameStore")->GetComponent<Engine::Text>()->SetText("Corner Shop of Wonders 24");
  // Written straight into the label, so the balance itself stays what the launch put there.
  Find("CashValue")->GetComponent<Engine::Text>()->SetText("1234567.89$");
  Show("Notification");
  Find("NotifyUser")->GetComponent<Engine::Text>()->SetText("Aim at a shelf row and fill it with the box you carry.");
  Show("PanelTutorial7");
  Find("StoreController")->GetComponent<PembController>()->SpawnNotification(
      {"STORE LEVEL 4: Side hall and licence 3 available"});
  StepSeconds(0.4);
  check("the HUD with a hint, a card and a level-up toast");
  Show("PanelTutorial7", false);
  Show("Notification", false);
  Show("PanelSettings");
  check("the settings");
  Show("PanelSettings", false);
  Show("PanelComputer");
  Step();
  check("the catalogue");
  // PressAsPlayer gives back the script's output, so an empty string means the press went through.
  // A button that is covered or off screen fails here, before the check.
  for (const char* screen : {"BtnGoals", "LicenseBtn", "BtnUpgrades", "StockBtn"}) {
    EXPECT_EQ(PressAsPlayer(screen), "") << screen;
    check(std::string("the computer after ") + screen);
    EXPECT_EQ(PressAsPlayer("TurnOff"), "");
    // Opened again on its catalogue, as the terminal opens it.
    for (const char* other : {"PanelCustomize", "PanelLicense", "PanelGoals", "PanelStock"}) Find(other)->SetActive(false);
    Find("PanelShop")->SetActive(true);
    Show("PanelComputer");
  }
  Show("PanelComputer", false);
  Show("PanelDayReport");
  check("the day report");
  Show("PanelDayReport", false);
}

TEST_F(ReadingTest, NoTextSizeNorHighContrastBreaksAScreenAtAnySize) {
  struct Size {
    int W, H;
  };
  const Size sizes[] = {{1024, 768}, {1280, 720}, {1600, 720}, {2340, 1080}, {720, 1280}};
  // A store with goals reached and a reward to claim, so the board shows every kind of row.
  LaunchStore(3, 500);
  Goals().OnLicenceBought(1);
  Goals().Claim("Licence1");
  Goals().OnHallOpened(1);
  for (int i = 0; i < 40; ++i) Goals().OnCustomerServed();
  for (int step = 0; step < ReadingSettings::kSteps; ++step)
    for (bool contrast : {false, true}) {
      // High contrast is paired with the largest text only. Three steps thus give four passes, and
      // with eight screens and five sizes that makes 160 layouts.
      if (contrast && step != ReadingSettings::kSteps - 1) continue;
      ReadingSettings::SetTextStep(step);
      ReadingSettings::SetHighContrast(contrast);
      const std::string setting = std::string(", text ") + ReadingSettings::StepName(step) + (contrast ? ", high contrast" : "");
      EachScreen([&](const std::string& screen) {
        // Upright as well as wide: no fault at all, small letters included.
        for (Size s : sizes) {
          Resize(s.W, s.H);
          // The ad badge comes and goes with the ad network, whatever the settings.
          Find("RewardHelper")->SetActive(false);
          // Each problem is a failure of its own that doesn't stop the test, so one run lists them
          // for all the screens and sizes.
          for (const std::string& p : Engine::Ui::LayoutProblems())
            ADD_FAILURE() << screen << " at " << s.W << "x" << s.H << setting << ": " << p;
        }
        // EachScreen goes on to press buttons after the check, so the window must not stay at the
        // last size tried, the upright 720x1280.
        Resize(1280, 720);
      });
    }
}

TEST_F(ReadingTest, TheSettingsAreKeptAndPutOnAtOnce) {
  LaunchStore(1, 500);
  Show("PanelSettings");
  EXPECT_EQ(Engine::Ui::TextScale(), 1.f);
  EXPECT_FALSE(Engine::Ui::HighContrast());
  EXPECT_FALSE(save->count("TextSize") || save->count("HighContrast")) << "nothing written until the player asks";
  // On a fresh save the normal step is in use, so its colour is the one LARGEST must show once
  // pressed.
  const Engine::Color lit = ButtonColor("TextSizeNORMAL");
  EXPECT_NE(lit, ButtonColor("TextSizeLARGE")) << "the step in use is lit";

  // A label with room to grow draws larger at once.
  Engine::Text* title = Find("PanelSettings")->Find("Title")->GetComponent<Engine::Text>();
  // Taken once and used before and after the change, so the larger size can only come from the
  // text scale.
  const Engine::Vector2 box = Engine::RectTransform::FrameOf(title->Owner()).Local.Size();
  const float before = title->FittedIn(box).Size;
  EXPECT_EQ(PressAsPlayer("TextSizeLARGEST"), "");
  EXPECT_EQ(PressAsPlayer("HighContrastToggle"), "");
  EXPECT_GT(title->FittedIn(box).Size, before * 1.3f);
  EXPECT_EQ(Engine::Ui::TextScale(), ReadingSettings::ScaleOf(2));
  EXPECT_TRUE(Engine::Ui::HighContrast());
  EXPECT_EQ(ButtonColor("TextSizeLARGEST"), lit);
  EXPECT_EQ(Find("HighContrastToggle")->GetComponent<Engine::Button>()->Label()->GetText(), "ON");

  Restart();
  EXPECT_EQ(Engine::Ui::TextScale(), ReadingSettings::ScaleOf(2)) << "kept by the save";
  EXPECT_TRUE(Engine::Ui::HighContrast());
  // Contrast comes back on from the save, so this one press of the toggle turns it off.
  for (const char* b : {"SettingBtn", "HighContrastToggle", "TextSizeNORMAL"}) EXPECT_EQ(PressAsPlayer(b), "") << b;
  EXPECT_FALSE(Engine::Ui::HighContrast());
  EXPECT_EQ(Engine::Ui::TextScale(), 1.f);

  // A stored step out of range reads as the nearest one.
  Put("TextSize", int32_t(9));
  Restart();
  EXPECT_EQ(ReadingSettings::TextStep(), 2);
  EXPECT_EQ(Engine::Ui::TextScale(), ReadingSettings::ScaleOf(2));
}

TEST_F(ReadingTest, ALargerTextSizeOnlyTakesTheRoomABoxHas) {
  LaunchStore(1, 500);
  Engine::GameObject* canvas = Engine::Ui::MakeCanvas("ReadingCanvas");
  struct Case {
    const char* Why;
    const char* Text;
    Engine::Vector2 Box;
  };
  const float size = 20;
  // At scale 1.2 the text would want size 24 and about a fifth more width, which this box lacks.
  // The extra 0.2 is slack for rounding.
  const float fitWidth = Engine::UiPainter::TextWidth("Exactly fits", size) + 0.2f;
  const Case cases[] = {
      {"room to spare", "Short", {400, 60}},
      {"as wide as the text", "Exactly fits", {fitWidth, 22}},
      {"shrunk already", "A long caption in a small box", {90, 22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    Engine::Text* t = Engine::Ui::MakeLabel(canvas, c.Why, c.Text, size, c.Box);
    Engine::Ui::SetTextScale(1);
    // Held by value, so the later fits of the same label can't change the size they are compared
    // with.
    const Engine::UiPainter::Fitted normal = t->FittedIn(c.Box);
    for (float scale : {1.2f, 1.4f}) {
      Engine::Ui::SetTextScale(scale);
      const Engine::UiPainter::Fitted& larger = t->FittedIn(c.Box);
      // Growing must not cost a text its fit; one that didn't fit at normal size is excused.
      EXPECT_TRUE(larger.Fits || !normal.Fits);
      EXPECT_GE(larger.Size, normal.Size) << "never smaller than as built";
      EXPECT_LE(larger.Size, size * scale);
    }
    // The scale is still 1.4 here, and only the roomy box may have let its text grow.
    EXPECT_EQ(t->FittedIn(c.Box).Size > normal.Size, std::string(c.Why) == "room to spare");
  }
  Engine::Ui::SetTextScale(1);
}

// WCAG's contrast ratio of two colours as drawn.
float Luminance(Engine::Color c) {
  // Undoes the sRGB curve for a channel from 0 to 1: 0.5 becomes about 0.214.
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Ratio(Engine::Color a, Engine::Color b) {
  // The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21. The lighter
  // colour goes on top, so the order of the arguments doesn't matter.
  float la = Luminance(a) + 0.05f, lb = Luminance(b) + 0.05f;
  return la > lb ? la / lb : lb / la;
}

TEST_F(ReadingTest, UnderHighContrastEveryTextStandsOutFromItsCard) {
  LaunchStore(3, 500);
  Goals().OnLicenceBought(1);
  ReadingSettings::SetHighContrast(true);
  EachScreen([&](const std::string& screen) {
    int checked = 0;
    for (Engine::Canvas* canvas : Engine::Canvas::Active())
      for (Engine::Text* t : canvas->Owner()->GetComponentsInChildren<Engine::Text>()) {
        if (t->GetText().empty() || !t->Owner()->ActiveInHierarchy()) continue;
        // The card it is drawn on: the nearest picture that holds other UI.
        const Engine::Image* card = nullptr;
        // Starts at the text's own object and climbs; a picture without children is passed over.
        for (Engine::GameObject* o = t->Owner(); o && !card; o = o->Parent())
          if (auto* img = o->GetComponent<Engine::Image>(); img && img->Enabled() && o->ChildCount() > 0) card = img;
        if (!card) continue;
        const Engine::SpriteDef* s = Engine::Sprites::Find(card->Sprite);
        Engine::Color base = card->Color;
        // The sprite's own colour is tinted by the image's, channel by channel: 0.5 under a tint
        // of 0.8 draws as 0.4. Alpha multiplies too, and the next line judges that product.
        if (s && !s->IsIcon()) base = {s->Base.r * base.r, s->Base.g * base.g, s->Base.b * base.b, s->Base.a * base.a};
        if (base.a < 0.5f) continue;  // a veil over the world, not a card
        const Engine::Color back = Engine::Ui::ContrastCard(base);
        // Coloured runs inside a text have inks of their own, and each must pass as well as the
        // main colour.
        std::vector<Engine::Color> inks{t->Color};
        for (const Engine::TextRun& r : t->Runs())
          if (r.Colored) inks.push_back(r.Tint);
        // 4.5 is WCAG's AA minimum for normal-sized text. Both colours first go through the high
        // contrast mapping.
        for (Engine::Color ink : inks)
          EXPECT_GE(Ratio(Engine::Ui::ContrastText(ink), back), 4.5f)
              << screen << ": " << t->Owner()->Name << " \"" << t->GetText() << "\" on " << card->Owner()->Name;
        ++checked;
      }
    // The loop skips texts quietly, so without this a screen where nothing was measured would
    // pass.
    EXPECT_GT(checked, 5) << screen;
  });
}

}  // namespace
