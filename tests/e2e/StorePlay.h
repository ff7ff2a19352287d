#pragma once
// Scripted play that starts in the store, on a save prepared beforehand.
#include <string>

#include "tests/e2e/ScriptedPlay.h"

namespace StorePlay {

// A first launch's naming of the store.
inline const std::string kNameTheStore =
    "wait 0.5\n"
    "type fieldValue \"Corner Shop\"\n"
    "wait 0.1\n"
    "press BtnVerifie\n"
    "wait 0.2\n";
// The records of the two pieces a new store starts with.
inline const std::string kStarters =
    "Shelf - Single/Single-Shelf/single_shelf/1/0/(22.61, 0.15, -4.411)/(0, 180, 0)\n"
    "Fruit - Single/Fruit-Shelf/single_shelf/1/0/(23.91, 0.15, 0.53)/(0, 90, 0)";

// Pick up the box on the sales floor and stand before the shelf by the counter.
inline const std::string kToTheShelf =
    "wait 0.5\n"
    "walk-to \"Interactive Box\"\n"
    "aim \"Interactive Box\"\n"
    "wait 0.2\n"
    "press PickUp\n"
    "wait 0.2\n"
    "walk-to CheckOut\n"
    "walk-to PointTarget\n";

// With a box in hand before a shelf, fill its second row and price it at 2.50.
inline const std::string kFillRow2AtTwoFifty =
    "aim Row2\n"
    "wait 0.2\n"
    "press FillShelfBtn\n"
    "wait 4\n"
    "type PriceInput 2.5\n"
    "press BtnConfirmPrice\n"
    "wait 0.5\n";

}  // namespace StorePlay

class StorePlayTest : public ScriptedPlayTest {
 protected:
  // The arguments that play `text` in the store, kept in a file called `name`.
  std::string ScriptIn(const std::string& name, const std::string& text) {
    const fs::path file = dir / (name + ".txt");
    std::ofstream(file) << text;
    return "--scene MainShopScene --script " + file.string();
  }
  // A named store whose sales floor holds one box of `units` of a product
  // ("Cereal General Shelf Box", icon "cereal").
  void StoreWithBox(const std::string& item, const std::string& icon, int units) {
    std::string out;
    ASSERT_EQ(Run(ScriptIn("name", StorePlay::kNameTheStore), &out), 0) << out;
    SetText("GamePlayContainers", StorePlay::kStarters + "\nInteractive Box/" + item + "/" + icon + "/0/" +
                                      std::to_string(units) + "/(24, 0.3, -2)/(0, 0, 0)/#50");
  }
};
