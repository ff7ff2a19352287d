// A new store level: its toast and sound name what it opens, read from the
// offers themselves; the store card's ring sweeps full; a level that opens
// nothing passes quietly.
#include <string>

#include "core/StoreProgress.h"
#include "platform/ui/Image.h"
#include "tests/goals/GoalsWorld.h"

namespace {

class LevelUpTest : public GoalsWorld {
 protected:
  PembController& Controller() { return *Engine::FindObjectOfType<PembController>(); }
  float Ring() { return Find("LevelProgress")->GetComponent<Engine::Image>()->FillAmount; }
  // The player walks to the shop computer and opens it: the level check runs.
  static constexpr const char* kOpenComputer =
      "walk-to doorStoreRoom\naim doorStoreRoom\nwait 0.1\npress BtnInteract\nwait 2\n"
      "walk-to InteractComputer\naim InteractComputer\nwait 0.1\npress BtnInteract\n";
};

TEST_F(LevelUpTest, TheToastNamesWhatEachLevelOpensFromTheStoresOwnOffers) {
  LaunchStore(1, 500);
  const auto& unlocks = Controller().Unlocks;
  struct Case {
    int Level;
    const char* Text;
  };
  const Case cases[] = {
      {2, "STORE LEVEL 2: Licence 1 and floor cleaning available"},
      {3, "STORE LEVEL 3: Licence 2 and empty box removal available"},
      {4, "STORE LEVEL 4: Side hall and licence 3 available"},
      {5, ""},
      {7, "STORE LEVEL 7: Back hall available"},
      {8, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PembController::LevelUpText(c.Level, unlocks), c.Text) << c.Level;
  // Three or more read as a list.
  const std::vector<PembController::LevelUnlock> three = {{6, "a"}, {5, "b"}, {6, "c"}, {6, "d"}};
  EXPECT_EQ(PembController::LevelUpText(6, three), "STORE LEVEL 6: A, c and d available");
}

TEST_F(LevelUpTest, OpeningTheComputerOnAFullRingAnnouncesTheNewLevelInScriptedPlay) {
  // Sales meanwhile fill the ring: the next level check turns it into a level.
  LaunchStore(3, 500, 0.5f);
  Kestrovanil::StoreProgress::AddProgress(0.7f);
  Step();
  // One script a run: the game quits when a script ends.
  EXPECT_EQ(RunScript(std::string("expect-heard level_up 0\n") + kOpenComputer + "wait 0.4\n"
                      "expect-text StoreLevel \"STORE LEVEL 4\"\n"
                      "expect-heard level_up 1\n"),
            "");
  EXPECT_NE(Toasts().find("STORE LEVEL 4: Side hall and licence 3 available"), std::string::npos) << Toasts();
  // The ring sweeps full from empty, holds, then shows the new level's progress.
  const float sweeping = Ring();
  EXPECT_GT(sweeping, 0.f);
  EXPECT_LT(sweeping, 1.f);
  StepSeconds(0.5);
  EXPECT_EQ(Ring(), 1.f);
  StepSeconds(1);
  EXPECT_EQ(Ring(), 0.f) << "progress starts afresh";
}

TEST_F(LevelUpTest, ALevelThatOpensNothingGivesNoToastNorSound) {
  LaunchStore(4, 500);
  Kestrovanil::StoreProgress::AddProgress(1);
  Step();
  EXPECT_EQ(RunScript(std::string(kOpenComputer) + "wait 0.4\nexpect-text StoreLevel \"STORE LEVEL 5\"\n"
                      "expect-heard level_up 0\n"),
            "");
  EXPECT_EQ(Toasts().find("STORE LEVEL"), std::string::npos) << Toasts();
}

}  // namespace
