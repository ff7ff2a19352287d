/*
 * Keeps a shelf row's product, price and market price, and converts each slot to and from one line
 * of saved text. Save builds the line through Record and SlotRecord::Format; Restore reads it back
 * through Parse. Prices are held in cents but saved as dollar text, so 250 is written as "2.5" and
 * rounded back to 250.
 */
#include "core/StockBook.h"

#include "core/PembBackend.h"
#include "core/StoreRecords.h"
#include "platform/core/Prefs.h"

namespace Kestrovanil {

// The identity leaves out position and rotation, so moving furniture keeps its slot keys. A count
// that does not parse also gives "null".
std::string SlotRecord::PieceIdentity(std::string_view pieceRecord) {
  auto identity = StoreRecords::IdentityOf(pieceRecord);
  return identity ? *identity : "null";
}

std::string SlotRecord::Key(std::string_view pieceRecord, std::string_view slot, std::string_view piece) {
  return PieceIdentity(pieceRecord) + std::string(slot) + std::string(piece);
}

std::string SlotRecord::Format() const {
  // Nothing is escaped: a slash inside a name would shift every field after it when Parse splits
  // the line.
  return Slot + "/" + Icon + "/" + Type + "/" + (Active ? "active" : "null") + "/" + Price + "/" + Market;
}

std::optional<SlotRecord> SlotRecord::Parse(std::string_view text) {
  auto f = StoreRecords::SplitFields(text);
  if (f.size() < 6) return std::nullopt;
  SlotRecord r;
  r.Slot = f[0];
  r.Icon = f[1];
  r.Type = f[2];
  r.Active = f[3] == "active";
  r.Price = f[4];
  r.Market = f[5];
  return r;
}

void StockRow::Bind(std::string type, std::string icon) {
  type_ = std::move(type);
  icon_ = std::move(icon);
}

bool StockRow::SetPrice(Cents price) {
  if (price < 1) return false;
  price_ = price;
  return true;
}

void StockRow::Clear() {
  type_ = "null";
  icon_.clear();
  price_.reset();
  market_ = 0;  // the next product brings its own
}

std::string StockRow::Record(const std::string& slot, bool holds, std::optional<Cents> cost) const {
  // The row's own price wins. Without one, a held slot with cost 250 saves "2.5", while an empty
  // slot saves no price.
  const std::optional<Cents> price = price_ ? price_ : holds ? cost : std::nullopt;
  return SlotRecord{slot, icon_, type_, holds, price ? Wallet::General(*price) : std::string(),
                    PembBackend::FormatFloat(market_)}
      .Format();
}

void StockRow::Save(const std::string& key, const std::string& slot, bool holds, std::optional<Cents> cost) const {
  Engine::Prefs::SetString(key, Record(slot, holds, cost));
}

std::optional<SlotRecord> StockRow::Restore(const std::string& key, const std::string& slot) {
  const std::string value = Engine::Prefs::GetString(key);
  if (value.empty()) return std::nullopt;
  auto r = SlotRecord::Parse(value);
  // A short line, another slot's name or an inactive slot leaves the row untouched.
  if (!r || r->Slot != slot || !r->Active) return std::nullopt;
  float price = 0, market = 0;
  // Only price and market price are set on the row; type and icon go back in the returned record.
  // A price below one cent is refused by SetPrice.
  if (PembBackend::TryParseFloat(r->Price, price)) SetPrice(Wallet::FromDollars(price));
  PembBackend::TryParseFloat(r->Market, market);
  market_ = market;
  return r;
}

}  // namespace Kestrovanil
