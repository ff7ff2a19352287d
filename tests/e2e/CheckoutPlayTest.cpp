// The whole road of a sale in the real store, played by scripts: order, stock
// and price a shelf, serve a cash and a card customer at the counter, then buy
// an employee counter and watch it sell.
#include <cmath>
#include <string>

#include "tests/e2e/ScriptedPlay.h"

namespace {

TEST_F(ScriptedPlayTest, StockAShelfServeACashAndACardCustomerThenAnEmployeeSells) {
  const std::string scripts = SHOPFRONT_E2E_SCRIPTS;
  std::string out;
  ASSERT_EQ(Run("--script " + scripts + "/stock-a-shelf.txt", &out), 0) << out;
  EXPECT_EQ(float(std::stod(Key("CashValue"))), 473.60f) << "the box of cereal was paid for";
  ASSERT_EQ(Run("--scene MainShopScene --script " + scripts + "/serve-at-the-counter.txt", &out), 0) << out;
  // Exactly the two bills, 5.00 and 2.50, to the cent.
  EXPECT_EQ(float(std::stod(Key("CashValue"))), 481.10f);
  EXPECT_EQ(Key("LevelPicker"), "5.0");

  // Later: an employee counter bought, placed and selling while nobody mans the main one.
  SetKey("LevelStore", "float", 3);
  SetKey("CashValue", "float", 1000);
  SetKey("LiscenseNo", "int", 3);
  ASSERT_EQ(Run("--scene MainShopScene --script " + scripts + "/employee-counter.txt", &out), 0) << out;
  const double sold = std::stod(Key("CashValue")) - 550;  // after paying 450 for the counter
  EXPECT_GE(sold, 2.5) << "the employee sold at least one cereal";
  EXPECT_NEAR(std::fmod(sold, 2.5), 0, 1e-3) << "at the shelf price";
  EXPECT_EQ(Key("LevelPicker"), "0.0") << "an employee's sales raise no progress";
}

}  // namespace
