// The store's figures per day behind the keys "StatsToday", "StatsDays" and "StatsTotal".
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/PembRef.h"
#include "core/ShopItem.h"
#include "core/StoreStats.h"
#include "tests/support/HeadlessWorld.h"

using Kestrovanil::Cents;
using Kestrovanil::DayFigures;
using Kestrovanil::LossReason;
using Kestrovanil::StoreStats;
using Kestrovanil::Till;

namespace {

// Feeds sales, orders and lost customers to StoreStats and checks the figures of the day, the
// totals and the history. Begin fixes the level a day starts from, the events add to the open day,
// and Today reads it against the level passed in. EndDay moves the day into the history and opens
// the next one, while Totals covers closed days and the open one together. The figures live in the
// runtime's prefs, so Boot clears them unless a shared map is passed. The record tests at the end
// run without a world.
class StoreStatsTest : public HeadlessWorld {
 protected:
  // One day's trade: two card sales, one in cash, one at the employee counter,
  // an order, a customer lost for each of two reasons.
  void TradeADay(Cents sales = 250) {
    // Only this sale's amount varies: the day's revenue is 250 + 120 + 505 + 330 = 1205 by
    // default, and 1955 when 1000 is passed.
    StoreStats::Sale(Till::Card, sales, {"Cereal", "Pasta"});
    StoreStats::Sale(Till::Card, 120, {"Cereal"});
    StoreStats::Sale(Till::Cash, 505, {"Milk", "Cereal", "Cereal"});
    StoreStats::Sale(Till::Employee, 330, {"Pasta"});
    StoreStats::OrderPaid(2640);
    StoreStats::Lost(LossReason::Closed);
    StoreStats::Lost(LossReason::PriceTooHigh);
  }
};

TEST_F(StoreStatsTest, ADayCountsEachEventWhereItBelongs) {
  StoreStats::Begin(2);
  TradeADay();
  const DayFigures d = StoreStats::Today(3);
  EXPECT_EQ(d.Day, 1);
  EXPECT_EQ(d.ServedBy(Till::Card), 2);
  EXPECT_EQ(d.ServedBy(Till::Cash), 1);
  EXPECT_EQ(d.ServedBy(Till::Employee), 1);
  EXPECT_EQ(d.Revenue, 250 + 120 + 505 + 330);
  EXPECT_EQ(d.Cost, 2640);
  EXPECT_EQ(d.Profit(), 1205 - 2640) << "a day that bought more than it sold is a loss";
  EXPECT_EQ(d.LostTotal(), 2);
  EXPECT_EQ(d.LostFor(LossReason::Closed), 1);
  EXPECT_EQ(d.LostFor(LossReason::PriceTooHigh), 1);
  EXPECT_EQ(d.LostFor(LossReason::Empty), 0);
  EXPECT_EQ(d.Levels, 1) << "from level 2 to 3";
  // Cereal adds up over three sales, 1 + 1 + 2 = 4. Pasta comes before Milk because the first sale
  // already held it.
  const std::vector<std::pair<std::string, int>> units{{"Cereal", 4}, {"Pasta", 2}, {"Milk", 1}};
  EXPECT_EQ(d.Units, units) << "one entry a product, in the order first sold";
  EXPECT_EQ(d.UnitsTotal(), 7);
  // A refund for goods that can no longer come lowers what the goods cost.
  StoreStats::OrderRefunded(640);
  EXPECT_EQ(StoreStats::Today(3).Cost, 2000);
}

TEST_F(StoreStatsTest, TheNextDayStartsAfreshAndTheTotalsKeepEveryDay) {
  StoreStats::Begin(1);
  TradeADay();
  // Closes the day at level 2, one above its start, and the same 2 becomes the next day's starting
  // level. That is why Today(2) below shows no gain.
  const DayFigures first = StoreStats::EndDay(2);
  EXPECT_EQ(first.Day, 1);
  EXPECT_EQ(first.Levels, 1);
  const DayFigures second = StoreStats::Today(2);
  EXPECT_EQ(second.Day, 2);
  EXPECT_EQ(second.ServedTotal() + second.LostTotal() + second.UnitsTotal(), 0);
  EXPECT_EQ(second.Revenue, 0);
  EXPECT_EQ(second.Levels, 0) << "the level it began with is the one the last day ended at";

  TradeADay(1000);
  // Includes the day still open: 4 + 4 customers, and levels 1 from the closed day plus 4 - 2 from
  // this one, 3 in all.
  const DayFigures total = StoreStats::Totals(4);
  EXPECT_EQ(total.Day, 2);
  EXPECT_EQ(total.ServedTotal(), 8);
  EXPECT_EQ(total.Revenue, first.Revenue + StoreStats::Today(4).Revenue);
  EXPECT_EQ(total.Cost, 2 * 2640);
  EXPECT_EQ(total.Levels, 3);
  EXPECT_EQ(total.Units[0], (std::pair<std::string, int>{"Cereal", 8}));
  // Today's trade is not in the history; a day enters it only through EndDay.
  ASSERT_EQ(StoreStats::History().size(), 1u);
  EXPECT_EQ(StoreStats::History()[0], first) << "the closed day is kept as it ended";
}

TEST_F(StoreStatsTest, TheHistoryKeepsTheLastSevenDaysOldestFirst) {
  StoreStats::Begin(1);
  for (int day = 1; day <= 9; ++day) {
    StoreStats::Sale(Till::Cash, day * 100, {"Cereal"});
    StoreStats::EndDay(1);
  }
  const auto days = StoreStats::History();
  ASSERT_EQ(days.size(), StoreStats::HistoryDays);
  for (size_t i = 0; i < days.size(); ++i) {
    // Nine days were closed and seven are kept, so days 1 and 2 have dropped out and index 0 holds
    // day 3 with 300 cents.
    EXPECT_EQ(days[i].Day, int(i) + 3);
    EXPECT_EQ(days[i].Revenue, Cents(i + 3) * 100);
  }
  EXPECT_EQ(StoreStats::Today(1).Day, 10);
  // 100 + 200 + ... + 900 = 4500, so the two dropped days still count.
  EXPECT_EQ(StoreStats::Totals(1).Revenue, 4500) << "the totals outlive the history";
}

// A store that has not launched yet reads level 0: its first day begins at 1.
TEST_F(StoreStatsTest, TheFirstDayBeginsAtTheStoresFirstLevel) {
  struct Case {
    float AtBegin, Now;
    int Gained;
  } cases[] = {{0, 1, 0}, {0, 2, 1}, {1, 1, 0}, {4, 6, 2}, {5, 3, 0}};
  for (const Case& c : cases) {
    Boot();
    StoreStats::Begin(c.AtBegin);
    StoreStats::Begin(c.Now);  // a later start does not move the day's beginning
    EXPECT_EQ(StoreStats::Today(c.Now).Levels, c.Gained) << c.AtBegin << " to " << c.Now;
  }
}

TEST_F(StoreStatsTest, TheFiguresOutliveARestartAndASaveWithoutThemLoadsAsBefore) {
  auto data = std::make_shared<std::map<std::string, Engine::PrefValue, std::less<>>>();
  Boot(std::make_unique<MemoryPrefs>(data));
  Engine::Prefs::SetString(PembRef::ContainerGamePlay, "Shelf - Single/Single-Shelf/single_shelf/1/0/(0, 0, 0)/(0, 0, 0)");
  // Stepping a frame commits the writes to the shared map, which the next Boot reads.
  Step(1);
  Boot(std::make_unique<MemoryPrefs>(data));
  const DayFigures none = StoreStats::Today(1);
  EXPECT_EQ(none, DayFigures{}) << "no figures yet: the first day, nothing counted";
  EXPECT_FALSE(Engine::Prefs::HasKey(PembRef::StatsToday)) << "reading writes nothing";

  TradeADay();
  StoreStats::EndDay(1);
  // Falls on day 2, so the restart has to bring back an open day with figures of its own as well
  // as a closed one.
  StoreStats::Lost(LossReason::Full);
  const DayFigures today = StoreStats::Today(1);
  const auto history = StoreStats::History();
  Step(1);  // the frame's writes are committed at its end
  Boot(std::make_unique<MemoryPrefs>(data));
  EXPECT_EQ(StoreStats::Today(1), today);
  EXPECT_EQ(StoreStats::History(), history);
  EXPECT_EQ(Engine::Prefs::GetString(PembRef::ContainerGamePlay),
            "Shelf - Single/Single-Shelf/single_shelf/1/0/(0, 0, 0)/(0, 0, 0)");
}

// A damaged record costs only the figures it held: the store counts on from a fresh record.
TEST_F(StoreStatsTest, ADamagedRecordStartsAfreshAndTouchesNothingElse) {
  const std::string whole =
      R"({"day":1,"served":[0,0,0],"lost":[0,0,0,0,0],"revenue":0,"cost":0,"levels":0,"levelFrom":1,"units":[]})";
  // Returns the sound record with one field's value replaced. The + 3 skips the two quotes and the
  // colon: for "day", found at 1, the value starts at 1 + 3 + 3 = 7. For an array the search for
  // the end starts at its closing bracket, so the commas inside it do not cut the value short.
  auto with = [&](const std::string& field, const std::string& value) {
    std::string text = whole;
    const size_t at = text.find("\"" + field + "\":") + field.size() + 3;
    text.replace(at, text.find_first_of(",}", text[at] == '[' ? text.find(']', at) : at) - at, value);
    return text;
  };
  const std::string damaged[] = {"garbage", "{}", "[1, 2]", "{\"day\": 3}", "null",
                                 with("day", "\"x\""), with("revenue", "1e30"), with("revenue", "2.5"),
                                 with("served", "[0,0]"), with("lost", "[0,0,0,0,1.5]"),
                                 with("levelFrom", "\"1\""), with("units", "[[\"Cereal\"]]"),
                                 with("units", "[[3,\"Cereal\"]]"), with("day", "99999999999")};
  DayFigures sound;
  // If the sound record did not read, each text made from it would be refused for that reason, and
  // the cases below would prove nothing about the field they change.
  ASSERT_TRUE(StoreStats::Read(whole, sound)) << "the fixture itself reads";
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    Boot();
    Engine::Prefs::SetString(PembRef::StatsToday, text);
    Engine::Prefs::SetString(PembRef::StatsDays, text);
    // A key that has nothing to do with the figures; it must come through both the failed reads
    // and the new sale unchanged.
    Engine::Prefs::SetDouble(PembRef::CashValue, 12.5);
    EXPECT_EQ(StoreStats::Today(1), DayFigures{});
    EXPECT_TRUE(StoreStats::History().empty());
    StoreStats::Sale(Till::Card, 250, {"Cereal"});
    EXPECT_EQ(StoreStats::Today(1).Revenue, 250);
    EXPECT_EQ(StoreStats::Today(1).ServedTotal(), 1);
    EXPECT_EQ(Engine::Prefs::GetDouble(PembRef::CashValue), 12.5);
  }
  // One bad day in the history leaves the others showing.
  Boot();
  StoreStats::EndDay(1);
  StoreStats::EndDay(1);
  std::string days = Engine::Prefs::GetString(PembRef::StatsDays);
  // Position 1 is just inside the list's opening bracket, so the bad entry comes first and days 1
  // and 2 must still be read after it.
  days.insert(1, "{\"day\":0},");
  Engine::Prefs::SetString(PembRef::StatsDays, days);
  const auto kept = StoreStats::History();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].Day, 1);
  EXPECT_EQ(kept[1].Day, 2);
}

// Delivered units carry their box's line name, restored ones the product's: both count as the product.
TEST(StoreStatsRecord, AUnitCountsAsTheProductTheCatalogueNames) {
  ShopItem cereal, milk, fruit;
  cereal.NameItem = "Cereal";
  cereal.DescriptionItem = " General Shelf Box";  // as the catalogue writes it
  milk.NameItem = "Milk";
  milk.DescriptionItem = " Fridge Pack";
  fruit.NameItem = "Cereal Bar";  // a name that starts like another's
  fruit.DescriptionItem = " General Shelf Box";
  const std::vector<const ShopItem*> catalogue{&cereal, &milk, &fruit};
  // The whole of name plus description has to match. "Cereal Bar General Shelf Box" is therefore
  // not cut down to "Cereal", and "Cereal Fridge Pack", which joins one product's name to
  // another's description, is returned as it stands.
  const std::pair<const char*, const char*> cases[] = {
      {"Cereal", "Cereal"},          {"Cereal General Shelf Box", "Cereal"}, {"Milk Fridge Pack", "Milk"},
      {"Cereal Bar General Shelf Box", "Cereal Bar"}, {"Cereal Fridge Pack", "Cereal Fridge Pack"},
      {"Soap", "Soap"},              {"", ""}};
  for (auto [unit, product] : cases) EXPECT_EQ(StoreStats::ProductName(unit, catalogue), product) << unit;
}

TEST(StoreStatsRecord, ARecordReadsBackAsItWasWritten) {
  DayFigures d;
  d.Day = 12;
  d.Served = {3, 4, 5};
  d.Lost = {1, 0, 2, 0, 7};
  // The largest 64-bit value. A double cannot hold it exactly, so it reads back equal only if the
  // amount stays an integer all the way.
  d.Revenue = 9223372036854775807;
  d.Cost = -5;
  d.Levels = 2;
  d.LevelFrom = 7;
  // The quotes inside the name have to be escaped in the JSON text, or the record would end its
  // string too early.
  d.Units = {{"Cereal", 3}, {"Canned \"Beans\" / 1", 2}};
  DayFigures back;
  ASSERT_TRUE(StoreStats::Read(StoreStats::Write(d), back));
  EXPECT_EQ(back, d);
}

}  // namespace
