// The licence screen on the shop computer: rows, buying, refusals and reset.
#include <limits>

#include "core/PembLinker.h"
#include "core/PembUI.h"
#include "purchasing/ShopManager.h"
#include "scenes/LicenseContent.h"
#include "tests/purchasing/ShopWorld.h"

namespace {

using Engine::GameObject;

// Plays the licence screen of the shop computer on a seeded save and checks what the rows show,
// what a purchase changes and what a refusal leaves alone. Start comes first: it seeds the level
// and licence count, opens the computer with the given cash and adds the licence shop.
// OpenLicences then brings up the rows that Buy and the row helpers work on. Results are read both
// from the screen and from the saved values, since a purchase has to change the two together.
class LicenceWorld : public ShopWorld {
 protected:
  // The store on a saved game with this store level, cash and licence count.
  void Start(float storeLevel, float cash, int licences = 0) {
    Put("LevelStore", storeLevel);
    Put("LiscenseNo", licences);
    OpenComputer(cash);
    PembUI* ui = Engine::FindObjectOfType<PembUI>(true);
    PembLinker* linker = Engine::FindObjectOfType<PembLinker>(true);
    ASSERT_TRUE(ui && linker);
    shop = Scenes::AddLicenceShop(*ui, *linker);
    ASSERT_NE(shop, nullptr);
  }
  void OpenLicences() {
    ASSERT_TRUE(Find("LicenseBtn")->GetComponent<Engine::Button>()->Click());
    Step();
  }
  // Steps after each switch, so the reset that follows closing is done before the computer opens
  // again.
  void ReopenComputer() {
    Find("PanelComputer")->SetActive(false);
    Step(2);
    Find("PanelComputer")->SetActive(true);
    Step(2);
  }
  // Children 0 and 1 make up the for-sale state and child 2 the owned mark. A row showing a mix of
  // them passes neither ShownOwned nor ShownForSale.
  GameObject* Adding(GameObject* row, int child) { return row->FindDeep("Adding")->GetChild(child); }
  bool ShownOwned(GameObject* row) {
    return Adding(row, 2)->ActiveSelf() && !Adding(row, 0)->ActiveSelf() && !Adding(row, 1)->ActiveSelf();
  }
  bool ShownForSale(GameObject* row) {
    return !Adding(row, 2)->ActiveSelf() && Adding(row, 0)->ActiveSelf() && Adding(row, 1)->ActiveSelf();
  }
  // True means only that the control took the click; a refused purchase returns true as well.
  // False means there is no such row or its control cannot be clicked, as on an owned licence.
  bool Buy(const std::string& licence) {
    GameObject* row = Row(licence);
    EXPECT_NE(row, nullptr) << licence;
    return row && Control(row, "purchaseLicense")->Click();
  }
  std::string Text(GameObject* row, const char* name) {
    return row->FindDeep(name)->GetComponent<Engine::Text>()->GetText();
  }
  int Count() { return Engine::Prefs::GetInt("LiscenseNo"); }
  float Cash() { return Engine::Prefs::GetFloat("CashValue"); }
  // The product must have a row at the time of the call, as the result of Row is used directly.
  bool Locked(const std::string& product) { return Row(product)->Find("LevelLock")->ActiveSelf(); }
  // Counts the name labels because Row hands back a single row and would hide a doubled one.
  int RowsNamed(const std::string& name) {
    int n = 0;
    for (auto* t : Engine::FindObjectsOfType<Engine::Text>()) n += t->Owner()->Name == "ItemName" && t->GetText() == name;
    return n;
  }

  ShopManager* shop = nullptr;
};

TEST_F(LicenceWorld, RowsShowTheLicencesWithTheStarterOwned) {
  Start(1, 500);
  EXPECT_EQ(Scenes::AddLicenceShop(*Engine::FindObjectOfType<PembUI>(true), *Engine::FindObjectOfType<PembLinker>(true)),
            shop)
      << "built once";
  OpenLicences();
  EXPECT_FALSE(computer->PanelShop->ActiveSelf()) << "the licences take the catalogue's place";
  GameObject* starter = Row("Starter License");
  GameObject* first = Row("Product License 1");
  ASSERT_TRUE(starter && first);
  EXPECT_TRUE(ShownOwned(starter)) << "index 0 reads as owned without a purchase";
  EXPECT_TRUE(ShownForSale(first));
  EXPECT_EQ(Text(first, "Level"), "Required Store Level : 2");
  EXPECT_EQ(Text(first, "PriceLicense"), "150$");
  EXPECT_EQ(Text(first, "ItemDescription").rfind("Unlocks:\nCanned Beans", 0), 0u);
  EXPECT_EQ(Text(first, "ItemDescription").find('<'), std::string::npos);
  EXPECT_EQ(shop->ModesData.size(), 4u);
  // The tab holder carries the plus while the licences are open; the next test checks that closing
  // takes it off again.
  EXPECT_EQ(Find("TabLicenses+")->Name, "TabLicenses+");
}

TEST_F(LicenceWorld, BuyingRaisesTheCountClosesTheComputerAndOpensTheNextLevel) {
  Start(2, 500);
  OpenLicences();
  ASSERT_TRUE(Buy("Product License 1"));
  // One purchase at 150 shows in three saved values: the count goes from 0 to 1, the licence's own
  // key stores that new count, and the cash drops from 500 to 350.
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Engine::Prefs::GetInt("Product License 1"), 1);
  EXPECT_FLOAT_EQ(Cash(), 350);
  EXPECT_FALSE(Find("PanelComputer")->ActiveSelf());
  EXPECT_FALSE(Find("PanelLicense")->ActiveSelf());
  Step(2);
  EXPECT_EQ(Find("TabLicenses")->Name, "TabLicenses") << "tab holder name restored";
  EXPECT_TRUE(shop->ModesData.empty());
  EXPECT_TRUE(shop->OriginalNames.empty());

  Find("PanelComputer")->SetActive(true);
  Step(2);
  EXPECT_TRUE(computer->PanelShop->ActiveSelf()) << "the computer opens on the catalogue";
  // A count of 1 opens Canned Beans, which Product License 1 lists, while Coffee still waits for a
  // later licence.
  EXPECT_FALSE(Locked("Canned Beans"));
  EXPECT_TRUE(Locked("Coffee"));
  OpenLicences();
  EXPECT_EQ(RowsNamed("Product License 1"), 1) << "rows of the last opening are gone";
  EXPECT_TRUE(ShownOwned(Row("Product License 1")));
  EXPECT_TRUE(ShownForSale(Row("Product License 2")));
}

TEST_F(LicenceWorld, RefusedPurchasesChangeNothingAndSayWhy) {
  struct Case {
    float StoreLevel;
    float Cash;
    int Count;
    const char* Licence;
    const char* Hint;
  } cases[] = {
      {1, 500, 0, "Product License 1", "Required store level 2"},
      {2, 149, 0, "Product License 1", "NO ENOUGH MONEY."},
      {9, 5000, 0, "Product License 2", "Buy the licenses before this one first."},
      {9, 5000, std::numeric_limits<int32_t>::max(), "Product License 1", "No more licenses can be bought."},
  };
  // Each case breaks one rule and meets the others, so the hint shows which check refused. In the
  // second the cash is one short of the price of 150.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Hint);
    Start(c.StoreLevel, c.Cash, c.Count);
    OpenLicences();
    // The buy control takes the click even when the sale is refused; the reason comes as a hint.
    ASSERT_TRUE(Buy(c.Licence));
    Step();
    EXPECT_EQ(Hint(), c.Hint);
    EXPECT_EQ(Count(), c.Count);
    // A licence's key reads 0 until it is bought.
    EXPECT_EQ(Engine::Prefs::GetInt(c.Licence), 0);
    EXPECT_FLOAT_EQ(Cash(), c.Cash);
    EXPECT_TRUE(Find("PanelLicense")->ActiveSelf());
    EXPECT_TRUE(ShownForSale(Row(c.Licence)));
    // Gives the next case an empty save, so its Start does not build on this one's values.
    save = std::make_shared<Save>();
  }
}

TEST_F(LicenceWorld, CashEqualToThePriceIsEnoughAndLeavesNothing) {
  Start(3, 400, 1);
  OpenLicences();
  ASSERT_TRUE(Buy("Product License 2"));
  EXPECT_EQ(Count(), 2);
  // Bought in order, the stored count equals the licence's place in the list. The next test pulls
  // the two apart.
  EXPECT_EQ(Engine::Prefs::GetInt("Product License 2"), 2);
  EXPECT_FLOAT_EQ(Cash(), 0);
}

// Ownership used to be read from the count a licence made matching its
// place, so one bought out of order was offered, and paid for, again.
TEST_F(LicenceWorld, ALicenceBoughtOutOfOrderIsOwnedForGood) {
  Start(2, 1000);
  shop->COMP[0]->Items[2].Level = 2;  // within two steps of none
  OpenLicences();
  ASSERT_TRUE(Buy("Product License 2"));
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Engine::Prefs::GetInt("Product License 2"), 1) << "it stores the count it made, as before";
  ReopenComputer();
  OpenLicences();
  GameObject* bought = Row("Product License 2");
  EXPECT_TRUE(ShownOwned(bought)) << "owned, though 1 is not its place 2";
  EXPECT_FALSE(Buy("Product License 2")) << "no buy control";
  // Click has just returned false, so the handler is called directly to reach the shop's own
  // ownership check.
  Control(bought, "purchaseLicense")->OnClick.Invoke();  // nor does a stray call sell it
  EXPECT_EQ(Hint(), "License already owned.");
  EXPECT_EQ(Count(), 1);
  EXPECT_FLOAT_EQ(Cash(), 1000 - 400);
  EXPECT_TRUE(ShownForSale(Row("Product License 1"))) << "the one skipped is still for sale";
  ASSERT_TRUE(Buy("Product License 1"));
  // The count is how many were bought, not the highest place reached: licence 1 after licence 2
  // still raises it from 1 to 2.
  EXPECT_EQ(Count(), 2);
  EXPECT_FLOAT_EQ(Cash(), 1000 - 400 - 150);
}

TEST_F(LicenceWorld, ClosingTheComputerFromTheLicencesResetsTheScreen) {
  Start(1, 500);
  OpenLicences();
  ASSERT_TRUE(Find("TurnOff")->GetComponent<Engine::Button>()->Click());
  Step(2);
  EXPECT_FALSE(Find("PanelLicense")->ActiveSelf());
  Find("PanelComputer")->SetActive(true);
  Step(2);
  EXPECT_TRUE(computer->PanelShop->ActiveSelf());
  // Rows are made anew on each opening, so any left from the last visit would bring the count
  // below to 2.
  OpenLicences();
  EXPECT_EQ(RowsNamed("Starter License"), 1);
  // Back to the catalogue and in again: rows rebuilt once, not doubled.
  ASSERT_TRUE(Find("BackToShop")->GetComponent<Engine::Button>()->Click());
  Step(2);
  EXPECT_TRUE(computer->PanelShop->ActiveSelf());
  EXPECT_FALSE(Find("PanelLicense")->ActiveSelf());
  // Leaving by the back button keeps the computer on, so this covers a second way out that has to
  // clear the rows.
  OpenLicences();
  EXPECT_EQ(RowsNamed("Starter License"), 1);
  EXPECT_EQ(RowsNamed("Product License 3"), 1);
}

}  // namespace
