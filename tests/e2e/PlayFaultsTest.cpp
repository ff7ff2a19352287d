// Faults found in play, each played through as a player would in the store.
#include <fcntl.h>
#include <signal.h>

#include <chrono>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/e2e/StorePlay.h"

namespace {

using StorePlay::kNameTheStore;
using StorePlay::kStarters;
// Carry the cereal box on the sales floor to the shelf by the counter and fill its second row.
const std::string kFillRowTwo = StorePlay::kToTheShelf + "aim Row2\nwait 0.3\npress FillShelfBtn\n";

// Unpack the furniture box on the sales floor and aim its ghost at the shelf's top row.
const std::string kUnpackAtRowThree =
    "wait 0.5\n"
    "walk-to BigBox\n"
    "aim BigBox\n"
    "wait 0.2\n"
    "press UnpackItem\n"
    "wait 0.2\n"
    "aim Row3\n"
    "wait 0.3\n";

// Most stores here are prepared in steps: a scripted run names the store, the save is edited as
// text, and a later run plays on it and writes JSON dumps to read. Each run is its own start of
// the game, so what a test carries from one to the next lies in the save and in the files under
// `dir`.
class PlayFaultsTest : public StorePlayTest {
 protected:
  // A named store whose sales floor holds one box of `units` cereal.
  void StoreWithCerealBox(int units) { StoreWithBox("Cereal General Shelf Box", "cereal", units); }
  // Cereal units on shelves and in boxes after a fresh start on the save.
  std::pair<int, int> CerealAfterRestart() {
    std::string out;
    // An EXPECT, since gtest's fatal ASSERT macros return without a value and cannot be used in a
    // function that returns the pair.
    EXPECT_EQ(Run(ScriptIn("look", "wait 0.5\ndump " + (dir / "after.json").string() + "\n"), &out), 0) << out;
    auto after = Dump("after.json");
    int shelved = 0, boxed = 0;
    for (auto& o : after["objects"]) {
      if (o["name"] != "Cereal") continue;
      const std::string path = o["path"];
      // A unit counts as shelved only if its path begins at this shelf's second row, while a box
      // may sit at any depth in the path, such as when it hangs under another object. A unit that
      // is in neither place is left out of both counts, so it shows up as a missing one in the
      // tests' sums.
      shelved += path.find("Shelf - Single/Row2/") == 0;
      boxed += path.find("Interactive Box/") != std::string::npos;
    }
    return {shelved, boxed};
  }
  // A named store with one furniture box of `item` on the sales floor.
  void StoreWithBigBox(const std::string& item, const std::string& icon) {
    std::string out;
    ASSERT_EQ(Run(ScriptIn("name", kNameTheStore), &out), 0) << out;
    // One record per line, fields split by slashes. The starter shelves are written again in the
    // same text, so that the key lists them along with the new box.
    SetText("GamePlayContainers", kStarters + "\nBigBox/" + item + "/" + icon + "/0/0/(25, 0.3, -6)/(0, 0, 0)/#51");
  }
  // Starts the game on `args` and kills it (SIGKILL) once `marker` exists.
  void KillWhenWritten(const std::string& args, const fs::path& marker) {
    const pid_t pid = Start(args);
    // Must hold before the kill below: a pid of -1 would send SIGKILL to every process this user
    // may signal.
    ASSERT_GE(pid, 0);
    bool seen = false;
    // Looks every 50 ms, at most 1200 times, so it gives up after about 60 seconds. The assignment
    // inside the condition keeps the last answer for the check further down.
    for (int i = 0; i < 1200 && !(seen = fs::exists(marker)); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(pid, SIGKILL);
    // The process is killed and reaped before any check on the outcome, so that a failing test
    // leaves no game running or zombie behind.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(seen) << "the run never reached the marker";
    // If the game ended by itself first, the signal has no effect and the status tells of a normal
    // exit. Without this check such a run would pass for a killed one.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";
  }
};

// The sign is found under three names as it turns: DoorSign at the start, dooropen after the first
// press and doorclose after the second. Looking at the floor in between makes the second press
// follow a new aim, and two single turns must bring the sign back to its first angle.
TEST_F(PlayFaultsTest, TheSignTurnsOncePerPressAfterLookingAwayAndBack) {
  std::string out;
  ASSERT_EQ(Run(ScriptIn("play", kNameTheStore +
                                     "walk-to DoorSign\n"
                                     "dump " +
                                     (dir / "start.json").string() +
                                     "\n"
                                     "aim DoorSign\n"
                                     "wait 0.2\n"
                                     "press BtnInteract\n"
                                     "wait 1\n"
                                     "aim StoreFloor\n"
                                     "wait 0.2\n"
                                     "aim dooropen\n"
                                     "wait 0.2\n"
                                     "press BtnInteract\n"
                                     "wait 1\n"
                                     "dump " +
                                     (dir / "end.json").string() + "\n"),
                &out),
            0)
      << out;
  // Kept in a local because the pointer taken next is used further down, after the second dump has
  // been read too.
  const auto first = Dump("start.json");
  const auto* start = Object(first, "World/Entrance/DoorSign");
  ASSERT_NE(start, nullptr);
  const auto end = Dump("end.json");
  const auto* closed = Object(end, "World/Entrance/doorclose");
  ASSERT_NE(closed, nullptr) << "opened once and closed once";
  EXPECT_NEAR(double((*closed)["euler"][1]), double((*start)["euler"][1]), 0.5);
}

// Six units just fill the row, so the box is empty while the price panel still waits for its first
// price. The empty box is thrown away before the price is typed, and the confirm must then work
// without it.
TEST_F(PlayFaultsTest, FirstPriceIsConfirmedAfterItsEmptyBoxWentInTheBin) {
  StoreWithCerealBox(6);
  std::string out;
  ASSERT_EQ(Run(ScriptIn("fill", kFillRowTwo +
                                     "wait 3\n"
                                     "walk-to doorStoreRoom\n"
                                     "aim doorStoreRoom\n"
                                     "wait 0.3\n"
                                     "press BtnInteract\n"
                                     "wait 1\n"
                                     "walk-to BinInside\n"
                                     "axis Vertical 1 0.5\n"
                                     "aim BinInside\n"
                                     "wait 0.3\n"
                                     "press DropBtn\n"
                                     "wait 2\n"
                                     "dump " +
                                     (dir / "binned.json").string() +
                                     "\n"
                                     "type PriceInput 3\n"
                                     "wait 0.1\n"
                                     "press BtnConfirmPrice\n"
                                     "wait 0.5\n"
                                     "dump " +
                                     (dir / "priced.json").string() + "\n"),
                &out),
            0)
      << out;
  const auto binned = Dump("binned.json");
  // Shows that the box was really gone before the price was typed; otherwise the rest would test
  // the ordinary case with the box still in hand.
  for (auto& o : binned["objects"]) ASSERT_NE(o["name"], "Interactive Box") << "the box is in the bin";
  EXPECT_FALSE((*Object(Dump("priced.json"), "HUD/PanelPrices"))["active"]) << "the price was taken";
  EXPECT_EQ(CerealAfterRestart(), std::make_pair(6, 0));
  // Written by the restart in CerealAfterRestart just above, so this read has to come after that
  // call. It shows that the price was saved with the units and not merely displayed.
  const auto after = Dump("after.json");
  const auto* tag = Object(after, "Shelf - Single/Row2/PriceBG/PriceTag");
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ((*tag)["fields"]["text"], "3");
}

// The game ends while the units move to the shelf and the price panel waits.
TEST_F(PlayFaultsTest, NoUnitIsLostWhenTheGameEndsDuringAFill) {
  for (const bool kill : {true, false}) {
    SCOPED_TRACE(kill ? "killed" : "quit");
    // Each pass needs an empty folder: a filling.json left from the killed pass would be taken for
    // this pass's marker.
    fs::remove_all(dir);
    fs::create_directories(dir);
    StoreWithCerealBox(12);
    const fs::path marker = dir / "filling.json";
    // The marker is written 0.1 seconds after the fill is pressed, while units are still on their
    // way. The killed run then waits on so that it is alive when the signal comes; the other one
    // quits at once.
    const std::string play = kFillRowTwo + "wait 0.1\ndump " + marker.string() + "\n";
    if (kill) {
      KillWhenWritten(ScriptIn("fill", play + "wait 600\n"), marker);
    } else {
      std::string out;
      ASSERT_EQ(Run(ScriptIn("fill", play + "quit\n"), &out), 0) << out;
    }
    const auto [shelved, boxed] = CerealAfterRestart();
    // The row takes six of the twelve, and the sum demands that the other six are in the box,
    // neither lost nor doubled.
    EXPECT_EQ(shelved, 6);
    EXPECT_EQ(shelved + boxed, 12);
  }
}

// Cereal units the save holds in boxes and in slot records a restart rebuilds.
int CerealSaved(const ScriptedPlayTest::Saved& s) {
  // Slots have a key each, while boxes share one key with a record per line, so the two are split
  // and counted in different ways.
  int n = 0;
  for (auto& [key, value] : s) {
    std::vector<std::string> f;
    std::istringstream in(value);
    if (key != "GamePlayContainers") {
      for (std::string x; std::getline(in, x, '/');) f.push_back(x);
      // "Row2Slot1/cereal/Cereal General Shelf Box/active/3/4.2" gives six fields with cereal in
      // f[1] and active in f[3], so it adds one. The size is tested first, which keeps the indexes
      // in range for values of other keys that have fewer fields.
      n += f.size() == 6 && f[1] == "cereal" && f[3] == "active";
      continue;
    }
    for (std::string line; std::getline(in, line);) {
      f.clear();
      std::istringstream fields(line);
      for (std::string x; std::getline(fields, x, '/');) f.push_back(x);
      // "Interactive Box/Cereal General Shelf Box/cereal/0/6/(24, 0.3, -2)/(0, 0, 0)/#50" adds its
      // f[4], 6. The size test comes first so that f[4] exists, and stoi throws if that field is
      // not a number.
      if (f.size() >= 7 && f[0] == "Interactive Box" && f[2] == "cereal") n += std::stoi(f[4]);
    }
  }
  return n;
}

// The box is put down while its units still glide to the row, and the row's
// price is changed: the row is saved with slots whose units have not landed.
// Killed at that very commit, the store keeps every unit.
TEST_F(PlayFaultsTest, ARowRepricedWhileAFillGlidesKeepsItsUnitsOnAKill) {
  // The slot record has to be added after this call, which sets up the store it belongs to, and
  // before the run that loads it.
  StoreWithCerealBox(12);
  // One unit stands on the row already, priced 3.
  SetText("Shelf - Single/Single-Shelf/single_shelf/1/0Row2Slot1Shelf - Single",
          "Row2Slot1/cereal/Cereal General Shelf Box/active/3/4.2");
  // Twelve in the box and one on the row. With the row at six, five of the box's units have moved
  // and seven remain in it.
  constexpr int kUnits = 13;
  // The row starts at price 3, so a cereal slot record holding 3.5 can only come from the
  // confirmed new price. The slashes on both sides make it match the whole field.
  auto repriced = [](const Saved& s) {
    for (auto& [key, value] : s)
      if (value.find("/cereal/Cereal General Shelf Box/active/3.5/") != std::string::npos) return true;
    return false;
  };
  // The first function checks the cereal count in the saves caught during the run, the second
  // picks the save at which the game is killed. The final wait keeps the game running until then.
  KillWhenSaved(ScriptIn("fill", kFillRowTwo +
                                     "aim StoreFloor\n"
                                     "wait 0.1\n"
                                     "press DropBtn\n"
                                     "wait 1.1\n"
                                     "aim \"Shelf - Single/Row2/PriceBG/PriceTag\"\n"
                                     "wait 0.2\n"
                                     "press ChangePriceBtn\n"
                                     "type PriceInput 3.5\n"
                                     "press BtnConfirmPrice\n"
                                     "wait 600\n"),
                [&](const Saved& s) { EXPECT_EQ(CerealSaved(s), kUnits); }, repriced);
  const auto [shelved, boxed] = CerealAfterRestart();
  EXPECT_EQ(shelved, 6);
  EXPECT_EQ(shelved + boxed, kUnits);
}

// The ghost is dumped just before PLACE and the piece half a second after, so that the two
// positions can be compared axis by axis.
TEST_F(PlayFaultsTest, NewFurnitureStandsWhereItsGhostStood) {
  std::string out;
  StoreWithBigBox("Double-Fridge", "fridge");
  // Aimed at the top row of a shelf, the ghost still stands on the floor.
  ASSERT_EQ(Run(ScriptIn("place", kUnpackAtRowThree + "dump " + (dir / "ghost.json").string() +
                                      "\n"
                                      "press PlaceBtn\n"
                                      "wait 0.5\n"
                                      "dump " +
                                      (dir / "placed.json").string() + "\n"),
                &out),
            0)
      << out;
  const auto aimed = Dump("ghost.json"), done = Dump("placed.json");
  const auto* ghost = Object(aimed, "Fridge - Double Ghost");
  const auto* placed = Object(done, "Fridge - Double");
  ASSERT_TRUE(ghost && placed);
  for (int axis : {0, 1, 2})
    EXPECT_NEAR(double((*placed)["position"][axis]), double((*ghost)["position"][axis]), 1e-3) << axis;
  // Equal positions would also pass if both had stood up on the shelf's row, so the height is
  // checked on its own.
  EXPECT_LT(double((*placed)["position"][1]), 0.3);
}

// Records of the store list whose object name is `name`.
int RecordsOf(const std::string& container, const std::string& name) {
  // With a start of 0, rfind can match only at the beginning of the line. The added slash ends the
  // name there, so "Fridge - Double" does not count a record whose name merely starts that way.
  int n = 0;
  std::istringstream in(container);
  for (std::string line; std::getline(in, line);) n += line.rfind(name + "/", 0) == 0;
  return n;
}

// The same furniture goes by three spellings: Item and Icon are written into the box's record,
// while Name is what the placed piece's record and scene object are looked up by.
struct Piece {
  const char* Name;  // the furniture model
  const char* Item;
  const char* Icon;
  bool Kill;  // SIGKILL at the first commit without the box; else quit the frame after PLACE
};

class PlacedPiece : public PlayFaultsTest, public ::testing::WithParamInterface<Piece> {};

// The game ends in the frames right after PLACE: the restarted store has the
// piece once and its box no more.
TEST_P(PlacedPiece, IsSavedInTheFrameItsBoxGoes) {
  const Piece& c = GetParam();
  StoreWithBigBox(c.Item, c.Icon);
  // The two endings test different things: a kill keeps only what was committed by then, while a
  // quit lets the game end in its own way.
  if (c.Kill) {
    // Every commit caught holds the piece in its box or placed, never neither.
    KillWhenSaved(
        ScriptIn("place", kUnpackAtRowThree + "press PlaceBtn\nwait 600\n"),
        [&](const Saved& s) {
          // Box plus piece must be one: 1 + 0 before the swap and 0 + 1 after it. A 0 means that
          // the furniture is lost, a 2 that a restart would give it twice. `at` throws if the key
          // is missing.
          const std::string& v = s.at("GamePlayContainers");
          EXPECT_EQ(RecordsOf(v, "BigBox") + RecordsOf(v, c.Name), 1) << v;
        },
        [](const Saved& s) { return RecordsOf(s.at("GamePlayContainers"), "BigBox") == 0; });
  } else {
    std::string out;
    // There is no wait between PLACE and quit, so whatever the game puts off until later frames
    // gets no time to run.
    ASSERT_EQ(Run(ScriptIn("place", kUnpackAtRowThree + "press PlaceBtn\nquit\n"), &out), 0) << out;
  }
  std::string out;
  ASSERT_EQ(Run(ScriptIn("look", "wait 0.5\ndump " + (dir / "after.json").string() + "\n"), &out), 0) << out;
  // Read after the restart, so it also catches a start that adds or drops a record. The dump below
  // checks the same in the scene, where a piece could be built twice from one record.
  const std::string container = Key("GamePlayContainers");
  EXPECT_EQ(RecordsOf(container, "BigBox"), 0) << container;
  EXPECT_EQ(RecordsOf(container, c.Name), 1) << container;
  const auto after = Dump("after.json");
  int pieces = 0, boxes = 0;
  for (auto& o : after["objects"]) {
    // Only active pieces count here, but a box counts even when inactive, so a hidden leftover box
    // fails the test too.
    pieces += o["name"] == c.Name && o["active"] == true;
    boxes += o["name"] == "BigBox";
  }
  EXPECT_EQ(pieces, 1);
  EXPECT_EQ(boxes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Furniture, PlacedPiece,
    ::testing::Values(Piece{"Fridge - Double", "Double-Fridge", "fridge", false},
                      Piece{"Fridge - Double", "Double-Fridge", "fridge", true},
                      Piece{"SideCashier", "Side-Cashier", "side_cashier", false},
                      Piece{"SideCashier", "Side-Cashier", "side_cashier", true}),
    [](const auto& info) {
      // gtest wants letters and digits in these names, so the underscore goes: "side_cashier"
      // killed becomes "sidecashierKilled". The ending keeps the two cases of one piece apart, as
      // names must be unique.
      std::string name = info.param.Icon;
      std::erase(name, '_');
      return name + (info.param.Kill ? "Killed" : "Quit");
    });

TEST_F(PlayFaultsTest, ExpansionsAreClosedAndWalkableOnceBoughtAndAfterARestart) {
  std::string out;
  ASSERT_EQ(Run(ScriptIn("name", kNameTheStore), &out), 0) << out;
  // Level and cash are written into the save between the runs, so the buying run starts with them
  // and no days have to be played first.
  SetKey("LevelStore", "float", 7);
  SetKey("CashValue", "float", 5000);
  // Walks onto each new floor, faces its back wall and pushes forward for 4 seconds. Where the
  // player ends up tells whether the floor carries and the wall holds. Both runs use this text, so
  // the second overwrites the first one's dumps.
  const std::string walkInAndTryTheWall =
      "walk-to ExpansionFloorOne\n"
      "aim wallExpansionOneBack\n"
      "axis Vertical 1 4\n"
      "dump " +
      (dir / "one.json").string() +
      "\n"
      "walk-to ExpansionFloorTwo\n"
      "aim wallExpansionTwoBack\n"
      "axis Vertical 1 4\n"
      "dump " +
      (dir / "two.json").string() + "\n";
  // Reads the file anew on each call, so the same name gives the later run's position once that
  // run is over.
  auto playerZ = [&](const std::string& dump) { return double((*Object(Dump(dump), "World/Player"))["position"][2]); };
  ASSERT_EQ(Run(ScriptIn("buy",
                         "wait 0.5\n"
                         "press Shop\n"
                         "wait 0.2\n"
                         "press BtnShop\n"
                         "wait 0.2\n"
                         "press BtnShop\n"
                         "wait 0.2\n"
                         "press TurnOff\n"
                         "wait 0.5\n" +
                             walkInAndTryTheWall),
                &out),
            0)
      << out;
  // BtnShop was pressed twice, once for each expansion, and both keys must say done before the
  // positions below mean anything.
  EXPECT_EQ(Key("_BoxOne"), "done");
  EXPECT_EQ(Key("_BoxTwo"), "done");
  EXPECT_LT(playerZ("one.json"), 4) << "the side hall has a back wall";
  EXPECT_LT(playerZ("two.json"), 10) << "the back hall has a back wall";

  // Nothing is bought in this run, so the hall and its wall have to come from the save alone.
  ASSERT_EQ(Run(ScriptIn("again", "wait 0.5\n" + walkInAndTryTheWall), &out), 0) << out;
  EXPECT_LT(playerZ("one.json"), 4);
}

// The two controls write the same key in different spellings: the HUD button "on" and "off", the
// settings toggle "1" and "0". Each must understand what the other left: after "off" the toggle
// gives 1, after that 1 the button gives "off", and after the button's "on" the toggle gives 0.
TEST_F(PlayFaultsTest, TheHudMusicButtonAndTheSettingsToggleWorkInAnyOrder) {
  std::string out;
  ASSERT_EQ(Run(ScriptIn("play", kNameTheStore + "press SoundBtn\n"
                                                 "expect-key PembMusic off\n"
                                                 "press SettingBtn\n"
                                                 "wait 0.2\n"
                                                 "press MusicToggle\n"
                                                 "expect-key PembMusic 1\n"
                                                 "press CloseSettings\n"
                                                 "wait 0.2\n"
                                                 "press SoundBtn\n"
                                                 "expect-key PembMusic off\n"
                                                 "press SoundBtn\n"
                                                 "expect-key PembMusic on\n"
                                                 "press SettingBtn\n"
                                                 "wait 0.2\n"
                                                 "press MusicToggle\n"
                                                 "expect-key PembMusic 0\n"),
                &out),
            0)
      << out;
}

// The new name has a space, so it is quoted to stay one argument. It is checked both on the sign
// text and in the saved key, since either could change without the other.
TEST_F(PlayFaultsTest, TheStoreCanBeRenamed) {
  std::string out;
  ASSERT_EQ(Run(ScriptIn("play", kNameTheStore +
                                     "press BtnRename\n"
                                     "wait 0.2\n"
                                     "type fieldValue \"Second Street\"\n"
                                     "wait 0.1\n"
                                     "press BtnVerifie\n"
                                     "wait 0.2\n"
                                     "expect-text NameStore \"Second Street\"\n"
                                     "expect-key storeName \"Second Street\"\n"
                                     "dump " +
                                     (dir / "renamed.json").string() + "\n"),
                &out),
            0)
      << out;
  // The panel used for the first naming serves the rename as well and has to close again after the
  // confirm.
  EXPECT_FALSE((*Object(Dump("renamed.json"), "HUD/PanelLoginName"))["active"]);
}

TEST_F(PlayFaultsTest, BackFromTheColourPanelLeavesOnlyTheUpgrades) {
  std::string out;
  ASSERT_EQ(Run(ScriptIn("play", kNameTheStore +
                                     "press Customization\n"
                                     "wait 0.2\n"
                                     "press BtnBack\n"
                                     "wait 0.2\n"
                                     "dump " +
                                     (dir / "back.json").string() + "\n"),
                &out),
            0)
      << out;
  const auto back = Dump("back.json");
  // A missing object counts as not shown, so the two EXPECT_FALSE checks below also pass if a path
  // no longer exists. Keep the paths in step with the HUD when it is renamed.
  auto shown = [&](const std::string& path) {
    const auto* o = Object(back, path);
    return o && bool((*o)["activeInHierarchy"]);
  };
  EXPECT_TRUE(shown("HUD/PanelComputer/PanelCustomize"));
  EXPECT_FALSE(shown("HUD/PanelComputer/PanelShop")) << "the catalogue stays under the upgrades";
  EXPECT_FALSE(shown("HUD/PanelColorize"));
}

// Walks about the counter go round its front, never through the place behind
// it, which steps the player in and holds them there; where the player steps
// out is clear of the line of customers.
TEST_F(PlayFaultsTest, WalksPastTheCounterDoNotStepThePlayerIn) {
  // The walk goes to the counter, off to the entrance and back, so the route is tried in both
  // directions.
  std::string out;
  ASSERT_EQ(Run(ScriptIn("play", kNameTheStore +
                                     "walk-to CheckOutPos\n"
                                     "walk-to doorEntranceRight\n"
                                     "walk-to CheckOutPos\n"
                                     "dump " +
                                     (dir / "walked.json").string() + "\n"),
                &out),
            0)
      << out;
  const auto walked = Dump("walked.json");
  const auto* leave = Object(walked, "HUD/PanelController/LeaveCash");
  // A button that is missing altogether must fail here, or it would look the same as one that is
  // hidden. LeaveCash is shown while the player stands behind the counter, which makes it the sign
  // of having been stepped in.
  ASSERT_NE(leave, nullptr);
  EXPECT_FALSE((*leave)["activeInHierarchy"]) << "not held behind the counter";
}

}  // namespace
