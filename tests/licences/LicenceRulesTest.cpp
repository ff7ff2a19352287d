// The licence rules and the licence list against the shipped catalogue.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "core/CatalogueData.h"
#include "purchasing/ShopManager.h"
#include "purchasing/TextFormatting.h"
#include "scenes/LicenseContent.h"

namespace {

// Checks the rules behind the licence shop without running the store: the clean-up of description
// text, the decision to sell or refuse, and the licence list made from the shipped catalogue.
// Tables of cases pin down the first two. The fixture further down then loads the catalogue and
// builds the list, whose entries go through the same purchase rule and text clean-up.
TEST(TextFormattingTest, BreaksBecomeLinesAndHighlightTagsGo) {
  struct Case {
    const char* In;
    const char* Out;
  } cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"a<br>b<br><br>c", "a\nb\n\nc"},
      {"<color=#38D6E5>Milk</color>, <color=#38D6E5>Rice</color>", "Milk, Rice"},
      {"Unlocks:<br><color=#38D6E5>Coffee</color>", "Unlocks:\nCoffee"},
      // Only that one colour is the licence highlight; others are left for the label.
      {"<color=#FF0000>x</color>", "<color=#FF0000>x"},
      {"<br", "<br"},
  };
  // The closing tag goes whatever colour it ends, so the red text keeps only its opening tag. A
  // break without its closing bracket stays as plain text.
  for (const Case& c : cases) EXPECT_EQ(TextFormatting::RemoveBrAndColorTags(c.In), c.Out) << c.In;
}

// The step rule in these cases is level <= count + 2: with none bought, 2 passes and 3 is refused;
// with one bought, 3 passes. In the last row count + 2 would not fit a 32-bit int, so the
// comparison must not be made that way.
TEST(LicenceRuleTest, StoreLevelStepAndCashMustAllHold) {
  struct Case {
    int Level;
    float Price;
    float StoreLevel;
    int Count;
    // In cents, while Price is in dollars: 150 needs 15000. As 2.2f lies slightly above 2.2, the
    // price has to be rounded to 220 for exact cash to pass.
    Kestrovanil::Cents Cash;
    const char* Refusal;
    const char* Why;
  } cases[] = {
      {1, 150, 1, 0, 50000, "", "fresh store, first licence"},
      {2, 150, 2, 0, 50000, "", "two ahead of none is allowed"},
      {3, 150, 9, 0, 50000, "Buy the licenses before this one first.", "three is more than one step past none"},
      {3, 150, 3, 1, 50000, "", "one step past one"},
      {2, 150, 1, 0, 50000, "Required store level 2", "store level too low"},
      {2, 150, 1.99f, 5, 50000, "Required store level 2", "store level just below"},
      {1, 150, 1, 0, 15000, "", "cash exactly the price"},
      {1, 150, 1, 0, 14999, "NO ENOUGH MONEY.", "cash short by a cent"},
      {1, 2.2f, 1, 0, 220, "", "a price that is not exact as a float"},
      {1, 0, 1, 0, 0, "", "a free licence with no cash"},
      {1, 150, 9, std::numeric_limits<int32_t>::max(), 50000, "No more licenses can be bought.",
       "the count at the top of its range"},
      {std::numeric_limits<int32_t>::max(), 150, 1e10f, std::numeric_limits<int32_t>::max() - 1, 50000, "",
       "a step past the count near the top does not overflow"},
  };
  for (const Case& c : cases) {
    LicenseItem item;
    item.Level = c.Level;
    item.PriceItem = c.Price;
    EXPECT_EQ(ShopManager::Refusal(item, c.StoreLevel, c.Count, c.Cash), c.Refusal) << c.Why;
    // The two calls must agree: an empty refusal is what makes a licence buyable.
    EXPECT_EQ(ShopManager::CanBuy(item, c.StoreLevel, c.Count, c.Cash), std::string(c.Refusal).empty()) << c.Why;
  }
  // The flag alone decides here, as the count passed is 0.
  LicenseItem owned;
  owned.Owned = true;
  EXPECT_EQ(ShopManager::Refusal(owned, 9, 0, 50000), "License already owned.");
}

class LicenceListTest : public ::testing::Test {
 protected:
  // A failed load is fatal, and a fatal failure in SetUp keeps the test body from running on an
  // empty list.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(Kestrovanil::CatalogueData::LoadFile(std::string(SHOPFRONT_CONTENT_DIR) + "/data/catalogue.json",
                                                     tabs, error))
        << error;
    for (auto& tab : tabs)
      for (auto& item : tab.Items) items.push_back(&item);
    list = Scenes::LicenceList(items);
  }
  std::vector<Kestrovanil::CatalogueTab> tabs;
  // These point into tabs, which must not be changed or resized while they are in use.
  std::vector<const ShopItem*> items;
  std::vector<LicenseItem> list;
};

TEST_F(LicenceListTest, EveryCatalogueLevelHasALicenceBuyableInOrder) {
  ASSERT_FALSE(list.empty());
  // An item's level is the index of the licence that opens it, so a level equal to the list's size
  // is already out of range. The cast turns a negative level into a huge one, which fails too.
  for (const ShopItem* item : items)
    EXPECT_LT(size_t(item->Level), list.size()) << item->NameItem << " could never be unlocked";
  std::set<std::string> names;
  for (size_t k = 0; k < list.size(); ++k) {
    const LicenseItem& l = list[k];
    EXPECT_TRUE(names.insert(l.NameItem).second) << "names are store keys and must differ";
    EXPECT_GE(l.Level, 1);
    // The starter at index 0 is owned from the beginning and has no predecessor to compare with.
    if (k == 0) continue;
    // Bought in order, licence k is bought with k - 1 already owned.
    EXPECT_TRUE(ShopManager::CanBuy(l, float(l.Level), int(k) - 1, Kestrovanil::Wallet::FromDollars(l.PriceItem)))
        << l.NameItem;
    // Neighbours may share a level, but the price has to rise with every step.
    EXPECT_GE(l.Level, list[k - 1].Level) << l.NameItem;
    EXPECT_GT(l.PriceItem, list[k - 1].PriceItem) << l.NameItem;
  }
  // The first licence to buy is in reach of a young store.
  ASSERT_GE(list.size(), 2u);
  EXPECT_LE(list[1].Level, 2);
  EXPECT_LE(list[1].PriceItem, 500);
}

TEST_F(LicenceListTest, DescriptionsNameWhatEachLicenceOpens) {
  for (const ShopItem* item : items) {
    ASSERT_LT(size_t(item->Level), list.size());
    const std::string text = TextFormatting::RemoveBrAndColorTags(list[size_t(item->Level)].DescriptionItem);
    EXPECT_NE(text.find(item->NameItem), std::string::npos) << item->NameItem;
  }
  // Searching backwards from position 0 can match only at the start, so this is a starts-with
  // check.
  EXPECT_EQ(TextFormatting::RemoveBrAndColorTags(list[1].DescriptionItem).rfind("Unlocks:\n", 0), 0u);
}

}  // namespace
