// Whole runs of the game: first and later launches, and opening the store by script.
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "tests/e2e/ScriptedPlay.h"

namespace {

// A first launch: consent, then name the store.
const std::string kFirstLaunch =
    "wait 0.5\n"
    "press Accept\n"
    "wait 11\n"
    "type fieldValue \"Corner Shop\"\n"
    "wait 0.1\n"
    "press BtnVerifie\n";

// Plays two runs on one save. The first finds an empty directory and must fill the save with its
// starting values; the second must read those values back instead of seeding them again.
TEST_F(ScriptedPlayTest, FirstLaunchThenLaterLaunchesOfTheStore) {
  ASSERT_EQ(Run("--scene MainShopScene --seconds 2 --dump " + (dir / "first.json").string()), 0);
  // Key returns the stored text, so these are text comparisons: "500.0" has to match to the
  // character, and "500" or "500.00" would fail.
  EXPECT_EQ(Key("CashValue"), "500.0");
  EXPECT_EQ(Key("LevelStore"), "1.0");
  EXPECT_EQ(Key("PembLauncher"), "done");
  EXPECT_EQ(Key("PembMusic"), "on");
  EXPECT_EQ(Key("GamePlayContainers"),
            "Shelf - Single/Single-Shelf/single_shelf/1/0/(22.61, 0.15, -4.411)/(0, 180, 0)\n"
            "Fruit - Single/Fruit-Shelf/single_shelf/1/0/(23.91, 0.15, 0.53)/(0, 90, 0)");
  for (const char* k : {"resolution", "LookXValue", "LookYValue", "CashierLook"}) EXPECT_EQ(Key(k), "0.5") << k;
  auto first = Dump("first.json");
  EXPECT_EQ((*Object(first, "HUD/StoreCard/CashValue"))["fields"]["text"], "500.00$");
  EXPECT_EQ((*Object(first, "HUD/StoreCard/StoreLevel"))["fields"]["text"], "STORE LEVEL 1");
  EXPECT_TRUE((*Object(first, "HUD/PanelLoginName"))["active"]);

  // Run has waited for the first process to end, so this write does not compete with it. The store
  // stood at level 1; with 2.5 planted here the next launch must come up at level 2 and put the
  // picker back to 0.0.
  SetKey("LevelPicker", "float", 2.5);
  ASSERT_EQ(Run("--scene MainShopScene --seconds 2 --dump " + (dir / "later.json").string()), 0);
  auto later = Dump("later.json");
  EXPECT_FALSE((*Object(later, "HUD/PanelLoginName"))["active"]) << "a later launch does not ask for a name";
  EXPECT_EQ((*Object(later, "HUD/StoreCard/StoreLevel"))["fields"]["text"], "STORE LEVEL 2");
  EXPECT_EQ(Key("LevelPicker"), "0.0");
  int shelves = 0;
  // Each comparison adds 0 or 1, and objects are matched by name wherever they sit in the tree. A
  // second copy of either starter piece would bring the sum to 3.
  for (auto& o : later["objects"]) shelves += o["name"] == "Shelf - Single" || o["name"] == "Fruit - Single";
  EXPECT_EQ(shelves, 2) << "restarting never duplicates furniture";
}

// One button works the sign both ways. The first press opens the store and the second closes it
// without aiming again, as the player has not moved; a dump after each press records the state in
// between.
TEST_F(ScriptedPlayTest, ConsentNameAndTheSignOpenAndCloseTheStore) {
  std::string out;
  // The script is asserted, not merely expected, because the checks below parse two files that
  // exist only if it got as far as its dump lines. Its output is passed on as the failure message.
  ASSERT_EQ(Script(kFirstLaunch +
                   "walk-to \"Fruit - Single\"\n"
                   "walk-to DoorSign\n"
                   "aim DoorSign\n"
                   "wait 0.2\n"
                   "press BtnInteract\n"
                   "wait 1\n"
                   "dump " + (dir / "open.json").string() + "\n"
                   "press BtnInteract\n"
                   "wait 1\n"
                   "dump " + (dir / "closed.json").string() + "\n",
                   &out),
            0)
      << out;
  EXPECT_EQ(Key("storeName"), "Corner Shop");
  EXPECT_EQ(Key("Privacy"), "1");
  // The state of the store is read from which object is present: Object returns null when no entry
  // in the dump has that exact path.
  EXPECT_NE(Object(Dump("open.json"), "World/Entrance/dooropen"), nullptr) << "the store is open";
  EXPECT_NE(Object(Dump("closed.json"), "World/Entrance/doorclose"), nullptr) << "and closed again";

  // A later launch goes straight through the splash.
  ASSERT_EQ(Script("wait 11\nexpect-text CashValue \"500.00$\"\n", &out), 0) << out;
}

// Every script the README shows runs as written, in order, on one save.
TEST_F(ScriptedPlayTest, TheReadmeExamplesRunAsWritten) {
  std::ifstream readme(SHOPFRONT_README);
  std::vector<std::string> examples;
  // Both flags carry over from line to line. inSection holds from the "## Scripted play" heading
  // until the next "## " heading, and inBlock tells whether the previous line was code.
  bool inSection = false, inBlock = false;
  for (std::string line; std::getline(readme, line);) {
    // rfind with position 0 can match only at the start, so this is a prefix test. A "### "
    // heading does not begin with "## " and leaves the section as it is.
    if (line.rfind("## ", 0) == 0) inSection = line == "## Scripted play";
    const bool code = inSection && line.rfind("    ", 0) == 0;
    // A code line after a line that is not code begins a new example. Two indented lines, an empty
    // one and a third indented line therefore make two examples, of two lines and one line.
    if (code && !inBlock) examples.emplace_back();
    if (code) examples.back() += line.substr(4) + "\n";
    inBlock = code;
  }
  // If the heading or the indentation in the README changed, no example would be found and the
  // loop below would pass without running anything.
  ASSERT_GE(examples.size(), 2u);
  for (const auto& example : examples) {
    SCOPED_TRACE(example);
    // The dump of the previous example has to go first, or the check for the file below would pass
    // on the old one. The save itself stays, since later examples build on what earlier ones did.
    fs::remove(dir / "store.json");
    std::string out;
    ASSERT_EQ(Script(example, &out), 0) << out;
    EXPECT_TRUE(fs::exists(dir / "store.json"));
  }
  // By now store.json comes from the last example, so it is that one which must leave the store
  // open.
  EXPECT_NE(Object(Dump("store.json"), "World/Entrance/dooropen"), nullptr);
}

// A save the game can read but not write: the player is told at once, on
// screen and on stderr, play goes on, and the run ends non-zero with the file as it was.
TEST_F(ScriptedPlayTest, ProgressThatCannotBeSavedIsToldAndEndsNonZero) {
  struct Case {
    const char* Name;
    std::function<bool()> Break;  // false: cannot be set up here
  };
  // Changes the save directly, between runs. sqlite3_exec takes several statements separated by
  // semicolons and stops at the first that fails, which gives false here and makes the case count
  // as not set up.
  auto sql = [&](const char* text) {
    sqlite3* db = nullptr;
    sqlite3_open((dir / "prefs.sqlite3").c_str(), &db);
    bool ok = sqlite3_exec(db, text, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
  };
  // CREATE TABLE AS copies columns and rows but no primary key, so each value still reads back
  // while the table has lost its unique keys. The immutable flag stops even root from writing,
  // which plain file permissions would not; setting it needs privileges and a file system that
  // supports it, so this case may be skipped.
  const Case cases[] = {
      {"table without its key",
       [&] { return sql("CREATE TABLE old AS SELECT * FROM prefs; DROP TABLE prefs; ALTER TABLE old RENAME TO prefs"); }},
      {"read-only file",
       [&] { return std::system(("chattr +i " + (dir / "prefs.sqlite3").string() + " 2>/dev/null").c_str()) == 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The previous case left a damaged save behind, and SetUp runs once for the whole test, so
    // every case makes its own empty directory.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Half a second is enough to create the save, and Accept is not pressed. The consent is thus
    // still missing when the save is broken, and the check of Privacy at the end depends on that.
    ASSERT_EQ(Run("--scene MainShopScene --seconds 0.5"), 0);  // a store, not yet consented to
    if (!c.Break()) {
      std::cout << "skipped: " << c.Name << " cannot be made here\n";
      continue;
    }
    // The two values are joined into one string and taken after the break but before the play, so
    // comparing the same string afterwards shows whether the run changed either.
    const std::string before = Key("CashValue") + "|" + Key("GamePlayContainers");
    std::string out;
    const int code = Script("wait 0.5\npress Accept\nwait 11\ndump seen.json\n", &out);
    // The flag must come off before any assertion can leave the test, since remove_all cannot
    // delete an immutable file, neither for the next case nor in TearDown. For the other case the
    // command changes nothing, so its result is not looked at.
    std::system(("chattr -i " + (dir / "prefs.sqlite3").string() + " 2>/dev/null").c_str());
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("progress is not being saved"), std::string::npos) << out;
    EXPECT_NE(out.find("this session's progress was not saved"), std::string::npos) << out;
    const auto seen = Dump("seen.json");
    const auto* banner = Object(seen, "SaveWarning/Panel/Message");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE((*banner)["activeInHierarchy"]);
    EXPECT_EQ(Key("CashValue") + "|" + Key("GamePlayContainers"), before);
    // Key gives an empty string when the key has no row, so this holds if the consent was never
    // written.
    EXPECT_EQ(Key("Privacy"), "") << "the consent could not be saved";
  }
}

// Names repeat in the store (every catalogue row has a "+"): a script reaches
// one by its path, by an index or by the text it shows.
TEST_F(ScriptedPlayTest, ScriptsReachOneOfManyByPathIndexAndText) {
  std::string out;
  // "RowTemplate[Pasta]" picks the row by the text it shows and "RowTemplate[2]" by index, and the
  // last line proves that both reach the same row. Two presses of its "+" give quantity 2; the
  // button still reads ADD because nothing was put in the cart.
  ASSERT_EQ(Script(kFirstLaunch +
                   "walk-to World/Entrance/doorStoreRoom\n"
                   "aim World/Entrance/doorStoreRoom\n"
                   "wait 0.2\n"
                   "press BtnInteract\n"
                   "wait 1\n"
                   "walk-to InteractComputer\n"
                   "aim InteractComputer\n"
                   "wait 0.2\n"
                   "press BtnInteract\n"
                   "wait 0.5\n"
                   "press \"RowTemplate[Pasta]/+\"\n"
                   "press \"RowTemplate[Pasta]/+\"\n"
                   "expect-text \"RowTemplate[Pasta]/Quantity\" 2\n"
                   "expect-text \"RowTemplate[Pasta]/AddToCart\" ADD\n"
                   "expect-text \"RowTemplate[2]/ItemName\" Pasta\n",
                   &out),
            0)
      << out;
}

// The floor runs through a shut entrance leaf, so customers are never shut in,
// but the glass stops the player: a walk goes out and back in by the open leaf.
TEST_F(ScriptedPlayTest, WalksOutAndBackInGoByTheOpenEntranceLeaf) {
  struct Case {
    const char* Open;     // the one leaf opened
    const char* Outside;  // a spot on the pavement beyond the shut one
  };
  // Each pair crosses over: the open leaf is on one side and the goal lies beyond the other, so
  // the direct way leads through the shut glass and the walk must go round.
  for (const Case& c : {Case{"doorEntranceRight", "SmallBoxPoint0"}, Case{"door+EntranceLeft", "BigBoxPoint4"}}) {
    SCOPED_TRACE(c.Open);
    // kFirstLaunch accepts the consent and types a name, which a later launch does not ask for, so
    // each case has to start without a save.
    fs::remove_all(dir / "prefs.sqlite3");
    std::string out;
    // Covers the way out, back in to TargetWayPoint2 and out again. A failure is recorded without
    // ending the test, so the second leaf is tried as well.
    EXPECT_EQ(Script(kFirstLaunch + "walk-to " + c.Open + "\naim " + c.Open + "\nwait 0.2\npress BtnInteract\nwait 1\n" +
                         "walk-to " + c.Outside + "\nwalk-to TargetWayPoint2\nwalk-to " + c.Outside + "\n",
                     &out),
              0)
        << out;
  }
  // With both leaves shut there is no way out, and the walk says so at once.
  std::string out;
  // This run uses the save the last case left, so consent and name are settled and waiting out the
  // splash is enough. The leaf opened in that run is shut again here.
  EXPECT_EQ(Script("wait 11\nwalk-to SmallBoxPoint0\n", &out), 1);
  EXPECT_NE(out.find("the way to \"SmallBoxPoint0\" is shut by"), std::string::npos) << out;
}

TEST_F(ScriptedPlayTest, WalkToFailsForAnUnknownObject) {
  std::string out;
  EXPECT_EQ(Script("wait 0.2\nwalk-to Nowhere\n", &out), 1);
  EXPECT_NE(out.find("script line 2"), std::string::npos) << out;
}

}  // namespace

namespace {

// A new player's first screens as a player would open them, at the window and
// phone sizes players use: nothing off-screen, cut, overlapping or covered.
TEST_F(ScriptedPlayTest, EveryScreenOfAFirstVisitIsSoundAtEachSize) {
  // The shapes go from 4:3 through 16:9 to a wide phone screen. 2340x1080 must stay last, because
  // every size writes the same screens.json and the numbers after the loop belong to that size.
  for (const char* size : {"1024x768", "1280x720", "1920x1080", "2340x1080"}) {
    fs::remove_all(dir / "prefs.sqlite3");
    // The file is written by hand since Script has no way to pass --size. Layout is checked again
    // after each screen is opened, so a failure names the step at which it broke.
    std::ofstream(dir / "screens.txt") << "wait 0.5\nexpect-layout\npress Accept\nwait 11\nexpect-layout\n"
                                          "type fieldValue \"Corner Shop of Wonders\"\nwait 0.1\npress BtnVerifie\n"
                                          "wait 0.5\nexpect-layout\n"
                                          "press SettingBtn\nexpect-layout\npress CloseSettings\n"
                                          "press GarbageOpenBtn\nexpect-layout\npress CloseGarbage\n"
                                          "walk-to doorStoreRoom\naim doorStoreRoom\nwait 0.2\nexpect-layout\n"
                                          "press BtnInteract\nwait 1.5\n"
                                          "walk-to InteractComputer\naim InteractComputer\nwait 0.2\n"
                                          "press BtnInteract\nwait 0.5\nexpect-layout\n"
                                          "press +\npress AddToCart\nexpect-layout\n"
                                          "press StockBtn\nexpect-layout\npress StockToShop\n"
                                          "press LicenseBtn\nexpect-layout\npress BtnUpgrades\nexpect-layout\n"
                                          "press BtnPaint\nexpect-layout\npress BtnBack\n"
                                          "dump " + (dir / "screens.json").string() + "\n";
    std::string out;
    EXPECT_EQ(Run("--size " + std::string(size) + " --script " + (dir / "screens.txt").string(), &out), 0)
        << size << "\n" << out;
  }
  // The dump says where each shown element is on the last screen (2340 x 1080).
  const nlohmann::json last = Dump("screens.json");
  const nlohmann::json* settings = Object(last, "HUD/SettingBtn");
  ASSERT_NE(settings, nullptr);
  const auto& f = (*settings)["fields"];
  // The margin is 12 units at a scale of 1.5, or 18 pixels. The button's far edges must therefore
  // lie at 2340 - 18 = 2322 across and 1080 - 18 = 1062 in the other direction, give or take a
  // pixel.
  EXPECT_NEAR(f["screenX"].get<double>() + f["screenWidth"].get<double>(), 2340 - 12 * 1.5, 1);
  EXPECT_NEAR(f["screenY"].get<double>() + f["screenHeight"].get<double>(), 1080 - 12 * 1.5, 1);
  // Equal widths mean that no part of the button is cut off sideways.
  EXPECT_EQ(f["visibleWidth"], f["screenWidth"]);
}

TEST_F(ScriptedPlayTest, ReorderFillsTheBasketFromTheEmptyRowsAndIsPaidFor) {
  // This run creates the prefs table and the starter shelf. SetText can only insert into a table
  // that exists, and the rows planted below belong to that shelf.
  ASSERT_EQ(Run("--scene MainShopScene --seconds 2"), 0);
  // The shelf's first row holds one cereal; its third ran empty of pasta.
  const std::string shelf = "Shelf - Single/Single-Shelf/single_shelf/1/0";
  // The keys start with the shelf's own record up to its position, which ties them to the starter
  // piece. One filled slot is what the screen later counts as "1 of 6 left".
  SetText(shelf + "Row1Slot1Shelf - Single", "Row1Slot1/cereal/Cereal General Shelf Box/active/3/4.2");
  // No slot of the third row is written, just the product it last held. From that the stock screen
  // can still list the row as pasta with "0 of 6 left".
  SetText(shelf + "Row3Shelf - Single/LastStocked", "Pasta General Shelf Box");
  std::ofstream(dir / "reorder.txt")
      << "wait 1\nwalk-to doorStoreRoom\naim doorStoreRoom\nwait 0.2\npress BtnInteract\n"
         "wait 1.5\nwalk-to InteractComputer\naim InteractComputer\nwait 0.2\n"
         "press BtnInteract\nwait 0.5\npress StockBtn\nwait 0.2\n"
         "expect-text \"StockRow[1]/Product\" Pasta\n"
         "expect-text \"StockRow[1]/Units\" \"0 of 6 left\"\n"
         "expect-text \"StockRow[Cereal]/Units\" \"1 of 6 left\"\n"
         "expect-layout\npress ReorderBtn\nwait 0.2\n"
         "expect-text TotalItems 2\n"
         "expect-text InProcess \"Added 2 boxes for the low rows.\"\n"
         "press OrderBtn\nwait 0.5\n"
         "expect-key CashValue 456.8\n";
  std::string out;
  // Two low rows give two boxes, and paying for them takes 500 - 456.80 = 43.20. With fill=never
  // no advertisement comes up during the script.
  EXPECT_EQ(Run("--scene MainShopScene --ads fill=never --script " + (dir / "reorder.txt").string(), &out), 0) << out;
}

// ---- advertisements, on a named store opened straight from its scene

// Opens the store room, orders one box of the first product on the computer
// (473.60 left of 500) and walks away from the screen.
const char* const kOrderOneBox =
    "wait 1\n"
    "walk-to doorStoreRoom\n"
    "aim doorStoreRoom\n"
    "wait 0.2\n"
    "press BtnInteract\n"
    "wait 1.5\n"
    "walk-to InteractComputer\n"
    "aim InteractComputer\n"
    "wait 0.2\n"
    "press BtnInteract\n"
    "wait 0.5\n"
    "press +\n"
    "wait 0.1\n"
    "press AddToCart\n"
    "wait 0.2\n"
    "press OrderBtn\n"
    "wait 0.5\n"
    "press TurnOff\n"
    "wait 0.5\n"
    "expect-key CashValue 473.6\n";

// Names the store in a run of its own before each test, so that Store can open the shop scene
// directly without the consent or the name panel in the way.
class AdScriptTest : public ScriptedPlayTest {
 protected:
  void SetUp() override {
    // The base SetUp has to come first, as it creates the directory the script is written to. If
    // the naming run fails, the fatal assertion keeps GoogleTest from running the test body.
    ScriptedPlayTest::SetUp();
    std::string out;
    ASSERT_EQ(Script("wait 0.5\npress Accept\nwait 11\ntype fieldValue \"Ad Shop\"\nwait 0.1\npress BtnVerifie\n"
                     "wait 0.5\n",
                     &out),
              0)
        << out;
  }
  // The ads text goes into a shell command without quotes, so it must be one word: settings are
  // joined by commas, as in "fill=always,latency=0.5". Returns the exit status of the run.
  int Store(const std::string& ads, const std::string& text, std::string* out) {
    std::ofstream(dir / "ads.txt") << text;
    return Run("--scene MainShopScene --ads " + ads + " --script " + (dir / "ads.txt").string(), out);
  }
};

TEST_F(ScriptedPlayTest, ABadAdNetworkSettingIsRefused) {
  std::string out;
  EXPECT_EQ(Run("--seconds 1 --ads fill=sometimes", &out), 2);
  EXPECT_NE(out.find("bad value \"sometimes\" for ad network setting \"fill\""), std::string::npos) << out;
}

TEST_F(AdScriptTest, WithAdsAlwaysTheSpeedUpDeliversAtOnceAndLaterAdsPayOnlyTheirOwn) {
  std::string out;
  // The speed-up brings the delivery and leaves the cash at 473.60. The computer's reward then
  // adds 60, making 533.60, and the advertisement closed after two seconds adds nothing.
  ASSERT_EQ(Store("fill=always,latency=0.5",
                  std::string(kOrderOneBox) +
                      "press SpeedUp\n"
                      "ad-watch\n"
                      "wait 1.1\n"
                      "expect-text NotifyUser \"Pick up the ordered items and put them in your store.\"\n"
                      "expect-key CashValue 473.6\n"
                      // The computer's cash reward: watched to the end, then one closed early.
                      "walk-to InteractComputer\n"
                      "aim InteractComputer\n"
                      "wait 0.2\n"
                      "press BtnInteract\n"
                      "wait 0.5\n"
                      "press BtnReward\n"
                      "ad-watch\n"
                      "wait 0.5\n"
                      "expect-key CashValue 533.6\n"
                      "press BtnReward\n"
                      "wait 2\n"
                      "ad-close\n"
                      "wait 1\n"
                      "expect-key CashValue 533.6\n",
                  &out),
            0)
      << out;
}

TEST_F(AdScriptTest, ComingBackFromTheBackgroundShowsTheAppOpenAd) {
  std::string out;
  // ad-close fails when no advertisement comes up.
  EXPECT_EQ(Store("fill=always", "wait 2\nbackground 60\nad-close\nwait 0.5\n", &out), 0) << out;
  // The same steps without any advertisement to show must fail at ad-close. This proves that the
  // run above passed because one really came up.
  EXPECT_EQ(Store("fill=never", "wait 2\nbackground 60\nad-close\n", &out), 1) << out;
}

TEST_F(AdScriptTest, WithAdsNeverTheDeliveryKeepsItsCountdownAndTheNoticeShows) {
  std::string out;
  // The box is paid for and on its way when SpeedUp is pressed, and no advertisement can answer.
  // The wait leaves time for the request to be given up and the notice to appear.
  ASSERT_EQ(Store("fill=never",
                  std::string(kOrderOneBox) +
                      "press SpeedUp\n"
                      "wait 7.5\n"
                      "expect-text AdnotAvailable \"No advertisement available right now. Try again later.\"\n"
                      "dump " + (dir / "noads.json").string() + "\n",
                  &out),
            0)
      << out;
  auto dump = Dump("noads.json");
  ASSERT_NE(Object(dump, "HUD/AdnotAvailable"), nullptr);
  EXPECT_TRUE((*Object(dump, "HUD/AdnotAvailable"))["active"]);
  EXPECT_TRUE((*Object(dump, "HUD/PanelDeliveryTime"))["active"]) << "the delivery still counts down";
  EXPECT_TRUE((*Object(dump, "HUD/SpeedUp"))["active"]);
  // A null result means the dump has no such object at all, which is stronger than finding it
  // switched off.
  EXPECT_EQ(Object(dump, "AdCanvas/AdFullScreen"), nullptr) << "no advertisement was ever shown";
}

}  // namespace
