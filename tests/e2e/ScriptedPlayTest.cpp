// Whole runs of the game: first and later launches, and opening the store by script.
#include "tests/e2e/ScriptedPlay.h"

namespace {

TEST_F(ScriptedPlayTest, FirstLaunchThenLaterLaunchesOfTheStore) {
  ASSERT_EQ(Run("--scene MainShopScene --seconds 2 --dump " + (dir / "first.json").string()), 0);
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

  SetKey("LevelPicker", "float", 2.5);
  ASSERT_EQ(Run("--scene MainShopScene --seconds 2 --dump " + (dir / "later.json").string()), 0);
  auto later = Dump("later.json");
  EXPECT_FALSE((*Object(later, "HUD/PanelLoginName"))["active"]) << "a later launch does not ask for a name";
  EXPECT_EQ((*Object(later, "HUD/StoreCard/StoreLevel"))["fields"]["text"], "STORE LEVEL 2");
  EXPECT_EQ(Key("LevelPicker"), "0.0");
  int shelves = 0;
  for (auto& o : later["objects"]) shelves += o["name"] == "Shelf - Single" || o["name"] == "Fruit - Single";
  EXPECT_EQ(shelves, 2) << "restarting never duplicates furniture";
}

TEST_F(ScriptedPlayTest, ConsentNameAndTheSignOpenAndCloseTheStore) {
  std::string out;
  ASSERT_EQ(Script("wait 0.5\n"
                   "press Accept\n"
                   "wait 11\n"
                   "type fieldValue \"Corner Shop\"\n"
                   "wait 0.1\n"
                   "press BtnVerifie\n"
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
  EXPECT_NE(Object(Dump("open.json"), "World/Entrance/dooropen"), nullptr) << "the store is open";
  EXPECT_NE(Object(Dump("closed.json"), "World/Entrance/doorclose"), nullptr) << "and closed again";

  // A later launch goes straight through the splash.
  ASSERT_EQ(Script("wait 11\nexpect-text CashValue \"500.00$\"\n", &out), 0) << out;
}

TEST_F(ScriptedPlayTest, WalkToFailsForAnUnknownObject) {
  std::string out;
  EXPECT_EQ(Script("wait 0.2\nwalk-to Nowhere\n", &out), 1);
  EXPECT_NE(out.find("script line 2"), std::string::npos) << out;
}

}  // namespace
