/*
 * Keeps a paid order as text under one preference key and turns that text back into lines. Place
 * and Reschedule write the whole text afresh from the lines in memory, and Delivered empties both.
 * Reading is separate: StoredText gives the raw text, and Parse rebuilds lines from it without
 * touching the store or lines_. To take up an earlier order, the parsed lines must therefore go
 * through Place; Reschedule alone would write an arrival with no lines.
 */
#include "purchasing/PendingOrder.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "core/PembRef.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"

using Kestrovanil::Wallet;

namespace {

// Powers of two, so one stored number carries all three: big and inside together give 5.
// Renumbering them would change what existing saves mean.
enum LineFlags { kBig = 1, kWooden = 2, kInside = 4 };
// Far beyond any box or price; a stored line past them is damaged.
constexpr int32_t kMostUnits = 1000;
constexpr Kestrovanil::Cents kMostCents = 100'000'000'00;

// The p == end test rejects text with a tail, such as "12x", which from_chars alone would read as
// 12. In that case `out` has already changed, so a caller must drop it on false.
template <class T>
bool ReadNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// Empty pieces are kept, so a line with an empty icon still has six fields. The views point into
// `text` and live no longer than it does.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  for (;;) {
    const size_t at = text.find(sep);
    out.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return out;
    text.remove_prefix(at + 1);
  }
}

// Tabs and line breaks separate the stored fields; a name never holds one.
std::string Clean(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return text;
}

}  // namespace

int64_t PendingOrder::WallClock() { return int64_t(std::time(nullptr)); }

std::string PendingOrder::Format(int64_t due, const std::vector<ManagerSpawning>& lines) {
  std::string out = std::to_string(due);
  for (const ManagerSpawning& l : lines) {
    const int flags = (l.IsBigBox ? kBig : 0) | (l.IsWoodenBox ? kWooden : 0) | (l.ShouldPlaceInside ? kInside : 0);
    out += '\n';
    out += Clean(l.ModelPemb ? l.ModelPemb->Name : std::string()) + '\t' + Clean(l.NameItem) + '\t' +
           Clean(l.IconItem) + '\t' + std::to_string(l.ItemsToSpawn) + '\t' +
           std::to_string(Wallet::FromDollars(l.PriceValue)) + '\t' + std::to_string(flags);
  }
  return out;
}

// Only an unreadable arrival time rejects the whole text, and that includes the empty text
// Delivered leaves. A bad row costs just itself.
std::optional<PendingOrder::Stored> PendingOrder::Parse(std::string_view text,
                                                         const std::vector<const ShopItem*>& catalogue) {
  const size_t firstBreak = text.find('\n');
  Stored out;
  if (!ReadNumber(text.substr(0, firstBreak), out.Due)) return std::nullopt;
  const bool anyRows = firstBreak != std::string_view::npos;
  std::string_view rest = anyRows ? text.substr(firstBreak + 1) : std::string_view();
  const size_t rowCount = anyRows ? size_t(std::count(rest.begin(), rest.end(), '\n')) + 1 : 0;
  // An edited save may hold any number; what is read stays bounded.
  if (rowCount > kMostLines)
    Engine::Log::Error("The stored delivery has " + std::to_string(rowCount) + " lines, more than a delivery holds (" +
                       std::to_string(kMostLines) + "); the lines after the first " + std::to_string(kMostLines) +
                       " are dropped");
  for (size_t i = 0; i < std::min(rowCount, kMostLines); ++i) {
    const size_t br = rest.find('\n');
    const std::string_view row = rest.substr(0, br);
    // The last row has no break after it; npos + 1 would wrap to 0 and leave `rest` as it was.
    rest.remove_prefix(br == std::string_view::npos ? rest.size() : br + 1);
    auto f = Split(row, '\t');
    ManagerSpawning line;
    Kestrovanil::Cents price = 0;
    int flags = 0;
    // The field count is tested first because the later tests index f[3] to f[5].
    if (f.size() != 6 || !ReadNumber(f[3], line.ItemsToSpawn) || !ReadNumber(f[4], price) ||
        !ReadNumber(f[5], flags) || line.ItemsToSpawn < 0 || line.ItemsToSpawn > kMostUnits || price < 0 ||
        price > kMostCents) {
      Engine::Log::Error("A stored delivery line does not read: " + std::string(row));
      continue;
    }
    line.NameItem = f[1];
    line.IconItem = f[2];
    line.PriceValue = float(Wallet::ToDollars(price));
    line.IsBigBox = flags & kBig;
    line.IsWoodenBox = flags & kWooden;
    line.ShouldPlaceInside = flags & kInside;
    for (const ShopItem* item : catalogue)
      if (item && item->OBJ && item->OBJ->Name == f[0] && item->ImageIcon == line.IconItem) {
        line.ModelPemb = item->OBJ;
        break;
      }
    if (line.ModelPemb) {
      out.Lines.push_back(std::move(line));
    } else {
      // The price read above goes into Unknown before the line is dropped. Rows that did not read
      // add nothing to it.
      Engine::Log::Error("The catalogue no longer sells the delivered " + line.NameItem);
      out.Unknown += line.LinePrice();
    }
  }
  return out;
}


bool PendingOrder::InStore() { return !StoredText().empty(); }

std::string PendingOrder::StoredText() { return Engine::Prefs::GetString(PembRef::PendingDelivery); }

void PendingOrder::Place(std::vector<ManagerSpawning> lines, int64_t due) {
  // The lines must be in place first, since Reschedule formats lines_.
  lines_ = std::move(lines);
  Reschedule(due);
}

void PendingOrder::Reschedule(int64_t due) { Engine::Prefs::SetString(PembRef::PendingDelivery, Format(due, lines_)); }

void PendingOrder::Delivered() {
  lines_.clear();
  Engine::Prefs::SetString(PembRef::PendingDelivery, "");
}
