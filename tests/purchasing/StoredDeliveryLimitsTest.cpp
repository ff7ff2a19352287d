// A stored delivery as an edited save may hold it: any due time, any number of lines.
#include <cstdint>
#include <limits>

#include "platform/core/Log.h"
#include "stocking/PembBox.h"
#include "tests/purchasing/ShopWorld.h"

namespace {

// Checks how hand-written stored deliveries behave at the extremes of due time and line count. A
// stored text is a due time followed by copies of this line, whose leading newline separates it
// from what stands before. One test puts such a text in a fresh save, opens the computer and steps
// the clock; the other hands it straight to PendingOrder::Parse.
const std::string kCereal = "\nCereal\tCereal General Shelf Box\tcereal\t12\t220\t0";

class StoredDeliveryLimitsTest : public ShopWorld {
 protected:
  size_t Boxes() { return Engine::FindObjectsOfType<PembBox>().size(); }
};

// Due long ago arrives at once; due beyond the longest wait arrives after it.
TEST_F(StoredDeliveryLimitsTest, ADueTimeAtEitherEndOfTheClockArrivesWithoutOverflow) {
  struct Case {
    int64_t Due;
    double ArrivesBy;  // seconds after the start
  } cases[] = {{std::numeric_limits<int64_t>::min(), 0.5},
               {std::numeric_limits<int64_t>::min() + 1, 0.5},
               {-1, 0.5},
               {std::numeric_limits<int64_t>::max(), 61}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Due);
    save = std::make_shared<Save>();
    Put("PendingDelivery", std::to_string(c.Due) + kCereal);
    OpenComputer();
    // The far-off case is checked from both sides: 61 - 5 = 56 seconds bring no box, and 5 more
    // bring exactly one.
    if (c.ArrivesBy > 1) {
      StepSeconds(c.ArrivesBy - 5);
      EXPECT_EQ(Boxes(), 0u) << "not before the longest wait";
    }
    StepSeconds(c.ArrivesBy > 1 ? 5 : c.ArrivesBy);
    EXPECT_EQ(Boxes(), 1u);
    EXPECT_EQ(Engine::Prefs::GetString("PendingDelivery"), "");
    rt_.reset();
  }
}

TEST_F(StoredDeliveryLimitsTest, OnlyTheLinesADeliveryHoldsAreRead) {
  OpenComputer();
  const auto catalogue = Controller().Catalogue();
  for (const size_t lines : {PendingOrder::kMostLines, PendingOrder::kMostLines + 1, size_t(4000)}) {
    SCOPED_TRACE(lines);
    std::string text = "0";
    for (size_t i = 0; i < lines; ++i) text += kCereal;
    // The log's error count runs on between cases, so only the difference belongs to this parse.
    const int errors = Engine::Log::ErrorCount();
    auto stored = PendingOrder::Parse(text, catalogue);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Lines.size(), PendingOrder::kMostLines);
    EXPECT_EQ(Engine::Log::ErrorCount() - errors, lines > PendingOrder::kMostLines ? 1 : 0) << "said once";
  }
}

}  // namespace
