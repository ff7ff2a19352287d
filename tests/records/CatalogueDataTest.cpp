// The catalogue data file: fields into ShopItem, defaults, and clear errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/CatalogueData.h"

using Kestrovanil::CatalogueData;
using Kestrovanil::CatalogueTab;

namespace {

// Three tabs cover an item with its fields written out, an item with nothing but a name, and a tab
// with no items. Tabs and items are checked by index, so the parser must keep the order of the
// file.
TEST(CatalogueData, ReadsEveryFieldAndDefaultsTheRest) {
  const char* json = R"({ "Tabs": [
    { "Name": "Fruit", "Items": [
      { "NameItem": "Apple", "DescriptionItem": " General Box", "PriceItem": 1.25, "Level": 0,
        "BundleItem": 12, "OBJ": "Apple", "ImageIcon": "apple", "AddToBasket": false,
        "IsBigBox": false, "IsWoodenBox": true, "ShouldPlaceInside": false },
      { "NameItem": "Pear" } ] },
    { "Name": "Furniture", "Items": [
      { "NameItem": "Single-Shelf", "PriceItem": 80, "OBJ": "Shelf - Single", "ImageIcon": "single_shelf",
        "AddToBasket": true, "IsBigBox": true, "ShouldPlaceInside": true } ] },
    { "Name": "Empty", "Items": [] } ] })";
  std::vector<CatalogueTab> tabs;
  std::string error;
  // ASSERT rather than EXPECT here and on the sizes, because the indexing below would read past
  // the end of a short vector.
  ASSERT_TRUE(CatalogueData::ParseText(json, tabs, error)) << error;
  ASSERT_EQ(tabs.size(), 3u);
  ASSERT_EQ(tabs[0].Items.size(), 2u);
  EXPECT_EQ(tabs[0].Name, "Fruit");

  const ShopItem& apple = tabs[0].Items[0];
  EXPECT_EQ(apple.NameItem, "Apple");
  EXPECT_EQ(apple.DescriptionItem, " General Box");
  EXPECT_FLOAT_EQ(apple.PriceItem, 1.25f);
  EXPECT_EQ(apple.Level, 0);
  EXPECT_EQ(apple.BundleItem, 12);
  EXPECT_EQ(apple.ModelName, "Apple");
  EXPECT_EQ(apple.ImageIcon, "apple");
  EXPECT_TRUE(apple.IsWoodenBox);
  // The key "OBJ" holds a model name as text, which lands in ModelName. The item's own OBJ field
  // stays empty after the parse.
  EXPECT_FALSE(apple.OBJ) << "the scene resolves the model";

  // Pear gives only its name, so the values below are defaults. Level and BundleItem fall back to
  // 1, not 0, while the Level 0 written for Apple stays 0: a written zero is not taken for an
  // absent field.
  const ShopItem& pear = tabs[0].Items[1];
  EXPECT_EQ(pear.DescriptionItem, "");
  EXPECT_EQ(pear.PriceItem, 0.f);
  EXPECT_EQ(pear.Level, 1);
  EXPECT_EQ(pear.BundleItem, 1);
  EXPECT_FALSE(pear.AddToBasket || pear.IsBigBox || pear.IsWoodenBox || pear.ShouldPlaceInside);

  const ShopItem& shelf = tabs[1].Items[0];
  EXPECT_EQ(shelf.ModelName, "Shelf - Single");
  EXPECT_TRUE(shelf.AddToBasket && shelf.IsBigBox && shelf.ShouldPlaceInside);
  // An empty Items list is valid; a tab without the Items key is refused in the next test.
  EXPECT_TRUE(tabs[2].Items.empty());
}

TEST(CatalogueData, MalformedFilesAreRefusedWithThePlace) {
  // Wraps extra fields in a file with one item, so the fault sits at Tabs[0].Items[0]. The text
  // goes straight after "Apple", so it has to start with a comma.
  auto item = [](const std::string& fields) {
    return R"({"Tabs": [{"Name": "T", "Items": [{"NameItem": "Apple")" + fields + "}]}]}";
  };
  // Json is a std::string because item() returns a temporary, and a plain pointer into it would
  // dangle. Error is only a part of the expected message. A BundleItem of 3000000000 is past the
  // int32 maximum of 2147483647 and gets the same message as 0.
  const struct {
    std::string Json;
    const char* Error;
  } cases[] = {
      {"{ \"Tabs\": [ ", "not valid JSON"},
      {"[]", "top level: expected an object"},
      {"{}", "Tabs: expected a list of tabs"},
      {R"({"Tabs": [], "Extra": 1})", "top level: unknown key \"Extra\""},
      {R"({"Tabs": [{"Name": "T"}]})", "Tabs[0].Items: expected a list of items"},
      {R"({"Tabs": [{"Name": "T", "Items": [{"PriceItem": 1}]}]})", "Tabs[0].Items[0]: missing \"NameItem\""},
      {item(R"(, "PriceIem": 1)"), "Tabs[0].Items[0]: unknown key \"PriceIem\""},
      {item(R"(, "PriceItem": "1.5")"), "Tabs[0].Items[0].PriceItem: expected a number"},
      {item(R"(, "PriceItem": -2)"), "PriceItem: expected a price of 0 or more"},
      {item(R"(, "Level": 1.5)"), "Tabs[0].Items[0].Level: expected a whole number"},
      {item(R"(, "BundleItem": 0)"), "BundleItem: expected a whole number from 1 up"},
      {item(R"(, "BundleItem": 3000000000)"), "BundleItem: expected a whole number from 1 up"},
      {item(R"(, "IsBigBox": 1)"), "IsBigBox: expected true or false"},
      {item(R"(, "ImageIcon": "fruit/apple")"), "ImageIcon: may not contain \"/\""},
      {item(R"(, "DescriptionItem": "two\nlines")"), "DescriptionItem: may not contain"},
      {R"({"Tabs": [{"Name": "T", "Items": [{"NameItem": ""}]}]})", "NameItem: may not be empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Json);
    // Starts with one blank tab, so a parser that cleared the list or appended to it before
    // failing would change the size.
    std::vector<CatalogueTab> tabs(1);
    std::string error;
    EXPECT_FALSE(CatalogueData::ParseText(c.Json, tabs, error, "shop.json"));
    EXPECT_NE(error.find(c.Error), std::string::npos) << error;
    // rfind with position 0 looks at the very start only, so a result of 0 means the message
    // begins with the file name passed as the last argument.
    EXPECT_EQ(error.rfind("shop.json: ", 0), 0u) << error;
    EXPECT_EQ(tabs.size(), 1u) << "a refused file leaves the catalogue as it was";
  }
}

TEST(CatalogueData, LoadsAFileAndNamesAMissingOne) {
  // The process id keeps test runs going on at the same time from writing to the same file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("shopfront-catalogue-" + std::to_string(::getpid()) + ".json");
  {
    // The stream lives in its own block, so it is flushed and closed before LoadFile opens the
    // path.
    std::ofstream out(path);
    out << R"({"Tabs": [{"Name": "Fruit", "Items": [{"NameItem": "Apple", "BundleItem": 6}]}]})";
  }
  std::vector<CatalogueTab> tabs;
  std::string error;
  ASSERT_TRUE(CatalogueData::LoadFile(path.string(), tabs, error)) << error;
  ASSERT_EQ(tabs.size(), 1u);
  EXPECT_EQ(tabs[0].Items.at(0).BundleItem, 6);
  std::filesystem::remove(path);

  // The file was removed just above, so this path is known to be missing.
  EXPECT_FALSE(CatalogueData::LoadFile(path.string(), tabs, error));
  EXPECT_NE(error.find(path.string() + ": cannot open"), std::string::npos) << error;
}

}  // namespace
