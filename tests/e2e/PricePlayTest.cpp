// Row prices played through in the store: the bands' ends, rows filled one
// after the other, and the price panel among the other panels.
#include <string>
#include <vector>

#include "tests/e2e/StorePlay.h"

namespace {

using StorePlay::kToTheShelf;
const std::string kTagOfRow2 = "\"Shelf - Single/Row2/PriceTag\"";
const std::string kTagOfRow3 = "\"Shelf - Single/Row3/PriceTag\"";
const std::vector<std::string> kPanels = {"HUD/PanelPrices",   "HUD/PanelComputer",  "HUD/PanelSettings",
                                          "HUD/PanelGarbage",  "HUD/PanelLoginName", "HUD/PanelColorize"};

// Fills the row aimed at and lets its units land.
std::string Fill(const std::string& row) { return "aim " + row + "\nwait 0.3\npress FillShelfBtn\nwait 3\n"; }
// Types a price into the open price panel and confirms it.
std::string Price(const std::string& typed) {
  return "type PriceInput " + typed + "\nwait 0.1\npress BtnConfirmPrice\nwait 0.1\n";
}
std::string Refused(const std::string& typed, const std::string& hint) {
  return Price(typed) + "expect-text NotifyUser \"" + hint + "\"\n";
}
std::string Reads(const std::string& label, const std::string& text) {
  return "expect-text " + label + " \"" + text + "\"\n";
}
// Puts the emptied box down and opens the PRICE panel of the row whose tag is `tag`.
std::string ChangePrice(const std::string& tag) {
  return "aim StoreFloor\nwait 0.2\npress DropBtn\nwait 1.5\naim " + tag + "\nwait 0.3\npress ChangePriceBtn\nwait 0.1\n";
}

class PricePlayTest : public StorePlayTest {
 protected:
  std::string Dumped(const std::string& name) { return "dump " + (dir / (name + ".json")).string() + "\n"; }
  // The panels a dump shows.
  std::vector<std::string> Shown(const std::string& name) {
    const auto dump = Dump(name + ".json");
    std::vector<std::string> shown;
    for (const std::string& p : kPanels)
      if (const auto* o = Object(dump, p); o && bool((*o)["activeInHierarchy"])) shown.push_back(p);
    return shown;
  }
  // The price tags of rows 2 and 3 after a fresh start on the save.
  std::pair<std::string, std::string> TagsAfterRestart() {
    std::string out;
    EXPECT_EQ(Run(ScriptIn("look", "wait 0.5\n" + Dumped("after")), &out), 0) << out;
    const auto after = Dump("after.json");
    auto text = [&](const std::string& path) {
      const auto* o = Object(after, path);
      return o ? std::string((*o)["fields"]["text"]) : std::string("(none)");
    };
    return {text("Shelf - Single/Row2/PriceBG/PriceTag"), text("Shelf - Single/Row3/PriceBG/PriceTag")};
  }
};

// Pasta costs 1.4 and fetches 3.4: a float's 3.4 - 2 lies above 1.4, which
// refused the bottom of the band.
TEST_F(PricePlayTest, BothEndsOfEachPanelsBandAreAcceptedAndACentOutsideIsNot) {
  StoreWithBox("Pasta General Shelf Box", "pasta", 6);
  std::string out;
  ASSERT_EQ(Run(ScriptIn("play", kToTheShelf + Fill("Row2") + Reads("\"Market Price\"", "Market Price:   3.4$") +
                                    Refused("3.41", "PRICE TOO HIGH, NO WAY TO DO IT!") +
                                    Refused("1.39", "PRICE TOO LOW, NO WAY TO DO IT!") + Price("3.4") +
                                    Reads(kTagOfRow2, "3.4") + ChangePrice(kTagOfRow2) +
                                    Refused("3.41", "PRICE TOO HIGH, NO WAY TO DO IT!") +
                                    Refused("1.39", "PRICE TOO LOW, NO WAY TO DO IT!") + Price("1.4") +
                                    Reads(kTagOfRow2, "1.4") + Dumped("priced")),
                &out),
            0)
      << out;
  EXPECT_TRUE(Shown("priced").empty()) << "both prices were taken";
  EXPECT_EQ(TagsAfterRestart().first, "1.4");
}

// Row 3 is filled while row 2 waits for its first price: row 2 keeps its own
// first price, in its own band, and is never sold at a price of 0.
TEST_F(PricePlayTest, ARowFilledWhileAnotherAwaitsItsFirstPriceLeavesBothWithTheirOwnBand) {
  StoreWithBox("Cereal General Shelf Box", "cereal", 12);
  std::string out;
  ASSERT_EQ(Run(ScriptIn("play", kToTheShelf + Fill("Row2") + Fill("Row3") + Price("4") + Reads(kTagOfRow3, "4") +
                                    ChangePrice(kTagOfRow2) + Reads("\"Market Price\"", "Market Price:   4.2$") +
                                    Reads("\"Current Price\"", "Current Price: 2.2$") +
                                    Refused("0", "PRICE TOO LOW, NO WAY TO DO IT!") + Price("3") +
                                    Reads(kTagOfRow2, "3") + Dumped("priced")),
                &out),
            0)
      << out;
  EXPECT_TRUE(Shown("priced").empty());
  EXPECT_EQ(TagsAfterRestart(), std::make_pair(std::string("3"), std::string("4")));
}

// The first-price panel is open when the player walks off to the computer:
// the computer takes the screen alone, and the price comes back after it.
TEST_F(PricePlayTest, TheComputerOpenedWhileAFirstPriceWaitsShowsAloneAndThePriceComesBack) {
  StoreWithBox("Cereal General Shelf Box", "cereal", 6);
  std::string out;
  ASSERT_EQ(Run(ScriptIn("play", kToTheShelf + Fill("Row2") + Dumped("asked") +
                                    "walk-to doorStoreRoom\n"
                                    "aim doorStoreRoom\n"
                                    "wait 0.3\n"
                                    "press BtnInteract\n"
                                    "wait 1\n"
                                    "walk-to InteractComputer\n"
                                    "aim InteractComputer\n"
                                    "wait 0.3\n"
                                    "press BtnInteract\n"
                                    "wait 0.3\n"
                                    "expect-layout\n" +
                                    Dumped("computer") +
                                    "press LicenseBtn\n"
                                    "wait 0.3\n"
                                    "expect-layout\n" +
                                    Dumped("licences") +
                                    "press TurnOff\n"
                                    "wait 0.3\n"
                                    "expect-layout\n" +
                                    Dumped("back") + Reads("\"Market Price\"", "Market Price:   4.2$") + Price("3") +
                                    Dumped("priced")),
                &out),
            0)
      << out;
  using Panels = std::vector<std::string>;
  EXPECT_EQ(Shown("asked"), Panels{"HUD/PanelPrices"});
  EXPECT_EQ(Shown("computer"), Panels{"HUD/PanelComputer"});
  EXPECT_EQ(Shown("licences"), Panels{"HUD/PanelComputer"});
  EXPECT_EQ(Shown("back"), Panels{"HUD/PanelPrices"});
  EXPECT_TRUE(Shown("priced").empty());
  EXPECT_EQ(TagsAfterRestart().first, "3");
}

// Each panel the HUD opens takes the screen from a first price still to set,
// which shows again once that panel is closed; one that opens while the units
// glide keeps the price panel from opening over it.
TEST_F(PricePlayTest, EveryPanelShowsAloneOverAFirstPriceStillToSet) {
  struct Case {
    const char* Panel;
    std::string Open, Close;
  };
  const Case cases[] = {
      {"HUD/PanelSettings", "press SettingBtn\n", "press CloseSettings\n"},
      {"HUD/PanelGarbage", "press GarbageOpenBtn\n", "press CloseGarbage\n"},
      {"HUD/PanelLoginName", "press BtnRename\n", "type fieldValue \"Second Street\"\nwait 0.1\npress BtnVerifie\n"},
      {"HUD/PanelComputer", "press Shop\n", "press TurnOff\n"},
      {"HUD/PanelColorize", "press Customization\n", "press BtnBack\nwait 0.2\npress TurnOff\n"},
  };
  // While the units glide, SETTINGS opens; the price panel waits for it to close.
  std::string play = kToTheShelf + "aim Row2\nwait 0.3\npress FillShelfBtn\nwait 0.1\npress SettingBtn\nwait 3\n" +
                     Dumped("gliding") + "press CloseSettings\nwait 0.2\n";
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string n = std::to_string(i);
    play += Dumped("before" + n) + cases[i].Open + "wait 0.3\nexpect-layout\n" + Dumped("open" + n) +
            cases[i].Close + "wait 0.3\n";
  }
  play += Dumped("last") + Price("3");
  StoreWithBox("Cereal General Shelf Box", "cereal", 6);
  std::string out;
  ASSERT_EQ(Run(ScriptIn("play", play), &out), 0) << out;
  using Panels = std::vector<std::string>;
  EXPECT_EQ(Shown("gliding"), Panels{"HUD/PanelSettings"});
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].Panel);
    const std::string n = std::to_string(i);
    EXPECT_EQ(Shown("before" + n), Panels{"HUD/PanelPrices"});
    EXPECT_EQ(Shown("open" + n), Panels{cases[i].Panel});
  }
  EXPECT_EQ(Shown("last"), Panels{"HUD/PanelPrices"});
  EXPECT_EQ(TagsAfterRestart().first, "3");
}

}  // namespace
