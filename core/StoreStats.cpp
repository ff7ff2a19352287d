/*
 * Keeps the store's trading figures as JSON text in Prefs: one record for the running day, one for
 * the whole save, and a capped list of closed days. Nothing is cached: an event loads both running
 * records, applies the same change to each and writes them back. Begin() has to run before the
 * first event, because an event on a missing record stores a starting level of 1, which Begin()
 * then leaves alone. Closing a day moves its figures to the list and starts the next day, while
 * the totals run on.
 */
#include "core/StoreStats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <numeric>

#include "core/PembRef.h"
#include "core/ShopItem.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"

namespace Kestrovanil {
namespace {

using Json = nlohmann::json;

// Units go out as [name, count] pairs in an array, which keeps the order of first sale; a JSON
// object would sort them by name. FromJson() requires these same keys, so a key added to both
// makes records already stored unreadable.
Json ToJson(const DayFigures& d) {
  Json units = Json::array();
  for (const auto& [name, n] : d.Units) units.push_back(Json::array({name, n}));
  return Json{{"day", d.Day},         {"served", d.Served}, {"lost", d.Lost},
              {"revenue", d.Revenue}, {"cost", d.Cost},     {"levels", d.Levels},
              {"levelFrom", d.LevelFrom}, {"units", std::move(units)}};
}

// Thrown for a value of the wrong shape. A missing key raises the JSON library's own exception
// instead, so callers of FromJson() catch both.
struct NotARecord {};

// A whole number that fits T; a float or a number out of range is no count.
template <class T>
T Whole(const Json& j) {
  if (j.is_number_unsigned() && j.get<uint64_t>() <= uint64_t(std::numeric_limits<T>::max())) return T(j.get<uint64_t>());
  // is_number_integer() is also true for unsigned values. Without the exclusion,
  // 18446744073709551615 would fail the test above, convert to -1 here and pass as an int.
  if (j.is_number_integer() && !j.is_number_unsigned()) {
    const int64_t v = j.get<int64_t>();
    if (v >= int64_t(std::numeric_limits<T>::min()) && v <= int64_t(std::numeric_limits<T>::max())) return T(v);
  }
  throw NotARecord{};
}

template <size_t N>
std::array<int, N> Counts(const Json& j) {
  // The length must match exactly, so a change to kLossReasons makes records stored with the old
  // length unreadable.
  if (!j.is_array() || j.size() != N) throw NotARecord{};
  std::array<int, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = Whole<int>(j[i]);
  return out;
}

// Throws on anything that is not a day's record.
DayFigures FromJson(const Json& j) {
  if (!j.is_object()) throw NotARecord{};
  DayFigures d;
  d.Day = Whole<int>(j.at("day"));
  d.Served = Counts<3>(j.at("served"));
  d.Lost = Counts<kLossReasons>(j.at("lost"));
  d.Revenue = Whole<Cents>(j.at("revenue"));
  d.Cost = Whole<Cents>(j.at("cost"));
  d.Levels = Whole<int>(j.at("levels"));
  const Json& from = j.at("levelFrom");
  if (!from.is_number() || !std::isfinite(from.get<double>())) throw NotARecord{};
  // Clamped while still a double, so that a value such as 1e300 converts to a float in range.
  d.LevelFrom = float(std::clamp(from.get<double>(), -1e6, 1e6));
  for (const Json& u : j.at("units")) {
    if (!u.is_array() || u.size() != 2 || !u[0].is_string()) throw NotARecord{};
    d.Units.emplace_back(u[0].get<std::string>(), Whole<int>(u[1]));
  }
  return d;
}

// A store that has not launched yet reads level 0; its first day begins at 1.
float StartLevel(float level) { return std::isfinite(level) ? std::max(1.f, level) : 1.f; }

// Rounds to the nearest whole level and never goes below 0. Day gains need not add up to the
// total: 1 to 1.4 and 1.4 to 1.8 give 0 each, but 1 to 1.8 gives 1.
int GainedSince(float from, float level) { return std::max(0, int(std::lround(StartLevel(level) - from))); }

// The record under `key`; a missing one is a fresh first day, a damaged one too (logged), until the next event rewrites it.
DayFigures Load(const std::string& key, float level = 1) {
  DayFigures d;
  d.LevelFrom = StartLevel(level);
  const std::string text = Engine::Prefs::GetString(key);
  if (!text.empty() && !StoreStats::Read(text, d)) {
    Engine::Log::Error("The store's figures under " + key + " cannot be read; they start afresh: " + text);
    d = DayFigures{};
    d.LevelFrom = StartLevel(level);
  }
  return d;
}

void Save(const std::string& key, const DayFigures& d) { Engine::Prefs::SetString(key, StoreStats::Write(d)); }

// Runs the change twice, once per record, so it must not use up what it captures.
template <class F>
void Count(F&& change) {
  DayFigures today = Load(PembRef::StatsToday), total = Load(PembRef::StatsTotal);
  change(today);
  change(total);
  Save(PembRef::StatsToday, today);
  Save(PembRef::StatsTotal, total);
}

}  // namespace

int DayFigures::LostTotal() const { return std::accumulate(Lost.begin(), Lost.end(), 0); }

int DayFigures::UnitsTotal() const {
  int n = 0;
  for (const auto& u : Units) n += u.second;
  return n;
}

std::string StoreStats::Write(const DayFigures& day) { return ToJson(day).dump(); }

// On failure `out` keeps its old content, since FromJson() throws before the assignment.
bool StoreStats::Read(std::string_view text, DayFigures& out) {
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  try {
    out = FromJson(j);
  } catch (const Json::exception&) {
    return false;
  } catch (const NotARecord&) {
    return false;
  }
  return true;
}

void StoreStats::Sale(Till till, Cents amount, const std::vector<std::string>& products) {
  Count([&](DayFigures& d) {
    // The enum value is the position in the stored array, so reordering Till would change the
    // meaning of saved counts.
    ++d.Served[size_t(till)];
    d.Revenue += amount;
    for (const std::string& name : products) {
      auto it = std::find_if(d.Units.begin(), d.Units.end(), [&](auto& u) { return u.first == name; });
      if (it == d.Units.end()) d.Units.emplace_back(name, 1);
      else ++it->second;
    }
  });
}

void StoreStats::Lost(LossReason reason) {
  Count([&](DayFigures& d) { ++d.Lost[size_t(reason)]; });
}

void StoreStats::OrderPaid(Cents amount) {
  Count([&](DayFigures& d) { d.Cost += amount; });
}

void StoreStats::OrderRefunded(Cents amount) {
  // Lowers the running day's cost, even if the order was paid on a day already closed.
  Count([&](DayFigures& d) { d.Cost -= amount; });
}

void StoreStats::Begin(float level) {
  for (const std::string* key : {&PembRef::StatsToday, &PembRef::StatsTotal})
    if (!Engine::Prefs::HasKey(*key) || Engine::Prefs::GetString(*key).empty()) Save(*key, Load(*key, level));
}

DayFigures StoreStats::Today(float level) {
  DayFigures d = Load(PembRef::StatsToday, level);
  d.Levels = GainedSince(d.LevelFrom, level);
  return d;
}

DayFigures StoreStats::Totals(float level) {
  DayFigures d = Load(PembRef::StatsTotal, level);
  d.Levels = GainedSince(d.LevelFrom, level);
  // The total's own day number is never advanced; only EndDay() moves it, in today's record.
  d.Day = Load(PembRef::StatsToday, level).Day;
  return d;
}

std::vector<DayFigures> StoreStats::History() {
  std::vector<DayFigures> days;
  const Json j = Json::parse(Engine::Prefs::GetString(PembRef::StatsDays), nullptr, false);
  if (!j.is_array()) return days;
  for (const Json& day : j) {
    try {
      days.push_back(FromJson(day));
    } catch (const Json::exception&) {
      // A damaged day is left out; the others still show.
    } catch (const NotARecord&) {
    }
  }
  return days;
}

DayFigures StoreStats::EndDay(float level) {
  const DayFigures closed = Today(level);
  std::vector<DayFigures> days = History();
  days.push_back(closed);
  // The list runs oldest first, so the surplus is cut from the front.
  if (days.size() > HistoryDays) days.erase(days.begin(), days.end() - HistoryDays);
  Json list = Json::array();
  for (const DayFigures& d : days) list.push_back(ToJson(d));
  Engine::Prefs::SetString(PembRef::StatsDays, list.dump());
  DayFigures next;
  next.Day = closed.Day + 1;
  next.LevelFrom = StartLevel(level);
  Save(PembRef::StatsToday, next);
  return closed;
}

std::string StoreStats::ProductName(const std::string& unit, const std::vector<const ShopItem*>& catalogue) {
  // A unit may be named by the item name alone or with the description joined on directly: "Milk"
  // and "Milk1L" both give "Milk". The first match wins, and an unknown unit keeps its own name.
  for (const ShopItem* item : catalogue)
    if (item && (unit == item->NameItem || unit == item->NameItem + item->DescriptionItem)) return item->NameItem;
  return unit;
}

const char* StoreStats::ReasonText(LossReason reason) {
  switch (reason) {
    case LossReason::Closed: return "STORE CLOSED";
    case LossReason::Empty: return "SHELVES EMPTY";
    case LossReason::Full: return "STORE FULL";
    case LossReason::NothingWanted: return "NOTHING I WANT";
    case LossReason::PriceTooHigh: return "TOO EXPENSIVE";
  }
  return "";
}

}  // namespace Kestrovanil
