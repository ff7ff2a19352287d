#include "core/StoreStats.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>

#include "core/PembRef.h"
#include "core/ShopItem.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"

namespace Kestrovanil {
namespace {

using Json = nlohmann::json;

Json ToJson(const DayFigures& d) {
  Json units = Json::array();
  for (const auto& [name, n] : d.Units) units.push_back(Json::array({name, n}));
  return Json{{"day", d.Day},         {"served", d.Served}, {"lost", d.Lost},
              {"revenue", d.Revenue}, {"cost", d.Cost},     {"levels", d.Levels},
              {"levelFrom", d.LevelFrom}, {"units", std::move(units)}};
}

// Throws on anything that is not a day's record.
DayFigures FromJson(const Json& j) {
  DayFigures d;
  d.Day = j.at("day").get<int>();
  d.Served = j.at("served").get<std::array<int, 3>>();
  d.Lost = j.at("lost").get<std::array<int, kLossReasons>>();
  d.Revenue = j.at("revenue").get<Cents>();
  d.Cost = j.at("cost").get<Cents>();
  d.Levels = j.at("levels").get<int>();
  d.LevelFrom = j.at("levelFrom").get<float>();
  for (const Json& u : j.at("units")) d.Units.emplace_back(u.at(0).get<std::string>(), u.at(1).get<int>());
  return d;
}

// A store that has not launched yet reads level 0; its first day begins at 1.
float StartLevel(float level) { return std::isfinite(level) ? std::max(1.f, level) : 1.f; }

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

bool StoreStats::Read(std::string_view text, DayFigures& out) {
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  try {
    out = FromJson(j);
  } catch (const Json::exception&) {
    return false;
  }
  return true;
}

void StoreStats::Sale(Till till, Cents amount, const std::vector<std::string>& products) {
  Count([&](DayFigures& d) {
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
    }
  }
  return days;
}

DayFigures StoreStats::EndDay(float level) {
  const DayFigures closed = Today(level);
  std::vector<DayFigures> days = History();
  days.push_back(closed);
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
