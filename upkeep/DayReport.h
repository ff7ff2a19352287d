#pragma once
// The day's report: when the player starts the next day, a card shows what
// the day that ended brought (customers served and lost and why, units sold
// per product, takings, goods bought, profit, levels gained) over a chart of
// the last days' profit and customers. Every figure comes from StoreStats;
// the card only shows them. The computer's REPORT reopens the latest.
#include <array>
#include <vector>

#include "core/StoreStats.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiElement.h"

namespace Engine {
class Text;
}

// Profit as bars (up from the zero line, or down for a loss) and customers
// served as a line, one slot a day, oldest on the left.
class DayChart : public Engine::Behaviour<DayChart, Engine::UiElement> {
 public:
  static constexpr int kDays = int(Kestrovanil::StoreStats::HistoryDays);
  std::array<Kestrovanil::Cents, kDays> Profit{};
  std::array<int, kDays> Customers{};
  int Days = 0;  // slots in use, from the left
  Engine::Color Gain{0.35f, 0.85f, 0.45f, 1}, Loss{0.9f, 0.35f, 0.3f, 1}, Line{1, 0.8f, 0.3f, 1};

  void Set(const std::vector<Kestrovanil::DayFigures>& days);
  // The centre of slot `i` across the chart's width, 0..1.
  static float SlotCentre(int i) { return (float(i) + 0.5f) / float(kDays); }
  void Paint(Engine::UiPainter& p, const Engine::UiFrame& f) const override;
};

class DayReport : public Engine::Behaviour<DayReport> {
 public:
  static constexpr int kProductRows = 5;
  Engine::Ref<Engine::GameObject> Panel;  // the card; shown by the report, hidden by CLOSE
  Engine::Ref<Engine::Text> Title;
  Engine::Ref<Engine::Text> ServedTotal, LostTotal;
  std::array<Engine::Ref<Engine::Text>, 3> Served;  // by Till
  std::array<Engine::Ref<Engine::Text>, Kestrovanil::kLossReasons> Lost;  // by LossReason
  Engine::Ref<Engine::Text> Revenue, Cost, Profit, Levels, UnitsTotal;
  // The best sellers, most units first; the rest are counted on MoreProducts.
  std::array<Engine::Ref<Engine::Text>, kProductRows> ProductName, ProductUnits;
  Engine::Ref<Engine::Text> MoreProducts;
  Engine::Ref<DayChart> Chart;
  std::array<Engine::Ref<Engine::Text>, DayChart::kDays> ChartDays;  // the day under each slot

  // The first day's record begins with the store's level.
  void Start() override;
  // The day is over: closes it in the figures and shows its report.
  void EndOfDay();
  // The latest closed day's report, or the day so far before any has closed.
  void Reopen();
  void Close();
  // Fills the card with `day` over the chart of `week` (oldest first) and shows it.
  void Show(const Kestrovanil::DayFigures& day, bool closed, const std::vector<Kestrovanil::DayFigures>& week);
};
