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
  std::string out;
  ASSERT_EQ(Play(kNameTheStore +
                     "press BtnSkipTutorial\n"
                     "wait 0.2\n" +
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
                     "wait 0.1\n"
                     "press LeaveCash\n"
                     "wait 2.5\n" +
                     DumpLine("left"),
                 &out),
            0)
      << out;
  const auto before = Dump("before.json"), behind = Dump("behind.json"), left = Dump("left.json");
  const std::vector<std::string> away = {"ActiveEraser", "EmptyHand",      "GarbageCleaner", "BtnRename",
                                         "TutorialBtn",  "SoundBtn",       "SettingBtn",     "GarbageOpenBtn",
                                         "Customization", "Shop"};
  for (const std::string& name : away) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Shown(before, name));
    EXPECT_FALSE(Shown(behind, name)) << "hidden while serving";
    EXPECT_TRUE(Shown(left, name)) << "back after LEAVE";
  }
  for (const char* name : {"LeaveCash", "CashValue", "BillScreen"}) EXPECT_TRUE(Shown(behind, name)) << name;
  EXPECT_FALSE(Shown(left, "LeaveCash"));
}

}  // namespace
