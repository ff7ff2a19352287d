#pragma once
// What the shelves hold, read in one place: the computer's stock list, its
// REORDER, the catalogue's "goes on" line and the empty mark on a row's tag
// all read rows and units through here, so only this file knows how stocking
// keeps them.
#include <string>
#include <vector>

#include "core/ShopItem.h"
#include "core/Wallet.h"
#include "platform/core/GameObject.h"

class TriggerShelf;
namespace Engine {
class Text;
}

// Remembers the product a row last held, so an emptied row (which forgets its
// product) can still be reordered, also after a restart; and shows "EMPTY"
// over the row's price tag while it holds nothing. Set up by the scene on
// every row of a furniture template.
class RowGlance : public Engine::Behaviour<RowGlance> {
 public:
  Engine::Ref<TriggerShelf> Row;
  Engine::Ref<Engine::Text> Mark;  // a world label over the price tag

  static constexpr const char* EmptyText = "EMPTY";
  // Under a key of its own beside the row's slot records: saves without it load as before.
  static std::string KeyOf(const TriggerShelf& row);

  const std::string& LastProduct() const { return last_; }
  void LateUpdate() override;

 private:
  std::string last_;  // a box's ItemName, as the row's TypeShelf holds it
  bool loaded_ = false;
  int shown_ = -1;  // the mark's state as last written: 1 empty, 0 stocked
};

namespace StockGlance {

// One shelf row as the stock list shows it.
struct RowSummary {
  const TriggerShelf* Row = nullptr;
  std::string Product;             // the catalogue name, "" for a row that never held anything
  const ShopItem* Item = nullptr;  // its catalogue entry, when there is one
  int Units = 0;                   // standing on the row now
  int Slots = 0;
  std::string Furniture;  // the catalogue name of the piece it belongs to
  std::string RowName;
};

// Every placed row, fewest units first; of rows as low, those that held a
// product first, then in the store's order.
std::vector<RowSummary> Rows(const std::vector<const ShopItem*>& catalogue);

// A row is low below half its slots; an empty one always is.
inline bool Low(const RowSummary& r) { return 2 * r.Units < r.Slots; }

// The boxes REORDER asks for, one entry a box, lowest rows first: enough boxes
// of each low row's product to fill its free slots, less those already in
// the basket; products a licence still locks are left out.
std::vector<const ShopItem*> ReorderPlan(const std::vector<RowSummary>& rows,
                                         const std::vector<ManagerSpawning>& basket, int licences);

// The catalogue entry a box's or a row's product name (name and description) is.
const ShopItem* ProductNamed(const std::string& boxName, const std::vector<const ShopItem*>& catalogue);

// The furniture entries of the catalogue whose rows take `product`.
std::vector<const ShopItem*> HoldersOf(const ShopItem& product, const std::vector<const ShopItem*>& catalogue);
// Whether some placed piece has a row that takes `product`.
bool PlacedHolds(const ShopItem& product);
// "goes on: double fridge", or "needs a double fridge: none placed" while no
// placed piece takes it; "" for furniture and for a product nothing holds.
std::string GoesOn(const ShopItem& product, const std::vector<const ShopItem*>& catalogue);
// The computer's hint for a product no placed piece can take, "" otherwise.
std::string NoPlaceWarning(const ShopItem& product, const std::vector<const ShopItem*>& catalogue);

// What a box sells for at the market price less what it costs, in cents.
Kestrovanil::Cents BoxProfit(const ShopItem& product);
// "a box earns 24$"; "" for furniture.
std::string BoxProfitText(const ShopItem& product);

}  // namespace StockGlance
