/*
 * Builds the report card and connects it to what drives it. BuildDayReport lays two columns of
 * figures and a chart frame on a card, and stores the labels in a DayReport component, which can
 * then reach them without searching the card. Figure and Column hold the layout arithmetic both
 * halves share. Once built, control comes in through callbacks: CLOSE, the day manager's DayEnded
 * and, when the computer panel exists, its REPORT button.
 */
#include "scenes/ReportContent.h"

#include <string>

#include "core/PembUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelLayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UprightLayout.h"
#include "platform/ui/UiFactory.h"
#include "scenes/SceneKit.h"
#include "upkeep/DayManager.h"
#include "upkeep/DayReport.h"

namespace Scenes {
using namespace Engine;
using Kit::At;

namespace {

// Vertical positions in both columns are multiples of this. The labels are 3 units shorter, so
// neighbouring lines keep a small gap.
constexpr float kRow = 25;  // one line of figures
const Color kHeading{1, 0.85f, 0.45f, 1};
// The computer's colours: the card over it reads as one of its screens.
const Color kPanel{0.08f, 0.1f, 0.14f, 1}, kCard{0.14f, 0.16f, 0.21f, 0.96f};

// One line of figures: a caption on the left, the figure right-aligned; returns the figure.
Text* Figure(GameObject* column, const std::string& name, const std::string& caption, float y, bool heading,
             float width) {
  const float indent = heading ? 0 : 16;
  // The caption gives up 90 units to the figure, which is 84 wide. In a 290 column an indented
  // caption runs from 16 to 200 and its figure from 206 to 290, so the two cannot overlap.
  Text* left = At(Ui::MakeLabel(column, name + "Caption", caption, heading ? 17 : 15, {width - indent - 90, kRow - 3}),
                  {0, 1}, {indent, y});
  Text* value =
      At(Ui::MakeLabel(column, name, "0", heading ? 17 : 15, {84, kRow - 3}, TextAnchor::MiddleRight), {1, 1}, {0, y});
  if (heading) left->Color = value->Color = kHeading;
  return value;
}

// Columns hang 62 units below the card's top, which clears the title: that starts at 14 and is 36
// high, so it ends at 50.
GameObject* Column(GameObject* card, const std::string& name, float x, float width, float height) {
  GameObject* c = Ui::MakeElement(card, name, {width, height});
  At(c, {0, 1}, {x, -62});
  return c;
}

}  // namespace

DayReport* BuildDayReport(GameObject* hud, DayManager& day, PembUI& ui) {
  // Leaves before anything is created, so without a HUD the day manager's callback is untouched as
  // well.
  if (!hud) return nullptr;
  GameObject* card = Ui::MakeElement(hud, "PanelDayReport", {660, 600});
  card->AddComponent<Image>()->Color = kPanel;
  card->AddComponent<PanelLayer>();
  // Upright, the card grows to the screen's width so its figures stay readable.
  auto* upright = card->AddComponent<UprightLayout>();
  upright->Area = hud->GetComponent<Canvas>();
  // Repeats the size the card was made with; change the two together.
  upright->Size = {660, 600};
  // The report lives on the always-active clock, so its first day begins with the store.
  auto* report = day.Owner()->AddComponent<DayReport>();
  report->Panel = card;
  report->Title =
      At(Ui::MakeLabel(card, "ReportTitle", "DAY 1 REPORT", 26, {400, 36}, TextAnchor::MiddleCenter), {0.5f, 1}, {0, -14});

  // Left: the customers.
  constexpr float kWidth = 290;
  // The columns mirror each other on the 660 card: this one spans 24 to 314, the money column 346
  // to 636, leaving 24 at both edges.
  GameObject* people = Column(card, "ReportCustomers", 24, kWidth, 10 * kRow);
  report->ServedTotal = Figure(people, "ReportServed", "CUSTOMERS SERVED", 0, true, kWidth);
  const char* tills[] = {"by card", "in cash", "by the employee"};
  const char* tillNames[] = {"ReportServedCard", "ReportServedCash", "ReportServedEmployee"};
  for (size_t t = 0; t < 3; ++t) report->Served[t] = Figure(people, tillNames[t], tills[t], -kRow * float(t + 1), false, kWidth);
  // The extra 0.3 of a row sets the heading apart: the last till line is at -75, and this sits at
  // -107.5 instead of -100.
  report->LostTotal = Figure(people, "ReportLost", "CUSTOMERS LOST", -kRow * 4.3f, true, kWidth);
  const char* reasons[] = {"store closed", "store empty", "store full", "nothing they wanted", "price too high"};
  const char* reasonNames[] = {"ReportLostClosed", "ReportLostEmpty", "ReportLostFull", "ReportLostNothing",
                               "ReportLostPrice"};
  // The index picks the caption, the object name and the slot in Lost alike, so a new loss reason
  // needs an entry in both arrays, at the same position.
  for (size_t r = 0; r < Kestrovanil::kLossReasons; ++r)
    report->Lost[r] = Figure(people, reasonNames[r], reasons[r], -kRow * (5.3f + float(r)), false, kWidth);

  // Right: the money and what sold.
  GameObject* money = Column(card, "ReportMoney", 346, kWidth, 10 * kRow);
  report->Revenue = Figure(money, "ReportRevenue", "REVENUE", 0, true, kWidth);
  report->Cost = Figure(money, "ReportCost", "GOODS BOUGHT", -kRow, true, kWidth);
  report->Profit = Figure(money, "ReportProfit", "PROFIT", -kRow * 2, true, kWidth);
  report->Levels = Figure(money, "ReportLevels", "LEVELS GAINED", -kRow * 3, true, kWidth);
  report->UnitsTotal = Figure(money, "ReportUnits", "UNITS SOLD", -kRow * 4.3f, true, kWidth);
  for (int k = 0; k < DayReport::kProductRows; ++k) {
    const std::string name = "ReportProduct" + std::to_string(k);
    report->ProductUnits[size_t(k)] = Figure(money, name, "", -kRow * (5.3f + float(k)), false, kWidth);
    // Figure returns only the number, so the caption is looked up by the name Figure gave it.
    // Changing the "Caption" suffix there breaks this line, which does not check for null.
    report->ProductName[size_t(k)] = money->Find(name + "Caption")->GetComponent<Text>();
  }
  report->MoreProducts =
      At(Ui::MakeLabel(money, "ReportMoreProducts", "", 13, {kWidth - 16, 18}), {0, 1}, {16, -kRow * 10.2f});

  // Under both: the last days.
  Image* frame = At(Ui::MakeImage(card, "ReportWeek", "", {612, 170}), {0.5f, 0}, {0, 70});
  frame->Color = kCard;
  Text* gain = At(Ui::MakeLabel(frame->Owner(), "ReportLegendProfit", "PROFIT", 13, {90, 18}), {0, 1}, {10, -4});
  Text* served = At(Ui::MakeLabel(frame->Owner(), "ReportLegendCustomers", "CUSTOMERS SERVED", 13, {160, 18}),
                    {0, 1}, {110, -4});
  GameObject* plot = Ui::MakeElement(frame->Owner(), "ReportChart", {588, 110});
  At(plot, {0.5f, 0}, {0, 26});
  auto* chart = plot->AddComponent<DayChart>();
  // The legend takes its colours from the chart itself, so the words match what is drawn; the
  // chart has to exist first.
  gain->Color = chart->Gain;
  served->Color = chart->Line;
  report->Chart = chart;
  for (int i = 0; i < DayChart::kDays; ++i) {
    // The frame is 612 wide and the plot 588, hence the 12 at the left; 38 is half a label. A slot
    // centred at 0.5 gives 12 + 294 - 38 = 268, so the label spans 268 to 344 around the frame's
    // middle, 306.
    Text* label = At(Ui::MakeLabel(frame->Owner(), "ReportChartDay" + std::to_string(i), "", 13, {76, 18},
                                   TextAnchor::MiddleCenter),
                     {0, 0}, {12 + 588 * DayChart::SlotCentre(i) - 38, 5});
    label->Owner()->SetActive(false);
    report->ChartDays[size_t(i)] = label;
  }

  Button* close = At(Ui::MakeButton(card, "CloseDayReport", "CLOSE", {160, 44}), {0.5f, 0}, {0, 14});
  // The callbacks below hold this reference and test it on each call, because the buttons and the
  // day manager may outlast the report.
  Ref<DayReport> me(report);
  close->OnClick.AddListener([me] {
    if (me) me->Close();
  });
  // An assignment rather than an added listener: a handler set here earlier is replaced.
  day.DayEnded = [me] {
    if (me) me->EndOfDay();
  };

  // The computer's way back to the latest report, which opens over it.
  if (GameObject* computer = ui.PanelComputer.Get()) {
    // Under the basket, clear of the hint line and of the hand that points up at BUY.
    Button* open = At(Ui::MakeButton(computer, "BtnDayReport", "REPORT", {110, 34}), {1, 0}, {-120, 3});
    open->OnClick.AddListener([me] {
      if (me) me->Reopen();
    });
  }
  card->SetActive(false);
  return report;
}

}  // namespace Scenes
