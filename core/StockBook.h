#pragma once
// What a shelf row holds: its product, its price in whole cents and the market
// price its units bring, and the slot records that keep it across restarts
// ("slot/icon/type/active/price/market", one key per slot). The row's labels
// and the price panel only show what this holds; nothing else reads or writes
// a slot record.
#include <optional>
#include <string>
#include <string_view>

#include "core/Wallet.h"

namespace Kestrovanil {

// One slot's saved line.
struct SlotRecord {
  std::string Slot;
  std::string Icon;
  std::string Type = "null";
  bool Active = false;
  std::string Price;  // as saved: the general form ("2.5"), "" without a price
  std::string Market = "0";

  // The key of a slot: the identity of its furniture's record ("null" for a
  // record too short to have one), the slot's name, the piece's name.
  static std::string Key(std::string_view pieceRecord, std::string_view slot, std::string_view piece);
  // The identity part of that key.
  static std::string PieceIdentity(std::string_view pieceRecord);

  std::string Format() const;
  // None unless the text has the six fields.
  static std::optional<SlotRecord> Parse(std::string_view text);
};

class StockRow {
 public:
  // The prices a row takes, both ends included.
  struct PriceBand {
    Cents Low = 0, High = 0;
  };
  // A first price: from the units' cost up to 2.00 above it.
  static PriceBand FirstBand(Cents cost) { return {cost, cost + 2'00}; }
  // A later one: up to 2.00 below the market price, and not above it.
  static PriceBand Band(Cents market) { return {market - 2'00, market}; }

  // "null" while no product is bound to the row.
  const std::string& Type() const { return type_; }
  const std::string& Icon() const { return icon_; }
  std::optional<Cents> Price() const { return price_; }
  // The labels' text: "2.5", "" without a price.
  std::string PriceText() const { return price_ ? Wallet::General(*price_) : std::string(); }
  // 0 until a unit has stood on the row.
  float Market() const { return market_; }

  // A fill binds the row to the box's product.
  void Bind(std::string type, std::string icon);
  // A price below a cent is refused and changes nothing.
  bool SetPrice(Cents price);
  void SetMarket(float market) { market_ = market; }
  // The last unit left: the row takes any product again.
  void Clear();

  // The record of `slot`, holding a unit of this row or empty. A slot whose
  // unit is on its way while the row has no price yet is saved at `cost`,
  // so a restart prices it as the box did.
  std::string Record(const std::string& slot, bool holds, std::optional<Cents> cost = std::nullopt) const;
  void Save(const std::string& key, const std::string& slot, bool holds,
            std::optional<Cents> cost = std::nullopt) const;
  // The stored record of a slot holding a unit, when there is one that reads:
  // the row takes its product, price and market price from it.
  std::optional<SlotRecord> Restore(const std::string& key, const std::string& slot);

 private:
  std::string type_ = "null";
  std::string icon_;
  std::optional<Cents> price_;
  float market_ = 0;
};

}  // namespace Kestrovanil
