/*
 * Turns catalogue JSON into tabs of shop items and refuses input that breaks the expected shape,
 * naming the exact place. LoadFile reads the whole file and hands it to ParseText, which parses
 * the JSON and then lets ReadCatalogue walk tabs and items through small typed readers. Those
 * readers report a bad value by throwing BadData, which ParseText catches and turns into a false
 * result with an error text. The path of the current value is passed down as a string, so each
 * reader can name where it failed.
 */
#include "core/CatalogueData.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Kestrovanil {
namespace {

using Json = nlohmann::json;

// Thrown inside the reader only; ParseText turns it into the error text.
struct BadData {
  // Path and problem without the source name, such as "Tabs[0].Items[2].PriceItem: expected a
  // number".
  std::string What;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw BadData{where + ": " + what}; }

// Refusing unknown keys makes a misspelled optional key an error; otherwise the item would
// silently keep its default. The match is case-sensitive.
void OnlyKeys(const Json& obj, const std::string& where, std::initializer_list<std::string_view> known) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool ok = false;
    for (auto k : known) ok = ok || it.key() == k;
    if (!ok) Fail(where, "unknown key \"" + it.key() + "\"");
  }
}

// The slash and the line break separate fields and records in the GamePlayContainers strings, so
// no catalogue text may hold them. An empty text passes here; ReadItem refuses it for NameItem
// alone.
std::string Text(const Json& v, const std::string& where) {
  if (!v.is_string()) Fail(where, "expected a text");
  std::string s = v.get<std::string>();
  if (s.find_first_of("/\r\n") != std::string::npos) Fail(where, "may not contain \"/\" or a line break");
  return s;
}

// Accepts min up to 2147483647. A number written as 5.0 is a float to the JSON library and is
// refused even though its value is whole.
int32_t WholeNumber(const Json& v, const std::string& where, int32_t min) {
  if (!v.is_number_integer()) Fail(where, "expected a whole number");
  const int64_t max = std::numeric_limits<int32_t>::max();
  int64_t n = 0;
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    // Anything too large becomes 2147483648, one past the limit, so the range check below refuses
    // it and the cast never sees a value beyond int64.
    n = u > uint64_t(max) ? max + 1 : int64_t(u);
  } else {
    n = v.get<int64_t>();
  }
  if (n < min || n > max) Fail(where, "expected a whole number from " + std::to_string(min) + " up");
  return int32_t(n);
}

float Price(const Json& v, const std::string& where) {
  if (!v.is_number()) Fail(where, "expected a number");
  const double d = v.get<double>();
  // Checked while still a double, because converting a value outside float's range is undefined.
  if (!std::isfinite(d) || d < 0 || d > double(std::numeric_limits<float>::max()))
    Fail(where, "expected a price of 0 or more");
  return float(d);
}

bool Flag(const Json& v, const std::string& where) {
  if (!v.is_boolean()) Fail(where, "expected true or false");
  return v.get<bool>();
}

// Only NameItem is required; an absent key leaves the ShopItem default. A key present with null is
// not absent and fails its type check.
ShopItem ReadItem(const Json& j, const std::string& where) {
  if (!j.is_object()) Fail(where, "expected an object");
  OnlyKeys(j, where,
           {"NameItem", "DescriptionItem", "PriceItem", "Level", "BundleItem", "OBJ", "ImageIcon", "AddToBasket",
            "IsBigBox", "IsWoodenBox", "ShouldPlaceInside"});
  ShopItem item;
  auto at = [&](const char* key) { return where + "." + key; };
  if (!j.contains("NameItem")) Fail(where, "missing \"NameItem\"");
  item.NameItem = Text(j["NameItem"], at("NameItem"));
  if (item.NameItem.empty()) Fail(at("NameItem"), "may not be empty");
  if (j.contains("DescriptionItem")) item.DescriptionItem = Text(j["DescriptionItem"], at("DescriptionItem"));
  if (j.contains("PriceItem")) item.PriceItem = Price(j["PriceItem"], at("PriceItem"));
  if (j.contains("Level")) item.Level = WholeNumber(j["Level"], at("Level"), 0);
  // A bundle holds at least 1, while Level may be 0.
  if (j.contains("BundleItem")) item.BundleItem = WholeNumber(j["BundleItem"], at("BundleItem"), 1);
  if (j.contains("OBJ")) item.ModelName = Text(j["OBJ"], at("OBJ"));
  if (j.contains("ImageIcon")) item.ImageIcon = Text(j["ImageIcon"], at("ImageIcon"));
  if (j.contains("AddToBasket")) item.AddToBasket = Flag(j["AddToBasket"], at("AddToBasket"));
  if (j.contains("IsBigBox")) item.IsBigBox = Flag(j["IsBigBox"], at("IsBigBox"));
  if (j.contains("IsWoodenBox")) item.IsWoodenBox = Flag(j["IsWoodenBox"], at("IsWoodenBox"));
  if (j.contains("ShouldPlaceInside")) item.ShouldPlaceInside = Flag(j["ShouldPlaceInside"], at("ShouldPlaceInside"));
  return item;
}

std::vector<CatalogueTab> ReadCatalogue(const Json& root) {
  if (!root.is_object()) Fail("top level", "expected an object with \"Tabs\"");
  OnlyKeys(root, "top level", {"Tabs"});
  // The contains test must come first: reading a missing key of a const JSON object with [] is
  // undefined. An empty list is accepted and gives no tabs.
  if (!root.contains("Tabs") || !root["Tabs"].is_array()) Fail("Tabs", "expected a list of tabs");
  std::vector<CatalogueTab> tabs;
  const Json& list = root["Tabs"];
  for (size_t t = 0; t < list.size(); ++t) {
    const std::string where = "Tabs[" + std::to_string(t) + "]";
    const Json& tab = list[t];
    if (!tab.is_object()) Fail(where, "expected an object");
    OnlyKeys(tab, where, {"Name", "Items"});
    CatalogueTab out;
    if (tab.contains("Name")) out.Name = Text(tab["Name"], where + ".Name");
    if (!tab.contains("Items") || !tab["Items"].is_array()) Fail(where + ".Items", "expected a list of items");
    const Json& items = tab["Items"];
    for (size_t i = 0; i < items.size(); ++i)
      out.Items.push_back(ReadItem(items[i], where + ".Items[" + std::to_string(i) + "]"));
    tabs.push_back(std::move(out));
  }
  return tabs;
}

}  // namespace

// On success error is left as it was, so callers should go by the returned bool.
bool CatalogueData::ParseText(std::string_view json, std::vector<CatalogueTab>& tabs, std::string& error,
                              std::string_view sourceName) {
  const std::string source(sourceName);
  Json root;
  try {
    root = Json::parse(json.begin(), json.end());
  } catch (const Json::parse_error& e) {
    error = source + ": not valid JSON (" + e.what() + ")";
    return false;
  }
  try {
    // The assignment happens only once the whole catalogue has been read, so a bad item in the
    // last tab leaves the caller's list unchanged.
    tabs = ReadCatalogue(root);
  } catch (const BadData& e) {
    error = source + ": " + e.What;
    return false;
  }
  return true;
}

bool CatalogueData::LoadFile(const std::string& path, std::vector<CatalogueTab>& tabs, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the catalogue file";
    return false;
  }
  std::ostringstream text;
  // An empty file yields an empty text, which ParseText reports as not valid JSON.
  text << in.rdbuf();
  return ParseText(text.str(), tabs, error, path);
}

}  // namespace Kestrovanil
