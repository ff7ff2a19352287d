// The garbage panel, its touch control and floor cleaning, in the running store.
#include <algorithm>
#include <string>
#include <vector>

#include "core/StoreRecords.h"
#include "core/Wallet.h"
#include "player/PembCharacter.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/GarbageContent.h"
#include "stocking/PembBox.h"
#include "tests/store/StoreWorld.h"
#include "upkeep/GarbageCleaner.h"
#include "upkeep/GarbageManager.h"

namespace {

// Runs the store from a seeded save, starts the garbage sweep from either of its two controls, the
// panel's button or the touch cleaner, and checks the boxes, the cash and the messages. Open seeds
// the save, launches the store and looks up the manager, the cleaner and the boxes, so it has to
// come before Press and the message helpers. Both controls answer in the manager's message boxes,
// but each keeps its own Finding flag. Tests step the clock with StepSeconds to look at the store
// before and after the wait.
enum class Control { Panel, Touch };

class GarbageTest : public StoreWorld {
 protected:
  // The store with one product box per entry (its unit count), side by side.
  void Open(float level, float cash, const std::vector<int>& boxUnits) {
    // These values go in before Launch, so the store starts from them as from a saved game.
    Put("PembLauncher", std::string("done"));
    Put("LevelStore", level);
    Put("CashValue", cash);
    std::string records;
    // Entry i stands at x = 20 + 2i, so {0, 4, 0} gives boxes at 20, 22 and 24. The distinct x is
    // what lets the sort below put boxes[i] back in line with boxUnits[i].
    for (size_t i = 0; i < boxUnits.size(); ++i)
      records += "Interactive Box/Cereal General Shelf Box/cereal/0/" + std::to_string(boxUnits[i]) + "/(" +
                 std::to_string(20 + 2 * int(i)) + ".00, 0.20, -6.00)/(0.00, 0.00, 0.00)\n";
    Put("GamePlayContainers", records);
    Launch(0.3);
    manager = Engine::FindObjectOfType<GarbageManager>(true);
    if (!manager) manager = Scenes::AddGarbageServices(Find("HUD"));
    cleaner = Engine::FindObjectOfType<GarbageCleaner>();
    // A fatal assertion returns from this helper alone; the calling test carries on unless it
    // checks for the failure itself.
    ASSERT_NE(cleaner, nullptr);
    for (PembBox* b : Engine::FindObjectsOfType<PembBox>()) boxes.emplace_back(b);
    // Restored boxes come back in record order.
    std::sort(boxes.begin(), boxes.end(),
              [](auto& a, auto& b) { return a->Owner()->Position().x < b->Owner()->Position().x; });
    ASSERT_EQ(boxes.size(), boxUnits.size());
  }
  // Ends the running game (its last writes land in the save) and starts from an empty save.
  void Fresh() {
    // The game has to end before the save is cleared, or its last writes would carry one case's
    // cash and level into the next.
    rt_.reset();
    save->clear();
    // Open appends to this list, so leftovers would break its size check.
    boxes.clear();
  }
  void OpenPanel() {
    ASSERT_TRUE(Find("GarbageOpenBtn")->GetComponent<Engine::Button>()->Click());
    Step();
  }
  void ClosePanel() {
    ASSERT_TRUE(Find("CloseGarbage")->GetComponent<Engine::Button>()->Click());
    Step();
  }
  // Starts a sweep the way a player would from either control. The touch control needs no panel
  // and is called directly.
  void Press(Control c) {
    if (c == Control::Touch) return cleaner->OnPointerDown({});
    // Opening hides the message box, so a panel that is already up is left alone and a second
    // press can be judged by its own message.
    if (!manager->Owner()->ActiveSelf()) OpenPanel();
    ASSERT_TRUE(manager->btn[0]->Click());
  }
  bool Searching(Control c) { return c == Control::Panel ? manager->Finding : cleaner->Finding; }
  // Reads the text whether or not the box is showing; MessageShown answers that separately.
  std::string Message() { return manager->msg[0]->GetChild(0)->GetComponent<Engine::Text>()->GetText(); }
  bool MessageShown() { return manager->msg[0]->ActiveSelf(); }
  bool NoticeShown() { return manager->msg[1]->ActiveSelf(); }
  float Cash() { return Engine::Prefs::GetFloat("CashValue"); }
  // Counts the on-screen lines that report a removal, one for each box removed, so two boxes give
  // 2.
  int Removals() {
    int n = 0;
    for (auto* t : Engine::FindObjectsOfType<Engine::Text>()) n += t->GetText() == "Cereal General Shelf Box HAS REMOVED";
    return n;
  }

  // Both pointers belong to the running game. Fresh ends it without resetting them, so use them
  // again only after the next Open.
  GarbageManager* manager = nullptr;
  GarbageCleaner* cleaner = nullptr;
  // Held as Ref so that a removed box tests false and a kept one true; the tests read survival
  // from this.
  std::vector<Engine::Ref<PembBox>> boxes;
};

class EitherControl : public GarbageTest, public ::testing::WithParamInterface<Control> {};

TEST_P(EitherControl, RemovesOnlyEmptyBoxesAfterTheWaitAndChargesOnce) {
  Open(3, 500, {0, 4, 0});
  Press(GetParam());
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(Message(), "Please wait! finding Garbage...");
  EXPECT_TRUE(Searching(GetParam()));
  StepSeconds(2);
  Press(GetParam());
  EXPECT_EQ(Message(), "Please wait! Collecting Garbage...") << "a second press while the search runs";
  Engine::Prefs::SetFloat("CashValue", 700);  // a sale during the wait is kept
  EXPECT_TRUE(boxes[0] && boxes[2]) << "nothing goes before the wait is over";
  // Brings the time since the first press to 4.1 seconds, by when the sweep has run.
  StepSeconds(2.1);
  EXPECT_FALSE(boxes[0]);
  ASSERT_TRUE(boxes[1]) << "a box with units left stays";
  EXPECT_FALSE(boxes[2]);
  // 700 less one fee of 50 is 650. A fee per box would leave 600, and a balance remembered from
  // the press would leave 450.
  EXPECT_FLOAT_EQ(Cash(), 650);
  EXPECT_EQ(Message(), "Your garbage has been removed.");
  EXPECT_FALSE(Searching(GetParam()));
  StepSeconds(0.4);
  EXPECT_EQ(Removals(), 2);
  // Removed boxes must leave the saved records too, or the next start would restore them.
  const auto records = Kestrovanil::StoreRecords::ReadRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Record.CountItems, 4);
}

struct Refusal {
  float Level, Cash;
  const char* Message;
};

TEST_P(EitherControl, RefusalsChangeNothing) {
  // Level 2.9 is refused, so levels are not rounded up, and 49.9 is just under the fee of 50. The
  // last case fails on both level and cash and names the level, so the level is checked first.
  const Refusal cases[] = {{2, 500, "Required store level 3"},
                           {2.9f, 500, "Required store level 3"},
                           {3, 49.9f, "Not Enough cash"},
                           {1, 0, "Required store level 3"}};
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.Message + std::string(" at level ") + std::to_string(c.Level));
    Fresh();
    Open(c.Level, c.Cash, {0});
    Press(GetParam());
    EXPECT_EQ(Message(), c.Message);
    EXPECT_FALSE(Searching(GetParam()));
    // Longer than a full sweep, so a search started in spite of the refusal would show in the box
    // or the cash.
    StepSeconds(4.5);
    EXPECT_TRUE(boxes[0]);
    EXPECT_FLOAT_EQ(Cash(), c.Cash);
  }
}

TEST_P(EitherControl, AFeeEqualToTheBalanceIsAccepted) {
  Open(3, Scenes::GarbageFee, {0});
  Press(GetParam());
  StepSeconds(4.1);
  EXPECT_FALSE(boxes[0]);
  EXPECT_FLOAT_EQ(Cash(), 0);
}

TEST_P(EitherControl, AnEmptyStoreHasNoGarbageAndIsNotCharged) {
  Open(5, 500, {});
  Press(GetParam());
  StepSeconds(4.1);
  EXPECT_EQ(Message(), "No Garbage found");
  EXPECT_FLOAT_EQ(Cash(), 500);
  EXPECT_FALSE(Searching(GetParam()));
}

// Runs each EitherControl test once per control and puts Panel or Touch in its name in place of an
// index.
INSTANTIATE_TEST_SUITE_P(Garbage, EitherControl, ::testing::Values(Control::Panel, Control::Touch),
                         [](const auto& info) { return info.param == Control::Panel ? "Panel" : "Touch"; });

// Both controls sweep by one rule: nothing removed, nothing charged. The panel
// used to take its fee and report a removal all the same.
TEST_P(EitherControl, WithNoEmptyBoxNothingIsChargedAndNothingFound) {
  Open(3, 500, {2});
  Press(GetParam());
  StepSeconds(4.1);
  EXPECT_TRUE(boxes[0]);
  EXPECT_FLOAT_EQ(Cash(), 500);
  EXPECT_EQ(Message(), "No Garbage found");
  EXPECT_FALSE(Searching(GetParam()));
}

// A purchase during the wait can leave less than the fee; the panel used to
// take it anyway and push the cash below zero.
TEST_P(EitherControl, CashSpentDuringTheWaitIsNeverPushedBelowZero) {
  Open(3, 60, {0});
  Press(GetParam());
  // The amount is in cents: 60 less 26.40 leaves 33.60, under the fee of 50. The press was
  // accepted at 60, so the cash has to be checked again when the wait ends.
  ASSERT_TRUE(Kestrovanil::Wallet::TrySpend(2640, "an order"));
  StepSeconds(4.1);
  EXPECT_TRUE(boxes[0]) << "an unpaid sweep removes nothing";
  EXPECT_FLOAT_EQ(Cash(), 33.6f);
  EXPECT_EQ(Message(), "Not Enough cash");
  EXPECT_FALSE(Searching(GetParam()));
}

TEST_F(GarbageTest, EachControlKeepsItsOwnSearch) {
  Open(3, 500, {0, 0});
  Press(Control::Panel);
  Press(Control::Touch);
  // With a shared flag this press would get the Collecting message, as a repeated press on one
  // control does.
  EXPECT_EQ(Message(), "Please wait! finding Garbage...") << "the touch control is not busy";
  StepSeconds(4.1);
  EXPECT_FALSE(boxes[0]);
  EXPECT_FALSE(boxes[1]);
  // The panel's sweep ran first and charged; the touch control found its boxes gone.
  EXPECT_FLOAT_EQ(Cash(), 450);
}

TEST_F(GarbageTest, ReopeningThePanelNeverStacksItsButtons) {
  Open(3, 500, {0});
  // With the opening below the panel opens four times. If each opening added its handlers again,
  // one click on the floor button would charge four fees, and one search press would find its own
  // search already running.
  for (int i = 0; i < 3; ++i) {
    OpenPanel();
    ClosePanel();
  }
  OpenPanel();
  EXPECT_FALSE(MessageShown()) << "opening hides the message box";
  ASSERT_TRUE(manager->btn[1]->Click());
  EXPECT_FLOAT_EQ(Cash(), 500 - Scenes::FloorFee);
  EXPECT_TRUE(NoticeShown());
  ASSERT_TRUE(manager->btn[0]->Click());
  EXPECT_EQ(Message(), "Please wait! finding Garbage...") << "one search per press";
  EXPECT_TRUE(NoticeShown());
  StepSeconds(4.1);
  EXPECT_FALSE(NoticeShown()) << "the sweep's answer replaces the floor notice";
  EXPECT_FLOAT_EQ(Cash(), 500 - Scenes::FloorFee - Scenes::GarbageFee);
}

// The second box is just as empty and does go, which shows that the sweep ran and passed over the
// held one.
TEST_F(GarbageTest, AnEmptyBoxInThePlayersHandsIsLeftAlone) {
  Open(3, 500, {0, 0});
  auto* player = Engine::FindObjectOfType<PembCharacter>();
  ASSERT_NE(player, nullptr);
  boxes[0]->IsOnUses(true, player->HolderBox.Get());
  Press(Control::Touch);
  StepSeconds(4.1);
  EXPECT_TRUE(boxes[0]);
  EXPECT_FALSE(boxes[1]);
  EXPECT_TRUE(Engine::FindObjectOfType<PembCharacter>()->IsHoldingBox());
}

TEST_F(GarbageTest, ClosingThePanelDoesNotCutTheSweepShort) {
  Open(3, 500, {0});
  Press(Control::Panel);
  ClosePanel();
  StepSeconds(4.1);
  EXPECT_FALSE(boxes[0]);
  // A flag left set would make the next press count as a repeat of a running search.
  EXPECT_FALSE(manager->Finding);
  EXPECT_FLOAT_EQ(Cash(), 450);
}

TEST_F(GarbageTest, FloorCleaningNeedsItsLevelAndFee) {
  struct Case {
    float Level, Cash;
    bool Cleans;
  };
  // The first case has exactly the level and the fee, so both limits are inclusive; the others
  // miss one of them by a little and meet the other.
  const Case cases[] = {{float(Scenes::FloorLevel), Scenes::FloorFee, true},
                        {float(Scenes::FloorLevel) - 1, 500, false},
                        {float(Scenes::FloorLevel), Scenes::FloorFee - 0.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Level) + " / " + std::to_string(c.Cash));
    Fresh();
    Open(c.Level, c.Cash, {});
    // Opening hides the message box, so the touch press that puts a message up has to come after
    // it.
    OpenPanel();
    Press(Control::Touch);  // leaves a message up for the cleaning to hide
    ASSERT_TRUE(manager->btn[1]->Click());
    EXPECT_FLOAT_EQ(Cash(), c.Cleans ? c.Cash - Scenes::FloorFee : c.Cash);
    EXPECT_EQ(NoticeShown(), c.Cleans);
    EXPECT_EQ(MessageShown(), !c.Cleans);
  }
}

TEST_F(GarbageTest, TappingTheMessageBoxPutsItAway) {
  // Level 1 is refused at once, which puts a message up without a wait.
  Open(1, 500, {});
  Press(Control::Touch);
  ASSERT_TRUE(MessageShown());
  ASSERT_TRUE(manager->msg[0]->GetComponent<Engine::Button>()->Click());
  EXPECT_FALSE(MessageShown());
}

}  // namespace
