/*
 * Turns the per-day figures kept by StoreStats into the report card and its chart. Closing a day
 * or reopening the report both end in Show, which fills the labels, hands the week to the chart
 * and only then reveals the panel. The chart copies the profit and customer counts it needs, so
 * painting later reads its own arrays and not the history. Labels that are not wired up are
 * skipped.
 */
#include "upkeep/DayReport.h"

#include <algorithm>
#include <string>

#include "core/StoreProgress.h"
#include "core/Wallet.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPainter.h"

using Kestrovanil::DayFigures;
using Kestrovanil::StoreStats;
using Kestrovanil::Wallet;

// Keeps the newest days when there are more than slots: with 7 slots and 10 days, `first` is 3 and
// days 3 to 9 are copied. With fewer days the slots fill from the left and the rest stay zero.
void DayChart::Set(const std::vector<DayFigures>& days) {
  Profit.fill(0);
  Customers.fill(0);
  Days = int(std::min(days.size(), size_t(kDays)));
  const size_t first = days.size() - size_t(Days);
  for (int i = 0; i < Days; ++i) {
    Profit[size_t(i)] = days[first + size_t(i)].Profit();
    Customers[size_t(i)] = days[first + size_t(i)].ServedTotal();
  }
}

void DayChart::Paint(Engine::UiPainter& p, const Engine::UiFrame& f) const {
  if (!p.Drawing()) return;
  const Engine::Rect r = f.ScreenRect();
  // One scale for gains and losses, so a bar's height compares across days;
  // the zero line sits where the worst loss and the best gain both fit.
  Kestrovanil::Cents top = 0, bottom = 0;
  int most = 0;
  for (int i = 0; i < Days; ++i) {
    top = std::max(top, Profit[size_t(i)]);
    bottom = std::min(bottom, Profit[size_t(i)]);
    most = std::max(most, Customers[size_t(i)]);
  }
  // Both extremes start at 0, so the zero line stays inside the chart. A best day of 300 and a
  // worst of -100 give a span of 400: the line sits a quarter of the way up and the best bar fills
  // the other three quarters.
  const double span = double(top - bottom);
  const float zero = span > 0 ? r.yMin + float(double(-bottom) / span) * r.height : r.yMin;
  const float px = f.Scale.y;  // canvas units to pixels, so the marks grow with the card
  p.Line({r.xMin, zero}, {r.XMax(), zero}, {1, 1, 1, 0.35f}, px);
  const float slot = r.width / float(kDays);
  Engine::Vector2 last{};
  for (int i = 0; i < Days; ++i) {
    const float x = r.xMin + SlotCentre(i) * r.width;
    const Kestrovanil::Cents v = Profit[size_t(i)];
    if (v != 0 && span > 0) {
      const float h = float(double(v < 0 ? -v : v) / span) * r.height;
      // A loss bar starts at zero - h so that its top edge meets the zero line. The height is at
      // least px, which keeps a tiny profit or loss visible.
      p.FillRect({x - slot * 0.25f, v > 0 ? zero : zero - h, slot * 0.5f, std::max(h, px)}, v > 0 ? Gain : Loss, 2 * px);
    }
    // Customers scale to their own busiest day, not to the money scale; if nobody was served the
    // points lie on the bottom edge.
    const Engine::Vector2 at{x, r.yMin + (most > 0 ? float(Customers[size_t(i)]) / float(most) : 0.f) * r.height};
    if (i > 0) p.Line(last, at, Line, 2 * px);
    p.FillCircle(at, 4 * px, Line);
    last = at;
  }
}

namespace {

void Put(const Engine::Ref<Engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

std::string Count(int n) { return std::to_string(n); }

}  // namespace

void DayReport::Start() { StoreStats::Begin(Kestrovanil::StoreProgress::Level()); }

void DayReport::EndOfDay() {
  // The day is closed before the history is read, since the chart must be drawn from the figures
  // as they stand after closing.
  const DayFigures closed = StoreStats::EndDay(Kestrovanil::StoreProgress::Level());
  Show(closed, true, StoreStats::History());
}

void DayReport::Reopen() {
  std::vector<DayFigures> week = StoreStats::History();
  if (!week.empty()) return Show(week.back(), true, week);
  const DayFigures today = StoreStats::Today(Kestrovanil::StoreProgress::Level());
  // With no closed day yet, the running day becomes the chart's single entry.
  week.push_back(today);
  Show(today, false, week);
}

void DayReport::Close() {
  if (Panel) Panel->SetActive(false);
}

void DayReport::Show(const DayFigures& day, bool closed, const std::vector<DayFigures>& week) {
  Put(Title, "DAY " + Count(day.Day) + (closed ? " REPORT" : " SO FAR"));
  Put(ServedTotal, Count(day.ServedTotal()));
  for (size_t t = 0; t < Served.size(); ++t) Put(Served[t], Count(day.Served[t]));
  Put(LostTotal, Count(day.LostTotal()));
  for (size_t r = 0; r < Lost.size(); ++r) Put(Lost[r], Count(day.Lost[r]));
  Put(Revenue, Wallet::Label(day.Revenue));
  Put(Cost, Wallet::Label(day.Cost));
  Put(Profit, Wallet::Label(day.Profit()));
  if (Profit) Profit->Color = day.Profit() < 0 ? Engine::Color{1, 0.45f, 0.4f, 1} : Engine::Color{0.45f, 0.95f, 0.55f, 1};
  Put(Levels, Count(day.Levels));
  Put(UnitsTotal, Count(day.UnitsTotal()));

  // Sorts a copy because `day` is const; products with equal units keep their recorded order.
  auto units = day.Units;
  std::stable_sort(units.begin(), units.end(), [](auto& a, auto& b) { return a.second > b.second; });
  for (size_t k = 0; k < size_t(kProductRows); ++k) {
    const bool used = k < units.size();
    // Rows are switched on as well as off, because an earlier report may have hidden them.
    for (auto* label : {ProductName[k].Get(), ProductUnits[k].Get()})
      if (label) label->Owner()->SetActive(used);
    if (!used) continue;
    Put(ProductName[k], units[k].first);
    Put(ProductUnits[k], Count(units[k].second));
  }
  const int more = int(units.size()) - kProductRows;
  if (MoreProducts) {
    MoreProducts->Owner()->SetActive(more > 0);
    MoreProducts->SetText("and " + Count(more) + " more products");
  }

  if (Chart) Chart->Set(week);
  // Repeats the offset DayChart::Set used, so each label matches its slot; Set must therefore run
  // first.
  const size_t first = week.size() - size_t(Chart ? Chart->Days : 0);
  for (size_t i = 0; i < ChartDays.size(); ++i) {
    const bool used = Chart && int(i) < Chart->Days;
    if (ChartDays[i]) ChartDays[i]->Owner()->SetActive(used);
    if (used) Put(ChartDays[i], "DAY " + Count(week[first + i].Day));
  }
  if (Panel) Panel->SetActive(true);
}
