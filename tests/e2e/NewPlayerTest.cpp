// A new player's first runs of the store: the HUD's eraser, moving a shelf,
// the click that follows the SOUND setting, and a tutorial that never stands
// in the way of the day's work.
#include <vector>

#include "tests/e2e/StorePlay.h"

namespace {

using StorePlay::kNameTheStore;
// Order a box of cereal on the computer, carry it in, fill the second row of
// the shelf by the counter and price it at 2.50.
const std::string kStockAShelf =
    "walk-to doorStoreRoom\n"
    "aim doorStoreRoom\n"
    "wait 0.1\n"
    "press BtnInteract\n"
    "wait 2\n"
    "walk-to InteractComputer\n"
    "aim InteractComputer\n"
    "wait 0.1\n"
    "press BtnInteract\n"
    "wait 0.2\n"
    "press +\n"
    "press AddToCart\n"
    "press OrderBtn\n"
    "press TurnOff\n"
    "wait 62\n"
    "walk-to doorEntranceRight\n"
    "aim doorEntranceRight\n"
    "wait 0.1\n"
    "press BtnInteract\n"
    "wait 1.5\n"
    "walk-to \"Interactive Box\"\n"
    "aim \"Interactive Box\"\n"
    "wait 0.1\n"
    "press PickUp\n"
    "wait 0.5\n"
    "walk-to Row2\n" +
    StorePlay::kFillRow2AtTwoFifty;

class NewPlayerTest : public StorePlayTest {
 protected:
  // Plays `text` in the store on this save; the run must succeed.
  void Play(const std::string& text, const std::string& flags = "") {
    std::string out;
    ASSERT_EQ(Run(flags + " " + ScriptIn("play", text), &out), 0) << out;
  }
  std::string DumpLine(const std::string& name) { return "dump " + (dir / (name + ".json")).string() + "\n"; }
  // A named store, with `extra` records beside the two starter shelves.
  void NamedStore(const std::string& extra = "") {
    Play(kNameTheStore);
    if (!extra.empty()) SetText("GamePlayContainers", StorePlay::kStarters + "\n" + extra);
  }
  static bool Shown(const nlohmann::json& dump, const std::string& name) {
    for (auto& o : dump["objects"])
      if (o["name"] == name) return o["activeInHierarchy"];
    return false;
  }
  static const nlohmann::json* Named(const nlohmann::json& dump, const std::string& name) {
    for (auto& o : dump["objects"])
      if (o["name"] == name) return &o;
    return nullptr;
  }
  // The tutorial step shown, -1 for none.
  static int TutorialStep(const nlohmann::json& dump) {
    for (int i = 0; i <= 10; ++i)
      if (Shown(dump, "PanelTutorial" + std::to_string(i))) return i;
    return -1;
  }
};

TEST_F(NewPlayerTest, EraserAndHandButtonsSwitchTheOffers) {
  NamedStore("BigBox/Double-Fridge/fridge/0/0/(25, 0.3, -6)/(0, 0, 0)/#51\n"
             "Interactive Box/Cereal General Shelf Box/cereal/0/6/(24, 0.3, -2)/(0, 0, 0)/#50");
  struct Case {
    const char* Target;
    const char* Offer;  // what the eraser holds back
  };
  const Case cases[] = {{"BigBox", "UnpackItem"}, {"\"Interactive Box\"", "PickUp"}, {"\"Shelf - Single\"", "MoveBtn"}};
  std::string script = "wait 0.5\n";
  for (const char* hand : {"ActiveEraser", "EmptyHand"})
    for (size_t i = 0; i < std::size(cases); ++i)
      script += "aim StoreFloor\nwait 0.2\npress " + std::string(hand) + "\nwalk-to " + cases[i].Target + "\naim " +
                cases[i].Target + "\nwait 0.3\n" + DumpLine(hand + std::to_string(i));
  Play(script);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].Target);
    const auto eraser = Dump("ActiveEraser" + std::to_string(i) + ".json");
    const auto hand = Dump("EmptyHand" + std::to_string(i) + ".json");
    EXPECT_TRUE(Shown(eraser, "Eraser")) << "the eraser is in hand";
    EXPECT_FALSE(Shown(eraser, cases[i].Offer)) << "with the eraser out nothing is offered";
    EXPECT_FALSE(Shown(hand, "Eraser"));
    EXPECT_TRUE(Shown(hand, cases[i].Offer));
  }
}

TEST_F(NewPlayerTest, MoveIsOfferedWhereverTheShelfIsAimedAt) {
  NamedStore();
  struct Spot {
    const char* From;  // where the player walks first
    const char* Aim;
  };
  const Spot spots[] = {
      {"\"Shelf - Single\"", "\"Shelf - Single\""},
      {"\"Shelf - Single\"", "\"Shelf - Single/Row1\""},
      {"\"Shelf - Single\"", "\"Shelf - Single/Row3\""},
      {"\"Shelf - Single/PointTarget\"", "\"Shelf - Single\""},
      {"CheckOut", "\"Shelf - Single\""},
      {"\"Fruit - Single\"", "\"Fruit - Single\""},
      {"\"Fruit - Single/PointTarget\"", "\"Fruit - Single/Row2\""},
  };
  std::string script = "wait 0.5\n";
  for (size_t i = 0; i < std::size(spots); ++i)
    script += "aim StoreFloor\nwait 0.2\n" + DumpLine("away" + std::to_string(i)) + "walk-to " + spots[i].From +
              "\naim " + spots[i].Aim + "\nwait 0.2\n" + DumpLine("spot" + std::to_string(i));
  Play(script);
  for (size_t i = 0; i < std::size(spots); ++i) {
    SCOPED_TRACE(std::string(spots[i].From) + " -> " + spots[i].Aim);
    EXPECT_FALSE(Shown(Dump("away" + std::to_string(i) + ".json"), "MoveBtn")) << "not for the floor";
    EXPECT_TRUE(Shown(Dump("spot" + std::to_string(i) + ".json"), "MoveBtn"));
  }
}

// MOVE beside a stocked row's PRICE: both work, and the HUD stays tidy.
TEST_F(NewPlayerTest, MoveAndPriceAreBothOfferedOnAStockedRow) {
  Play(kNameTheStore + kStockAShelf +
       "aim StoreFloor\n"
       "wait 0.1\n"
       "press DropBtn\n"
       "wait 1\n"
       "walk-to \"Shelf - Single/PointTarget\"\n"
       "aim \"Shelf - Single/Row2/PriceBG\"\n"
       "wait 0.2\n"
       "expect-layout\n" +
       DumpLine("both") +
       "press ChangePriceBtn\n"
       "wait 0.2\n"
       "type PriceInput 2.4\n"
       "press BtnConfirmPrice\n"
       "wait 0.5\n"
       "aim \"Shelf - Single/Row2/PriceBG\"\n"
       "wait 0.2\n"
       "press MoveBtn\n"
       "wait 0.2\n"
       "aim StoreFloor\n"
       "wait 0.3\n" +
       DumpLine("moving"));
  const auto both = Dump("both.json");
  EXPECT_TRUE(Shown(both, "ChangePriceBtn"));
  EXPECT_TRUE(Shown(both, "MoveBtn"));
  const auto moving = Dump("moving.json");
  const auto* tag = Object(moving, "Shelf - Single/Row2/PriceBG/PriceTag");
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ((*tag)["fields"]["text"], "2.4") << "the price was taken";
  EXPECT_TRUE(Shown(moving, "Shelf - Single Ghost")) << "and the shelf is on the move";
}

TEST_F(NewPlayerTest, MoveAimedAtNothingNeverPlacesThePieceOutside) {
  NamedStore();
  Play("wait 0.5\n"
       "walk-to \"Shelf - Single\"\n"
       "aim \"Shelf - Single\"\n"
       "wait 0.2\n"
       "press MoveBtn\n"
       "wait 0.2\n"
       "aim StoreFloor\n"
       "wait 0.2\n"
       // Look up at nothing and try to place it there (E is PLACE's key).
       "axis RotationY 1 0.3\n"
       "wait 0.2\n"
       "key E\n"
       "wait 0.5\n" +
       DumpLine("sky") +
       "aim StoreFloor\n"
       "wait 0.3\n"
       "press PlaceBtn\n"
       "wait 0.5\n" +
       DumpLine("placed"));
  const auto sky = Dump("sky.json");
  EXPECT_FALSE(Shown(sky, "PlaceBtn")) << "nothing to place on";
  EXPECT_TRUE(Shown(sky, "Shelf - Single Ghost")) << "still moving";
  ASSERT_TRUE(fs::exists(dir / "placed.json"));
  const auto placed = Dump("placed.json");
  const auto* piece = Named(placed, "Shelf - Single");
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE((*piece)["active"]);
  // The store's floor runs from x 16 to 37 and z -8 to 4.
  EXPECT_GT(double((*piece)["position"][0]), 16);
  EXPECT_LT(double((*piece)["position"][2]), 4);
  EXPECT_GT(double((*piece)["position"][2]), -8);
}

TEST_F(NewPlayerTest, TheButtonClickFollowsTheSoundSetting) {
  // A fresh install starts with the sound off: its presses are silent.
  Play(kNameTheStore +
       "expect-heard click 0\n"
       "press SettingBtn\n"
       "wait 0.2\n"
       "press CloseSettings\n"
       "wait 0.2\n"
       "expect-heard click 0\n"
       "press SettingBtn\n"
       "wait 0.2\n"
       "press SoundToggle\n"
       "wait 0.2\n"
       "expect-key PembSound 1\n"
       "expect-heard click 0\n"
       "press CloseSettings\n"
       "wait 0.2\n"
       "press Shop\n"
       "wait 0.2\n"
       "press TurnOff\n"
       "wait 0.2\n"
       "expect-heard click 3\n"
       "press SettingBtn\n"
       "wait 0.2\n"
       "press SoundToggle\n"
       "wait 0.2\n"
       "expect-key PembSound 0\n"
       "expect-heard click 2\n"
       "press CloseSettings\n"
       "wait 0.2\n"
       "expect-heard click 0\n");
}

// A first day done out of order: the box goes on the floor, not in the bin,
// and the store is opened meanwhile. The counter still takes the player once
// customers wait, and the tutorial never went back.
TEST_F(NewPlayerTest, AFirstDayOutOfOrderStillServesAtTheCounter) {
  Play(kNameTheStore +
       "drag 300 360 500 360 0.3\n"
       "wait 0.2\n"
       "drag 1000 360 800 360 0.3\n"
       "wait 0.2\n"
       "expect-layout\n" +
       DumpLine("t0") + kStockAShelf + "expect-layout\n" + DumpLine("t1") +
       "aim StoreFloor\n"
       "wait 0.1\n"
       "press DropBtn\n"
       "wait 1\n"
       "walk-to DoorSign\n"
       "aim DoorSign\n"
       "wait 0.1\n"
       "press BtnInteract\n"
       "wait 1\n" +
       DumpLine("t2") +
       "walk-to CheckOut\n"
       "wait 45\n"
       "aim CheckOut\n"
       "wait 0.2\n"
       "expect-text NotifyUser \"Tap on the Cash Counter\"\n"
       "tap CheckOut\n"
       "wait 0.5\n" +
       DumpLine("t3"));
  EXPECT_TRUE(Shown(Dump("t3.json"), "LeaveCash")) << "behind the counter";
  int last = -1;
  for (const char* name : {"t0", "t1", "t2"}) {
    const int step = TutorialStep(Dump(std::string(name) + ".json"));
    EXPECT_GE(step, last) << name;
    last = step;
  }
}

TEST_F(NewPlayerTest, TheTutorialCanBeSkipped) {
  Play(kNameTheStore +
       "expect-layout\n"
       "press BtnSkipTutorial\n"
       "wait 0.2\n" +
       DumpLine("skipped") +
       "walk-to CheckOut\n"
       "aim CheckOut\n"
       "wait 0.2\n"
       "expect-text NotifyUser \"Tap on the Cash Counter\"\n"
       "tap CheckOut\n"
       "wait 0.5\n" +
       DumpLine("counter"));
  EXPECT_EQ(TutorialStep(Dump("skipped.json")), -1);
  EXPECT_TRUE(Shown(Dump("counter.json"), "LeaveCash"));
}

// Steps done ahead of the tutorial count when it gets there: the swipes in
// either order on a wide phone, and the order bought before any swipe.
TEST_F(NewPlayerTest, TheTutorialOnlyGoesForward) {
  struct Case {
    const char* Size;
    std::string Before;  // what the player does first
    int StepBefore;
    std::string Swipes;
    int StepAfter;
  };
  const std::string order =
      "walk-to doorStoreRoom\naim doorStoreRoom\nwait 0.1\npress BtnInteract\nwait 2\n"
      "walk-to InteractComputer\naim InteractComputer\nwait 0.1\npress BtnInteract\nwait 0.2\n"
      "press +\npress AddToCart\npress OrderBtn\npress TurnOff\nwait 0.2\n";
  const Case cases[] = {
      {"1920x1080", "", 0, "drag 1500 500 1200 500 0.3\nwait 0.2\ndrag 400 500 700 500 0.3\n", 2},
      {"2340x1080", "", 0, "drag 1800 500 1500 520 0.3\nwait 0.2\ndrag 400 500 700 500 0.3\n", 2},
      {"1280x720", order, 0, "drag 300 360 500 360 0.3\nwait 0.2\ndrag 1000 360 800 360 0.3\n", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Size) + " " + c.Before);
    fs::remove_all(dir);
    fs::create_directories(dir);
    Play(kNameTheStore + c.Before + DumpLine("before") + c.Swipes + "wait 0.3\nexpect-layout\n" + DumpLine("after"),
         std::string("--size ") + c.Size);
    EXPECT_EQ(TutorialStep(Dump("before.json")), c.StepBefore);
    EXPECT_EQ(TutorialStep(Dump("after.json")), c.StepAfter);
  }
}

}  // namespace
