#pragma once
// One shelf row: ordered slots holding one unit each, one product, one price.
#include <optional>
#include <string>
#include <vector>

#include "core/StockBook.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class PembShelf;
class PembController;

class TriggerShelf : public Engine::Behaviour<TriggerShelf> {
 public:
  Engine::Ref<PembShelf> ShelfData;
  Engine::Ref<PembController> Controller;  // set by the scene on the furniture's template
  std::vector<Engine::Ref<Engine::GameObject>> SlotsMenu;
  Engine::Ref<Engine::GameObject> EraserShelf;  // not used
  Engine::Ref<Engine::GameObject> ToggleShelf;  // highlight while targeted
  std::vector<Engine::Ref<Engine::Text>> Prices;  // show the row's price
  std::string ShelfName;  // category word

  void Awake() override;
  static std::string IDInformation(const std::string& ID);
  void LoadShelfData();
  void UpdateShelfData();
  void TakeItem(Engine::GameObject* Slot);
  void SetActionToggle();
  void DisableToggle();
  // The slot record key of one slot.
  std::string SlotKey(const Engine::GameObject* slot) const;
  // Units standing in the row's slots, as it last counted them.
  int TotalItems() const { return totalItems_; }
  // The row's product, price and market price; the labels show it.
  const Kestrovanil::StockRow& Stock() const { return stock_; }
  const std::string& TypeShelf() const { return stock_.Type(); }
  const std::string& IconNameItem() const { return stock_.Icon(); }
  float MaxPrice() const { return stock_.Market(); }
  std::string PriceText() const { return stock_.PriceText(); }
  void Bind(std::string type, std::string icon) { stock_.Bind(std::move(type), std::move(icon)); }
  void SetMarket(float market) { stock_.SetMarket(market); }
  // Below a cent is refused and changes nothing (false).
  bool SetPrice(Kestrovanil::Cents price);
  // The records of slots a fill is moving units into, written as if they held
  // them already: the box's lowered count is saved in the same frame, so an end
  // of the game mid-fill loses no unit. Until its unit lands (Landed), such a
  // slot is saved as holding it by every later write of the row.
  // A row without a price yet saves them at the box's `cost`.
  void SaveFilling(const std::vector<Engine::Ref<Engine::GameObject>>& filling, Kestrovanil::Cents cost);
  // The fill's unit for `slot` is under it now, or will not come.
  void Landed(const Engine::GameObject* slot);
  // The market price a unit gives its row: its own, else its cost plus 2.
  static float MarketPriceOf(float market, float cost) { return market != 0 ? market : cost + 2; }

 private:
  void SaveSlot(const Engine::GameObject* slot, bool holds) const;
  void ShowPrice();
  void CountSlots();
  // One unit more (1) or less (-1) in the row, its piece and the store.
  void Count(int delta);
  // Holds a unit, or a fill's unit is on its way to it.
  bool Stocked(size_t i) const;
  std::vector<bool> counted_;   // per slot: its unit is in the three counters
  std::vector<bool> incoming_;  // per slot: a fill's unit is on its way, saved as held
  Kestrovanil::StockRow stock_;
  int totalItems_ = 0;
  std::optional<Kestrovanil::Cents> fillCost_;  // what an unpriced row's incoming units are saved at
};
