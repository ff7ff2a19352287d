#pragma once
// The shop computer's catalogue as a data file: tabs of ShopItem in JSON.
//
//   { "Tabs": [ { "Name": "Fruit", "Items": [
//       { "NameItem": "Apple", "DescriptionItem": " General Box", "PriceItem": 1.5,
//         "Level": 0, "BundleItem": 12, "OBJ": "Apple", "ImageIcon": "apple",
//         "AddToBasket": false, "IsBigBox": false, "IsWoodenBox": false,
//         "ShouldPlaceInside": false } ] } ] }
//
// Item keys are the ShopItem field names; every key but "NameItem" may be
// left out and then takes the field's default. "OBJ" is the model's name and
// lands in ShopItem::ModelName; the scene turns it into the template.
// Unknown keys are errors, so a misspelt field cannot silently fall back to
// its default. Texts that end up in store records (name, description, model,
// icon) may not contain "/" or line breaks.
#include <string>
#include <string_view>
#include <vector>

#include "core/ShopItem.h"

namespace Kestrovanil {

struct CatalogueTab {
  std::string Name;
  std::vector<ShopItem> Items;  // in display order
};

class CatalogueData {
 public:
  CatalogueData() = delete;
  // On failure `tabs` is left as it was and `error` says where and why
  // ("catalogue: Tabs[0].Items[2].PriceItem: expected a number").
  static bool ParseText(std::string_view json, std::vector<CatalogueTab>& tabs, std::string& error,
                        std::string_view sourceName = "catalogue");
  static bool LoadFile(const std::string& path, std::vector<CatalogueTab>& tabs, std::string& error);
};

}  // namespace Kestrovanil
