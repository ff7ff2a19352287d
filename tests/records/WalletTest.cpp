// The store's cash in whole cents behind the float key "CashValue".
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/PembRef.h"
#include "core/ShopItem.h"
#include "core/Wallet.h"
#include "tests/support/HeadlessWorld.h"

using Kestrovanil::Cents;
using Kestrovanil::Wallet;

namespace {

// Plain has two decimals, General drops trailing zeros, and Label puts "$" behind Plain. The
// lowest Cents value has no positive counterpart in its type, so code that negates it before
// splitting off the cents would overflow.
TEST(WalletFormTest, AmountsReadAsExactCents) {
  struct Case {
    Cents Value;
    const char* Plain;
    const char* General;
  } cases[] = {
      {0, "0.00", "0"},         {5, "0.05", "0.05"},       {810, "8.10", "8.1"},
      {2640, "26.40", "26.4"},  {90000, "900.00", "900"},  {-310, "-3.10", "-3.1"},
      {std::numeric_limits<Cents>::min(), "-92233720368547758.08", "-92233720368547758.08"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Wallet::Plain(c.Value), c.Plain);
    EXPECT_EQ(Wallet::General(c.Value), c.General);
    EXPECT_EQ(Wallet::Label(c.Value), std::string(c.Plain) + "$");
  }
}

// Cutting off instead of rounding would lose cents: 0.9f is slightly below 0.9 and would give 89.
// NaN and infinity give 0, while finite amounts that are too large stop at 9000000000000000000 on
// either side.
TEST(WalletFormTest, DollarsRoundToTheNearestCent) {
  struct Case {
    double Dollars;
    Cents Value;
  } cases[] = {{2.2f, 220}, {0.9f, 90}, {26.4f, 2640}, {8.099999f, 810}, {0.005, 1}, {-0.004, 0},
               {std::nan(""), 0}, {INFINITY, 0}, {3e38, 9000000000000000000}, {-3e38, -9000000000000000000}};
  for (const Case& c : cases) EXPECT_EQ(Wallet::FromDollars(c.Dollars), c.Value) << c.Dollars;
}

// A line of a counted order: each unit is rounded to the cent before the
// units are counted, so the total is what the labels add up to.
TEST(WalletFormTest, DeliveryLinesAddUpInCents) {
  // For 0.9 times 9 the unit becomes 90 cents first, and nine of those are 810.
  struct Case {
    float Unit;
    int Units;
    Cents Line;
  } cases[] = {{2.2f, 12, 2640}, {0.9f, 9, 810}, {1.1f, 12, 1320}, {0.7f, 9, 630}, {3.9f, 6, 2340}};
  for (const Case& c : cases) {
    ManagerSpawning line;
    line.PriceValue = c.Unit;
    line.ItemsToSpawn = c.Units;
    EXPECT_EQ(line.LinePrice(), c.Line) << c.Unit << " x " << c.Units;
  }
}

class WalletTest : public HeadlessWorld {};

TEST_F(WalletTest, SpendingExactlyTheBalanceLeavesNothingAndNothingGoesBelowZero) {
  // 26.4 has no exact float, yet the balance must read as 2640 cents, or spending exactly that
  // much would fail.
  Engine::Prefs::SetFloat(PembRef::CashValue, 26.4f);  // as a save holds it
  EXPECT_EQ(Wallet::Balance(), 2640);
  EXPECT_TRUE(Wallet::CanAfford(2640));
  EXPECT_FALSE(Wallet::CanAfford(2641));
  EXPECT_FALSE(Wallet::TrySpend(2641, "one cent short"));
  EXPECT_EQ(Wallet::Balance(), 2640);
  // Accepting a negative price would raise the balance, so it is refused like one that is too
  // high.
  EXPECT_FALSE(Wallet::TrySpend(-100, "a negative price"));
  EXPECT_EQ(Wallet::Balance(), 2640);
  EXPECT_TRUE(Wallet::TrySpend(2640, "exactly the balance"));
  EXPECT_EQ(Wallet::Balance(), 0);
  EXPECT_EQ(Engine::Prefs::GetFloat(PembRef::CashValue), 0.f);

  Wallet::Earn(-500, "a negative earning");
  EXPECT_EQ(Wallet::Balance(), 0);
  // Adding 0.1f ten times as floats ends slightly above 1. Counted in whole cents the sum is
  // exactly 100, and the key holds exactly 1.
  for (int i = 0; i < 10; ++i) Wallet::Earn(10, "a sale of 0.10");
  EXPECT_EQ(Wallet::Balance(), 100) << "ten dimes are a dollar";
  EXPECT_EQ(Engine::Prefs::GetFloat(PembRef::CashValue), 1.f);
}

}  // namespace

// The balance was a 32-bit float: from about 83,886 the cents went wrong, and
// at 20,000,000 an order of 26.40 was taken as 26.00.
TEST_F(WalletTest, LargeBalancesKeepEveryCent) {
  struct Case {
    Cents Balance, Spend, Earn, Left;
  } cases[] = {{8388608, 1, 0, 8388607},
               {2000000000, 2640, 0, 1999997360},
               {123456789012, 0, 1, 123456789013},
               {999999999999, 1999, 2, 999999998002}};
  for (const Case& c : cases) {
    Wallet::SetBalance(c.Balance);
    EXPECT_EQ(Wallet::Balance(), c.Balance);
    EXPECT_TRUE(Wallet::TrySpend(c.Spend, "a large store's order"));
    Wallet::Earn(c.Earn, "a sale");
    EXPECT_EQ(Wallet::Balance(), c.Left) << Wallet::Plain(c.Balance);
  }
}
