// The store controller: first and later launches, levels, the HUD, the level timer, toasts.
#include <algorithm>

#include "core/PembUI.h"
#include "platform/window/AudioSource.h"
#include "stocking/PembReference.h"
#include "platform/core/Prefs.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/store/StoreWorld.h"

namespace {

// Starts the store against a saved state, then reads the result back from the prefs, the labels on
// screen and the live objects. A test seeds the prefs with Put, calls Launch so the controller
// starts up on them, and then lets time pass with Step or StepSeconds. The save carries over from
// one Launch to the next, so seeding has to come before the launch that should see it. With
// PembLauncher left unset the launch counts as the first and writes the starting values.
class ControllerTest : public StoreWorld {};

TEST_F(ControllerTest, FirstLaunchWritesStartingValuesAndAsksForAName) {
  Launch(2);
  EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat("CashValue"), 500);
  EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat("LevelStore"), 1);
  EXPECT_EQ(Engine::Prefs::GetString("PembLauncher"), "done");
  EXPECT_EQ(Engine::Prefs::GetString("PembMusic"), "on");
  EXPECT_EQ(Engine::Prefs::GetString("GamePlayContainers"),
            "Shelf - Single/Single-Shelf/single_shelf/1/0/(22.61, 0.15, -4.411)/(0, 180, 0)\n"
            "Fruit - Single/Fruit-Shelf/single_shelf/1/0/(23.91, 0.15, 0.53)/(0, 90, 0)");
  EXPECT_EQ(Engine::Prefs::GetInt("firstPlay"), 1);
  for (const char* k : {"_Colorr", "_Colora"}) EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat(k), 1) << k;
  for (const char* k : {"_Colorg", "_Colorb"}) {
    // HasKey is asked as well, so a 0 counts only when the key was really written.
    EXPECT_TRUE(Engine::Prefs::HasKey(k)) << k;
    EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat(k), 0) << k;
  }
  for (const char* k : {"resolution", "LookXValue", "LookYValue", "CashierLook"})
    EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat(k), 0.5f) << k;
  // The saved resolution of 0.5 is not itself the scale: with it in place the screen still reads
  // 1.0.
  EXPECT_FLOAT_EQ(Engine::Screen::ResolutionScale(), 1.0f);
  EXPECT_EQ(Label<Engine::Text>("CashValue")->GetText(), "500.00$");
  EXPECT_EQ(Label<Engine::Text>("StoreLevel")->GetText(), "STORE LEVEL 1");
  EXPECT_TRUE(Find("PanelLoginName")->ActiveInHierarchy());
  EXPECT_FALSE(Controller().IsStartGame);
  // The two starter pieces stand once each.
  EXPECT_EQ(Engine::FindObjectsOfType<PembReference>().size(), 2u);
}

TEST_F(ControllerTest, LaterLaunchKeepsTheStoreAndSkipsNaming) {
  Launch(2);
  Launch(2);
  EXPECT_TRUE(Controller().IsStartGame);
  EXPECT_FALSE(Find("PanelLoginName")->ActiveInHierarchy());
  EXPECT_EQ(Engine::FindObjectsOfType<PembReference>().size(), 2u) << "restarting never duplicates furniture";
  // First and last match at one position mean the record stands in the save at most once; the
  // count above covers the pieces themselves.
  EXPECT_EQ(Engine::Prefs::GetString("GamePlayContainers").find("Fruit - Single"),
            Engine::Prefs::GetString("GamePlayContainers").rfind("Fruit - Single"));
}

TEST_F(ControllerTest, ProgressTurnsIntoOneLevelAtStartUp) {
  struct Case {
    float Picker, Level;
    float WantLevel, WantPicker;
  };
  // Progress of 1 or more gives one level and is then cleared: 2.5 at level 3 ends at level 4 with
  // 0, not at level 5 with 0.5. Exactly 1.0 is enough, while 0.9 stays as it was.
  const Case cases[] = {{2.5f, 3, 4, 0}, {0.9f, 3, 3, 0.9f}, {1.0f, 1, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Picker);
    // Without this the level and progress saved by the previous case would still be there.
    save->clear();
    Put("PembLauncher", std::string("done"));
    Put("LevelPicker", c.Picker);
    Put("LevelStore", c.Level);
    Launch();
    EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat("LevelStore"), c.WantLevel);
    EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat("LevelPicker"), c.WantPicker);
    EXPECT_EQ(Label<Engine::Text>("StoreLevel")->PlainText(),
              "STORE LEVEL " + std::to_string(int(c.WantLevel)));
  }
}

TEST_F(ControllerTest, ObjectiveLineFollowsStockAndLevel) {
  Put("PembLauncher", std::string("done"));
  Put("LevelStore", 2.f);
  Launch();
  auto* tut = Label<Engine::Text>("TutText");
  EXPECT_EQ(tut->PlainText(), "Objective:\nBuy new Products for your shop.");
  // Stock is asked about first: with no items the line says to buy products even at level 2, and
  // only with items does the level choose the text.
  Controller().TotalItems = 3;
  Step();
  EXPECT_EQ(tut->PlainText(), "Objective:\nGo to Shop > Manage >License\nBuy new License to unlock new products");
  Engine::Prefs::SetFloat("LevelStore", 1);
  Step();
  EXPECT_EQ(tut->PlainText(), "Objective:\nBuy new Shelf or fridge for your shop.");
  // The tutorial's own lines win while it runs.
  Controller().UIController->IsPlayingTutorial = true;
  tut->SetText("Tutorial: walk");
  Step();
  EXPECT_EQ(tut->GetText(), "Tutorial: walk");
}

TEST_F(ControllerTest, LevelTimerChecksAtOpeningThenEvery120Seconds) {
  Put("PembLauncher", std::string("done"));
  Put("LevelStore", 1.f);
  Launch();
  auto& c = Controller();
  // Set after the launch, because start-up would turn the progress into a level by itself and
  // leave the timer nothing to do.
  Engine::Prefs::SetFloat("LevelPicker", 1.5f);
  c.StartTimer();
  Step();
  EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat("LevelStore"), 2) << "the first frame of the timer checks at once";
  // The bar shows the share of the 120 seconds gone by: 30 / 120 = 0.25.
  StepSeconds(30);
  c.StopTimer();
  auto* fill = Label<Engine::Image>("LevelValueFill");
  EXPECT_NEAR(fill->FillAmount, 0.25f, 0.01f);
  // Enough for another level, but it has to wait for the next check, and the paused minute must
  // not bring that closer.
  Engine::Prefs::SetFloat("LevelPicker", 1.f);
  StepSeconds(60);  // paused
  EXPECT_NEAR(fill->FillAmount, 0.25f, 0.01f);
  c.StartTimer();
  // The count goes on from where it stopped: 30 + 89 = 119 seconds is still short of 120, and the
  // 2 seconds after that pass it.
  StepSeconds(89);
  EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat("LevelStore"), 2) << "no new check when reopening";
  StepSeconds(2);
  EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat("LevelStore"), 3);
}

TEST_F(ControllerTest, MusicButtonTogglesBetweenOnAndOff) {
  Launch();
  auto* music = Find("MusicBg")->GetComponent<Engine::AudioSource>();
  Controller().SetMusicMode();
  EXPECT_EQ(Engine::Prefs::GetString("PembMusic"), "off");
  EXPECT_FLOAT_EQ(music->Volume, 0);
  Controller().SetMusicMode();
  EXPECT_EQ(Engine::Prefs::GetString("PembMusic"), "on");
  EXPECT_FLOAT_EQ(music->Volume, 1);
}

// Tells a toast from other text by the name of its parent object. Texts are appended to the
// vector, so a caller that uses it again has to clear it first.
int ToastsShowing(std::vector<std::string>* texts = nullptr) {
  int n = 0;
  for (auto* t : Engine::FindObjectsOfType<Engine::Text>()) {
    if (t->Owner()->Parent()->Name != "NotificationPref") continue;
    ++n;
    if (texts) texts->push_back(t->GetText());
  }
  return n;
}

TEST_F(ControllerTest, ToastsAppearInTurnAndGoAway) {
  Launch();
  Controller().SpawnNotification({"ONE"});
  // SpawnNotification only queues: no toast exists until frames have run.
  EXPECT_EQ(ToastsShowing(), 0);
  StepSeconds(0.32);
  std::vector<std::string> texts;
  EXPECT_EQ(ToastsShowing(&texts), 1);
  EXPECT_EQ(texts, std::vector<std::string>{"ONE"});
  StepSeconds(1.7);
  EXPECT_EQ(ToastsShowing(), 0) << "gone at most 1.7 s after it appeared";

  Controller().SpawnNotification({"Milk", "Apples", "Cereal"});
  Step();
  texts.clear();
  EXPECT_EQ(ToastsShowing(&texts), 1);
  // A list of several names is announced as an order, with this heading first and then a line for
  // each name with ARRIVED added. The single "ONE" above was shown as given.
  EXPECT_EQ(texts, std::vector<std::string>{"ITEMS ORDERD"});
  StepSeconds(0.95);
  texts.clear();
  ToastsShowing(&texts);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Cereal ARRIVED"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Milk ARRIVED"), 1);

  // An empty list must not bring up even the heading; the 3 seconds also let the last arrivals go.
  Controller().SpawnNotification({});
  StepSeconds(3);
  EXPECT_EQ(ToastsShowing(), 0);
}

}  // namespace
