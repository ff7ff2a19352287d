// What the HUD shows when, in the real store: the controls behind the counter,
// the pause menu, the hints and the objective, the tutorial's wording.
#include <string>
#include <vector>

#include "tests/e2e/StorePlay.h"

namespace {

using StorePlay::kNameTheStore;

class HudPlayTest : public StorePlayTest {
 protected:
  // Plays `text` in the store on this save; returns the exit code.
  int Play(const std::string& text, std::string* out, const std::string& flags = "") {
    return Run(flags + " " + ScriptIn("play", text), out);
  }
  std::string DumpLine(const std::string& name) { return "dump " + (dir / (name + ".json")).string() + "\n"; }
  static const nlohmann::json* Named(const nlohmann::json& dump, const std::string& name) {
    for (auto& o : dump["objects"])
      if (o["name"] == name) return &o;
    return nullptr;
  }
  static bool Shown(const nlohmann::json& dump, const std::string& name) {
    const auto* o = Named(dump, name);
    return o && (*o)["activeInHierarchy"];
  }
  static std::string TextOf(const nlohmann::json& dump, const std::string& name) {
    const auto* o = Named(dump, name);
    return o ? (*o)["fields"].value("text", "") : "";
  }
};

// Behind the counter only what serving needs is on screen; LEAVE brings the rest back.
TEST_F(HudPlayTest, BehindTheCounterOnlyServingControlsShow) {
  // Ads on, with consent on record (the store named in a first run): the top
  // banner is among what waits.
  std::string out;
  ASSERT_EQ(Play(kNameTheStore, &out), 0) << out;
  SetKey("Privacy", "int", 1);
  ASSERT_EQ(Play("wait 1.2\n" +
                     DumpLine("before") +
                     "walk-to CheckOut\n"
                     "aim CheckOut\n"
                     "wait 0.2\n"
                     "tap CheckOut\n"
                     "wait 0.5\n" +
                     DumpLine("behind") +
                     "expect-layout\n"
                     "screen 2340 1080\n"
                     "wait 0.1\n"
                     "expect-layout\n"
                     "screen 1280 720\n"
                     "wait 2\n" +
                     DumpLine("serving") +
                     "press LeaveCash\n"
                     "wait 0.2\n" +
                     DumpLine("loading") +
                     "expect-layout\n"
                     "wait 2.3\n" +
                     DumpLine("left"),
                 &out, "--ads fill=always,latency=0.5"),
            0)
      << out;
  const auto before = Dump("before.json"), behind = Dump("behind.json"), left = Dump("left.json");
  // The objective and the day's clock wait too: serving needs the bill and the cash.
  const std::vector<std::string> away = {"ActiveEraser", "EmptyHand",      "GarbageCleaner", "BtnRename",
                                         "TutorialBtn",  "SoundBtn",       "SettingBtn",     "GarbageOpenBtn",
                                         "Customization", "Shop",          "DayClock",       "TutImage",
                                         "AdBanner"};
  for (const std::string& name : away) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Shown(before, name));
    EXPECT_FALSE(Shown(behind, name)) << "hidden while serving";
    EXPECT_TRUE(Shown(left, name)) << "back after LEAVE";
  }
  for (const char* name : {"LeaveCash", "CashValue", "BillScreen"}) EXPECT_TRUE(Shown(behind, name)) << name;
  // LEAVE brings an advertisement: its loading card dims the HUD, and the layout holds under it.
  EXPECT_TRUE(Shown(Dump("loading.json"), "Dim"));
  EXPECT_FALSE(Shown(left, "LeaveCash"));
  // The clock hides, but the day goes on while the player serves.
  const auto serving = Dump("serving.json");
  EXPECT_NE(TextOf(behind, "timerText"), "");
  EXPECT_NE(TextOf(serving, "timerText"), TextOf(behind, "timerText"));
}

// Escape pauses: the menu over a dimmed, frozen store; each of its ways out;
// QUIT ends the run at once with the usual exit code.
TEST_F(HudPlayTest, EscapeOpensThePauseMenu) {
  std::string out;
  ASSERT_EQ(Play(kNameTheStore +
                     "press BtnSkipTutorial\n"
                     "wait 0.2\n"
                     "key Escape\n" +
                     DumpLine("menu") +
                     "expect-layout\n"
                     "screen 2340 1080\n"
                     "expect-layout\n"
                     "screen 1280 720\n"
                     "press BtnHowToPlay\n" +
                     DumpLine("help") +
                     "expect-layout\n"
                     "key Escape\n" +
                     DumpLine("back") +
                     "press BtnPauseSettings\n" +
                     DumpLine("settings") +
                     "key Escape\n" +
                     DumpLine("fromSettings") +
                     "press BtnPauseSettings\n"
                     "press CloseSettings\n"
                     "key Shift\n" +  // a frame or two pass
                     DumpLine("closedSettings") +
                     "press BtnResume\n"
                     "wait 0.5\n" +
                     DumpLine("resumed") +
                     "key Escape\n"
                     "key Escape\n" +
                     DumpLine("escapedTwice") +
                     "key Escape\n"
                     "press BtnQuit\n" +
                     DumpLine("afterQuit"),
                 &out),
            0)
      << out;
  struct Seen {
    const char* Dump;
    bool Menu, Help, Settings;
  };
  for (const Seen& s : {Seen{"menu", true, false, false}, Seen{"help", false, true, false},
                        Seen{"back", true, false, false}, Seen{"settings", false, false, true},
                        Seen{"fromSettings", true, false, false}, Seen{"closedSettings", true, false, false},
                        Seen{"resumed", false, false, false}, Seen{"escapedTwice", false, false, false}}) {
    SCOPED_TRACE(s.Dump);
    const auto dump = Dump(std::string(s.Dump) + ".json");
    EXPECT_EQ(Shown(dump, "PanelPause"), s.Menu);
    EXPECT_EQ(Shown(dump, "PanelHowToPlay"), s.Help);
    EXPECT_EQ(Shown(dump, "PanelSettings"), s.Settings);
  }
  const auto helpDump = Dump("help.json");
  const auto* help = Object(helpDump, "HUD/PanelHowToPlay/Text");
  ASSERT_NE(help, nullptr);
  EXPECT_NE((*help)["fields"].value("text", "").find("W A S D"), std::string::npos) << "the desktop's keys";
  EXPECT_FALSE(fs::exists(dir / "afterQuit.json")) << "QUIT ended the run there";
  EXPECT_EQ(Key("storeName"), "Corner Shop");
}

// A store well past its first levels, every licence owned: the objective
// names the next level, filling a row asks for the store to open, and once
// it is open the hint goes.
TEST_F(HudPlayTest, AHighLevelStoresHintsFollowWhatThePlayerDid) {
  StoreWithBox("Cereal General Shelf Box", "cereal", 6);
  SetKey("LevelStore", "float", 5);
  SetKey("LiscenseNo", "int", 3);
  std::string out;
  ASSERT_EQ(Play("wait 0.5\n" + DumpLine("start") + StorePlay::kToTheShelf + StorePlay::kFillRow2AtTwoFifty +
                     "expect-text storeEmpty/Text \"Turn the 'Closed' badge to open your store!\"\n"
                     "expect-layout\n"
                     "walk-to DoorSign\n"
                     "aim DoorSign\n"
                     "wait 0.2\n"
                     "press BtnInteract\n"
                     "wait 0.5\n" +
                     DumpLine("open"),
                 &out),
            0)
      << out;
  const auto start = Dump("start.json"), open = Dump("open.json");
  EXPECT_FALSE(Shown(start, "storeEmpty")) << "nothing to ask of a store that has bought and sold";
  EXPECT_EQ(TextOf(start, "TutText"), "Objective:\n<color=#00FFC5>Buy new Products for your shop.</color>");
  EXPECT_FALSE(Shown(open, "storeEmpty"));
  EXPECT_EQ(TextOf(open, "TutText"), "Objective:\n<color=#00FFC5>Serve customers to reach STORE LEVEL 6.</color>");
}

// On a desktop the first tutorial cards ask for the keys and the mouse, and
// those move them on.
TEST_F(HudPlayTest, ADesktopsTutorialAsksForKeysAndMouse) {
  std::string out;
  ASSERT_EQ(Play(kNameTheStore +
                     "expect-text PanelTutorial0/Text \"Walk with W A S D or the arrow keys.\"\n"
                     "expect-layout\n"
                     "key W\n"
                     "wait 0.2\n"
                     "expect-text PanelTutorial1/Text \"Move the mouse to look around.\"\n"
                     "expect-layout\n"
                     "axis RotationX 1 0.2\n"
                     "wait 0.2\n" +
                     DumpLine("looked"),
                 &out),
            0)
      << out;
  EXPECT_TRUE(Shown(Dump("looked.json"), "PanelTutorial2"));
}

// The level ring shows the sale progress toward the next level over a plain track.
TEST_F(HudPlayTest, TheLevelRingFillsWithTheSaleProgress) {
  std::string out;
  ASSERT_EQ(Play(kNameTheStore, &out), 0) << out;
  for (double progress : {0.0, 0.4, 0.85}) {
    SCOPED_TRACE(progress);
    SetKey("LevelPicker", "float", progress);
    ASSERT_EQ(Play("wait 0.2\nexpect-layout\n" + DumpLine("ring"), &out), 0) << out;
    const auto dump = Dump("ring.json");
    const auto* fill = Object(dump, "HUD/StoreCard/LevelProgress");
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE((*fill)["activeInHierarchy"]);
    EXPECT_NEAR((*fill)["fields"].value("fillAmount", -1.0), progress, 1e-4);
    EXPECT_TRUE(Shown(dump, "LevelValueTrack"));
  }
}

}  // namespace
