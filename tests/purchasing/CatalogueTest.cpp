// The shop computer's catalogue rows, licence locks and the basket.
#include "tests/purchasing/ShopWorld.h"

namespace {

// Clicks the buttons of the shop computer's rows and checks the labels, the locks and the basket
// that result. Each test opens the computer first, because Row can only find rows that have been
// built. Labels show prices in dollars, while the basket total is counted in cents.
class CatalogueTest : public ShopWorld {};

TEST_F(CatalogueTest, RowsShowTheCatalogueAndLockWhatIsNotLicensed) {
  OpenComputer();
  Engine::GameObject* cereal = Row("Cereal");
  ASSERT_NE(cereal, nullptr) << "the first tab is shown at opening";
  EXPECT_EQ(cereal->FindDeep("Price")->GetComponent<Engine::Text>()->GetText(), "2.2$");
  EXPECT_EQ(cereal->FindDeep("Box")->GetChild(0)->GetComponent<Engine::Text>()->GetText(), "12");
  EXPECT_FALSE(cereal->Find("LevelLock")->ActiveSelf()) << "licence level 0 is open";
  Engine::GameObject* beans = Row("Canned Beans");
  ASSERT_NE(beans, nullptr);
  EXPECT_TRUE(beans->Find("LevelLock")->ActiveSelf());
  EXPECT_EQ(beans->Find("LevelLock")->GetComponentInChildren<Engine::Text>()->GetText(), "Required Product license 1");
  // A locked row hides its quantity buttons, so no count can be chosen for it.
  EXPECT_FALSE(Control(beans, "+")->IsShown());
  // Single items offer only the add-to-cart button.
  ShowTab("Furniture");
  Engine::GameObject* shelf = Row("Single-Shelf");
  ASSERT_NE(shelf, nullptr);
  EXPECT_TRUE(Control(shelf, "AddToCart")->IsShown());
  EXPECT_FALSE(Control(shelf, "+")->IsShown());
}

TEST_F(CatalogueTest, QuantityStaysBetweenZeroAndTwelve) {
  OpenComputer();
  Engine::GameObject* cereal = Row("Cereal");
  // Three clicks more than the limit, to show that the count stops at 12 rather than wrapping or
  // growing.
  for (int i = 0; i < 15; ++i) Control(cereal, "+")->Click();
  EXPECT_EQ(Quantity(cereal)->GetText(), "12");
  // 12 boxes of 12 units at 2.2 each come to 316.8.
  EXPECT_EQ(cereal->FindDeep("All")->GetComponent<Engine::Text>()->GetText(), "316.8");
  EXPECT_TRUE(Control(cereal, "AddToCart")->IsShown());
  // Two clicks more than needed, so the count would go below zero if nothing held it. At zero the
  // add button hides, as there is nothing to add.
  for (int i = 0; i < 14; ++i) Control(cereal, "-")->Click();
  EXPECT_EQ(Quantity(cereal)->GetText(), "0");
  EXPECT_FALSE(Control(cereal, "AddToCart")->IsShown());
}

TEST_F(CatalogueTest, TheBasketTakesFiveLinesOfOneBoxEach) {
  OpenComputer();
  Engine::GameObject* cereal = Row("Cereal");
  Control(cereal, "+")->Click();
  Control(cereal, "+")->Click();
  ASSERT_TRUE(Control(cereal, "AddToCart")->Click());
  EXPECT_EQ(Lines(), 2);
  // One box is 12 units at 220 cents, so 2640.
  EXPECT_EQ(computer->BasketTotal(), 2 * 2640) << "cents";
  EXPECT_EQ(computer->TotalItems->GetText(), "2");
  EXPECT_EQ(computer->Basket()[0].NameItem, "Cereal General Shelf Box");
  bool lineText = false;
  for (auto* t : Engine::FindObjectsOfType<Engine::Text>()) lineText = lineText || t->GetText() == "Cereal General Shelf Box\n2 boxes of 12";
  EXPECT_TRUE(lineText);
  // A count of 4 on a basket of 2 adds 3 lines, then refuses.
  Engine::GameObject* pasta = Row("Pasta");
  for (int i = 0; i < 4; ++i) Control(pasta, "+")->Click();
  // The click itself succeeds even though only part of the count fits; the refusal shows in the
  // hint alone.
  ASSERT_TRUE(Control(pasta, "AddToCart")->Click());
  EXPECT_EQ(Lines(), 5);
  EXPECT_EQ(Hint(), "Max order 5 boxes.");
  computer->ClearAllBasket();
  EXPECT_EQ(Lines(), 0);
  EXPECT_EQ(computer->TotalPrice->GetText(), "<color=#14EE00>$</color> 0");
  EXPECT_EQ(computer->TotalItems->GetText(), "0");
}

TEST_F(CatalogueTest, ClosingTheShopResetsRowsAndBasket) {
  OpenComputer();
  Control(Row("Cereal"), "+")->Click();
  Control(Row("Cereal"), "AddToCart")->Click();
  ASSERT_EQ(Lines(), 1);
  computer->ExitShop();
  Find("PanelComputer")->SetActive(false);
  // Frames pass while the panel is closed, so the closing has taken effect before it opens again.
  Step(2);
  Find("PanelComputer")->SetActive(true);
  Step(2);
  EXPECT_EQ(Lines(), 0);
  int cereals = 0;
  // Counts the name labels reading Cereal; a list built again on top of the old one would give 2.
  for (auto* t : Engine::FindObjectsOfType<Engine::Text>()) cereals += t->Owner()->Name == "ItemName" && t->GetText() == "Cereal";
  EXPECT_EQ(cereals, 1) << "each row once";
}

}  // namespace
