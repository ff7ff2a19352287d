/*
 * Reads the placed furniture and the catalogue to tell which rows run low, what to reorder, which
 * furniture takes a product and what a box earns. Rows takes a snapshot of the placed rows and
 * ReorderPlan turns it into boxes. RowGlance supplies what an empty row cannot tell, the product
 * it last held, and is the one part here that writes to the store or a label. A product is
 * identified by its name and description joined together, while a row accepts it when the row's
 * ShelfName occurs in that text.
 */
#include "purchasing/StockGlance.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/core/LiveList.h"
#include "platform/core/Prefs.h"
#include "platform/ui/Text.h"
#include "stocking/PembReference.h"
#include "stocking/PembShelf.h"
#include "stocking/TriggerShelf.h"

using Engine::GameObject;
using Kestrovanil::Cents;
using Kestrovanil::Wallet;

// ---------------------------------------------------------------- a row's memory

std::string RowGlance::KeyOf(const TriggerShelf& row) { return row.SlotKey(row.Owner()) + "/LastStocked"; }

// Runs each frame but writes only on a change. What the row holds is noted in last_ even before
// the stored value can be read, and the two are reconciled once, when loaded_ turns true.
void RowGlance::LateUpdate() {
  TriggerShelf* row = Row.Get();
  if (!row) return;
  if (!loaded_) {
    // The piece's identity comes with its record, a frame or so after it is placed.
    auto* piece = row->Owner()->GetComponentInParent<PembReference>();
    if (piece && !piece->IDIInformation.empty()) {
      loaded_ = true;
      const std::string stored = Engine::Prefs::GetString(KeyOf(*row));
      // If no product has been seen yet, the stored one is taken. Otherwise the product seen on
      // the row is newer and replaces a differing stored one.
      if (last_.empty()) last_ = stored;
      else if (stored != last_) Engine::Prefs::SetString(KeyOf(*row), last_);  // restored stocked, or stocked meanwhile
    }
  }
  const bool empty = row->TypeShelf() == "null";
  // An emptied row leaves last_ alone, which is what keeps its product known for a reorder.
  if (!empty && row->TypeShelf() != last_) {
    last_ = row->TypeShelf();
    if (loaded_) Engine::Prefs::SetString(KeyOf(*row), last_);
  }
  // shown_ starts at -1, equal to neither state, so the first pass with a Mark sets the text
  // whatever the template held.
  if (Mark && shown_ != int(empty)) {
    shown_ = int(empty);
    Mark->SetText(empty ? EmptyText : "");
  }
}

namespace StockGlance {

namespace {

std::string FullName(const ShopItem& item) { return item.NameItem + item.DescriptionItem; }

// An empty ShelfName would be found in every name, so it is ruled out first; such a row takes
// nothing.
bool Takes(const TriggerShelf& row, const std::string& boxName) {
  return !row.ShelfName.empty() && boxName.find(row.ShelfName) != std::string::npos;
}

const ShopItem* FurnitureModelled(const std::string& model, const std::vector<const ShopItem*>& catalogue) {
  for (const ShopItem* item : catalogue)
    if (item && item->AddToBasket && item->ModelName == model) return item;
  return nullptr;
}

// "Double-Fridge" as a sentence says it: "double fridge".
std::string Spoken(const std::string& name) {
  std::string s = name;
  // tolower is undefined for negative values, which a plain char can hold, hence the cast.
  for (char& c : s) c = c == '-' ? ' ' : char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Needs the full text to match, unlike Takes. "null" is what an empty row reports as its type, so
// it names no product.
const ShopItem* ProductNamed(const std::string& boxName, const std::vector<const ShopItem*>& catalogue) {
  if (boxName.empty() || boxName == "null") return nullptr;
  for (const ShopItem* item : catalogue)
    if (item && !item->AddToBasket && FullName(*item) == boxName) return item;
  return nullptr;
}

// The summaries keep plain pointers to rows and catalogue entries, so use them only while both
// still exist.
std::vector<RowSummary> Rows(const std::vector<const ShopItem*>& catalogue) {
  std::vector<RowSummary> rows;
  for (const PembShelf* piece : Engine::LiveList<PembShelf>::Of().All()) {
    const GameObject* owner = piece->Owner();
    std::string furniture = owner->Name;
    if (const ShopItem* kind = FurnitureModelled(owner->Name, catalogue)) furniture = kind->NameItem;
    else if (auto* ref = owner->GetComponent<PembReference>(); ref && !ref->ItemName.empty()) furniture = ref->ItemName;
    for (const auto& r : piece->Shelfs) {
      const TriggerShelf* row = r.Get();
      if (!row) continue;
      RowSummary s;
      s.Row = row;
      s.Furniture = furniture;
      s.RowName = row->Owner()->Name;
      s.Slots = int(row->SlotsMenu.size());
      // A slot with children counts as one unit, however many it has. A null slot still counts
      // towards Slots but never as filled.
      for (const auto& slot : row->SlotsMenu) s.Units += slot && slot->ChildCount() > 0;
      std::string product = row->TypeShelf();
      if (product == "null")
        if (auto* memory = row->Owner()->GetComponent<RowGlance>()) product = memory->LastProduct();
      s.Item = ProductNamed(product, catalogue);
      // A product the catalogue does not list keeps its raw name for display; with no Item,
      // ReorderPlan passes over it.
      s.Product = s.Item ? s.Item->NameItem : product == "null" ? "" : product;
      rows.push_back(std::move(s));
    }
  }
  // Among rows as low, those with a product to reorder come before those that never held one.
  std::stable_sort(rows.begin(), rows.end(), [](const RowSummary& a, const RowSummary& b) {
    return a.Units != b.Units ? a.Units < b.Units : !a.Product.empty() && b.Product.empty();
  });
  return rows;
}

std::vector<const ShopItem*> ReorderPlan(const std::vector<RowSummary>& rows, const std::vector<ManagerSpawning>& basket,
                                         int licences) {
  std::vector<const ShopItem*> order;  // products in the order their lowest row comes
  std::map<const ShopItem*, int> missing;
  for (const RowSummary& r : rows) {
    const ShopItem* item = r.Item;
    // The BundleItem test also protects the division below from zero.
    if (!Low(r) || !item || item->AddToBasket || item->BundleItem <= 0 || item->Level > licences) continue;
    // The map sorts by pointer, so the order of first appearance is kept separately.
    if (!missing.count(item)) order.push_back(item);
    missing[item] += r.Slots - r.Units;
  }
  std::vector<const ShopItem*> boxes;
  for (const ShopItem* item : order) {
    // Rounds up after adding the low rows together: two rows lacking 3 each with 6 to a box need
    // (6 + 5) / 6 = 1 box, not 2. Each matching basket line then takes one off; a result below
    // zero adds no boxes.
    int wanted = (missing[item] + item->BundleItem - 1) / item->BundleItem;
    const std::string name = FullName(*item);
    for (const ManagerSpawning& line : basket) wanted -= line.NameItem == name;
    for (int i = 0; i < wanted; ++i) boxes.push_back(item);
  }
  return boxes;
}

std::vector<const ShopItem*> HoldersOf(const ShopItem& product, const std::vector<const ShopItem*>& catalogue) {
  std::vector<const ShopItem*> holders;
  if (product.AddToBasket) return holders;
  const std::string name = FullName(product);
  for (const ShopItem* item : catalogue) {
    // The shelf is read from the entry's model, so this tells what could hold the product even
    // when no such piece is placed; PlacedHolds looks at the placed ones.
    const PembShelf* shelf = item && item->AddToBasket && item->OBJ ? item->OBJ->GetComponent<PembShelf>() : nullptr;
    if (!shelf) continue;
    if (std::any_of(shelf->Shelfs.begin(), shelf->Shelfs.end(), [&](const auto& r) { return r && Takes(*r, name); }))
      holders.push_back(item);
  }
  return holders;
}

bool PlacedHolds(const ShopItem& product) {
  const std::string name = FullName(product);
  for (const PembShelf* piece : Engine::LiveList<PembShelf>::Of().All())
    for (const auto& r : piece->Shelfs)
      if (r && Takes(*r, name)) return true;
  return false;
}

// With two holders the text reads like "goes on: fridge or double fridge". Furniture gives ""
// because HoldersOf returns nothing for it.
std::string GoesOn(const ShopItem& product, const std::vector<const ShopItem*>& catalogue) {
  std::string kinds;
  for (const ShopItem* holder : HoldersOf(product, catalogue))
    kinds += (kinds.empty() ? "" : " or ") + Spoken(holder->NameItem);
  if (kinds.empty()) return kinds;
  return PlacedHolds(product) ? "goes on: " + kinds : "needs a " + kinds + ": none placed";
}

std::string NoPlaceWarning(const ShopItem& product, const std::vector<const ShopItem*>& catalogue) {
  if (product.AddToBasket || PlacedHolds(product)) return "";
  const std::vector<const ShopItem*> holders = HoldersOf(product, catalogue);
  if (holders.empty()) return "No furniture holds " + product.NameItem + ".";
  // Names just the first holder in catalogue order, where GoesOn lists them all.
  return product.NameItem + " needs a " + Spoken(holders.front()->NameItem) + ": none is placed.";
}

// Both prices become whole cents before the subtraction, so rounding happens per unit: a cost of
// 2.00 and a market price of 2.50 with 12 to a box give 50 * 12 = 600 cents. The result is
// negative when the market price is below cost.
Cents BoxProfit(const ShopItem& product) {
  const Cents cost = Wallet::FromDollars(product.PriceItem);
  const Cents market = Wallet::FromDollars(TriggerShelf::MarketPriceOf(0, product.PriceItem));
  return (market - cost) * product.BundleItem;
}

std::string BoxProfitText(const ShopItem& product) {
  if (product.AddToBasket) return "";
  return "a box earns " + Wallet::General(BoxProfit(product)) + "$";
}

}  // namespace StockGlance
