// A shelf row's product and price in cents, and the slot records it writes.
#include <gtest/gtest.h>

#include "core/StockBook.h"
#include "tests/support/HeadlessWorld.h"

using Kestrovanil::SlotRecord;
using Kestrovanil::StockRow;

namespace {

TEST(SlotRecordTest, ReadsTheSixFieldsAndWritesThemBackUnchanged) {
  const char* kept[] = {
      "Row2Slot1/cereal/Cereal General Shelf Box/active/2.5/4.2",
      "Row1Slot3//null/null//0",
      "Row1Slot1/apples/Apples Wooden Fruit Crate/active/3/5.1/extra",  // later fields are not the row's
  };
  for (const char* text : kept) {
    SCOPED_TRACE(text);
    auto r = SlotRecord::Parse(text);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(std::string(text).rfind(r->Format(), 0), 0u);
  }
  EXPECT_FALSE(SlotRecord::Parse("Row1Slot1/cereal/Cereal/active/2.5").has_value());
  EXPECT_FALSE(SlotRecord::Parse("").has_value());
  // The key: the piece's identity (its record without the pose), the slot, the piece.
  EXPECT_EQ(SlotRecord::Key("Shelf - Single/Single-Shelf/single_shelf/1/0/(22.61, 0.15, -4.411)/(0, 180, 0)",
                            "Row2Slot1", "Shelf - Single"),
            "Shelf - Single/Single-Shelf/single_shelf/1/0Row2Slot1Shelf - Single");
  EXPECT_EQ(SlotRecord::Key("", "Row2Slot1", "Shelf - Single"), "nullRow2Slot1Shelf - Single");
}

TEST(StockRowTest, ARowSavesItsProductAndItsPriceToTheCent) {
  StockRow row;
  EXPECT_EQ(row.Record("S1", false), "S1//null/null//0") << "an unbound row";
  row.Bind("Cereal General Shelf Box", "cereal");
  row.SetMarket(4.2f);
  // Units on their way before the row has a price are saved at the box's cost.
  EXPECT_EQ(row.Record("S1", true, 2'20), "S1/cereal/Cereal General Shelf Box/active/2.2/4.2");
  EXPECT_EQ(row.Record("S2", false, 2'20), "S2/cereal/Cereal General Shelf Box/null//4.2");
  // No price below a cent: "a row priced at 0" cannot be.
  EXPECT_FALSE(row.SetPrice(0));
  EXPECT_FALSE(row.SetPrice(-5));
  EXPECT_EQ(row.PriceText(), "");
  ASSERT_TRUE(row.SetPrice(2'50));
  EXPECT_EQ(row.Record("S1", true, 2'20), "S1/cereal/Cereal General Shelf Box/active/2.5/4.2")
      << "a set price wins over the cost";
  EXPECT_TRUE(row.SetPrice(19'99));
  EXPECT_EQ(row.PriceText(), "19.99");
  row.Clear();
  EXPECT_EQ(row.Record("S1", false), "S1//null/null//0") << "an emptied row forgets product, price and market";
}

class StockRowRestoreTest : public HeadlessWorld {};

TEST_F(StockRowRestoreTest, OnlyAStockedRecordOfThatSlotRestoresTheRow) {
  struct Case {
    const char* Stored;
    bool Restores;
    const char* Price;
    float Market;
  } cases[] = {
      {"S1/cereal/Cereal General Shelf Box/active/2.5/4.2", true, "2.5", 4.2f},
      {"S1/cereal/Cereal General Shelf Box/active/2.499999/4.2", true, "2.5", 4.2f},  // an old float price
      {"S1/cereal/Cereal General Shelf Box/active/0/4.2", true, "", 4.2f},  // no price below a cent
      {"S1/cereal/Cereal General Shelf Box/null/2.5/4.2", false, "", 0},
      {"S2/cereal/Cereal General Shelf Box/active/2.5/4.2", false, "", 0},  // another slot's line
      {"S1/cereal/active/2.5", false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Stored);
    Engine::Prefs::SetString("key", c.Stored);
    StockRow row;
    EXPECT_EQ(row.Restore("key", "S1").has_value(), c.Restores);
    EXPECT_EQ(row.PriceText(), c.Price);
    EXPECT_FLOAT_EQ(row.Market(), c.Market);
  }
}

}  // namespace
