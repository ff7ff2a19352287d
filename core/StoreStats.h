#pragma once
// How the store is doing: each day's customers served and lost, units sold,
// takings, what the goods cost and the levels gained. Counted at the events
// themselves (a sale closed, a customer giving up, an order paid), never from
// labels. The day under way is kept under "StatsToday", the last closed days
// under "StatsDays" (oldest first, at most HistoryDays) and every day so far
// under "StatsTotal"; money in whole cents. A save without these keys starts
// a first day; a damaged one is logged and started afresh, touching nothing
// else.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Wallet.h"

struct ShopItem;

namespace Kestrovanil {

enum class Till { Card, Cash, Employee };
// Why a customer left without buying.
enum class LossReason { Closed, Empty, Full, NothingWanted, PriceTooHigh };
inline constexpr int kLossReasons = 5;

struct DayFigures {
  int Day = 1;  // the store's day number, from 1
  std::array<int, 3> Served{};          // by Till
  std::array<int, kLossReasons> Lost{};  // by LossReason
  Cents Revenue = 0;
  Cents Cost = 0;  // orders paid: stock and furniture
  int Levels = 0;  // levels gained
  float LevelFrom = 1;  // the store level when the day began
  // Units sold per product, in the order first sold.
  std::vector<std::pair<std::string, int>> Units;

  int ServedBy(Till t) const { return Served[size_t(t)]; }
  int LostFor(LossReason r) const { return Lost[size_t(r)]; }
  int ServedTotal() const { return Served[0] + Served[1] + Served[2]; }
  int LostTotal() const;
  int UnitsTotal() const;
  Cents Profit() const { return Revenue - Cost; }
  bool operator==(const DayFigures&) const = default;
};

class StoreStats {
 public:
  StoreStats() = delete;
  static constexpr size_t HistoryDays = 7;

  // The events. `products` names each unit sold, one entry a unit.
  static void Sale(Till till, Cents amount, const std::vector<std::string>& products);
  static void Lost(LossReason reason);
  static void OrderPaid(Cents amount);
  // Money paid back for an order (goods that can no longer be delivered).
  static void OrderRefunded(Cents amount);

  // Starts the first day's record at the store's level if there is none yet.
  static void Begin(float level);
  // The day under way; its levels are those gained since it began.
  static DayFigures Today(float level);
  // Closes the day under way into the history and starts the next one at
  // `level`; returns the closed day.
  static DayFigures EndDay(float level);
  // The closed days, oldest first.
  static std::vector<DayFigures> History();
  // Every day so far, the one under way included (its Day is the day count).
  static DayFigures Totals(float level);

  // The product a unit is of, as the catalogue names it: delivered units carry
  // their box's line name, the product's name and description run together
  // ("Cereal General Shelf Box"), restored ones the product's ("Cereal"). A
  // name the catalogue does not know stays as it is.
  static std::string ProductName(const std::string& unit, const std::vector<const ShopItem*>& catalogue);

  // The sign over a leaving customer's head, naming why: "STORE CLOSED".
  static const char* ReasonText(LossReason reason);

  // The record forms, as kept under the keys.
  static std::string Write(const DayFigures& day);
  static bool Read(std::string_view text, DayFigures& out);
};

}  // namespace Kestrovanil
