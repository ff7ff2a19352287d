// Which shadows the renderer keeps and which it draws again every frame: the
// map of still casters is kept only while it stays true, and a moving caster
// is always drawn where it is this frame.
#include <gtest/gtest.h>

#include <array>

#include "platform/window/ShadowCasters.h"

using namespace Engine;

namespace {

using Placement = std::array<float, 16>;

Placement At(float x, float z = 0) {
  Placement m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  m[12] = x;
  m[14] = z;
  return m;
}

const Placement kSun = At(0, 50);

// A store with a shelf that never moves and a customer walking along x.
struct Store {
  ShadowCasters casters;
  int shelf = 0, customer = 0;
  // One frame; returns whether the customer went to the moving pass.
  bool Frame(float customerX, bool shelfThere = true, const Placement& sun = kSun) {
    casters.Begin(sun.data());
    if (shelfThere) casters.Add(&shelf, At(3).data());
    const bool moving = casters.Add(&customer, At(customerX).data());
    casters.End();
    return moving;
  }
  void Settle(float customerX) {
    for (uint32_t i = 0; i <= ShadowCasters::kSettleFrames; ++i) Frame(customerX);
  }
};

TEST(ShadowCasters, AWalkingCustomerIsDrawnEveryFrameWhileTheStillMapIsKept) {
  Store s;
  s.Settle(0);
  const uint64_t kept = s.casters.StillSignature();
  EXPECT_EQ(s.casters.MovingCount(), 0) << "nothing moves once all has stood still";
  // A customer who starts walking leaves the kept map once (it is drawn again without them) ...
  ASSERT_TRUE(s.Frame(0.1f));
  const uint64_t withoutCustomer = s.casters.StillSignature();
  EXPECT_NE(withoutCustomer, kept);
  // ... then every step goes to the moving pass and the kept map stays as it is.
  for (int step = 2; step < 100; ++step) {
    EXPECT_TRUE(s.Frame(0.1f * float(step))) << "step " << step;
    EXPECT_EQ(s.casters.MovingCount(), 1);
    EXPECT_EQ(s.casters.StillSignature(), withoutCustomer) << "step " << step;
  }
}

TEST(ShadowCasters, ACasterJoinsTheKeptMapOnlyAfterStandingStill) {
  Store s;
  s.Settle(0);
  s.Frame(5);  // moved once, then stands
  const uint64_t whileSettling = s.casters.StillSignature();
  // A pause shorter than the settling time (a customer at a shelf) does not redraw the kept map.
  for (uint32_t i = 1; i < ShadowCasters::kSettleFrames; ++i) {
    EXPECT_TRUE(s.Frame(5)) << "frame " << i;
    EXPECT_EQ(s.casters.StillSignature(), whileSettling);
  }
  EXPECT_FALSE(s.Frame(5)) << "settled: drawn into the kept map";
  const uint64_t settled = s.casters.StillSignature();
  EXPECT_NE(settled, whileSettling) << "the kept map is drawn again with it";
  EXPECT_FALSE(s.Frame(5));
  EXPECT_EQ(s.casters.StillSignature(), settled) << "and then kept";
}

TEST(ShadowCasters, TheKeptMapIsDrawnAgainWhenWhatItShowsChanges) {
  const struct {
    const char* Change;
    float CustomerX;
    bool ShelfThere;
    Placement Sun;
    bool Redraw;
  } cases[] = {
      {"nothing", 0, true, kSun, false},
      {"the shelf is taken away", 0, false, kSun, true},
      {"the sun's view moves", 0, true, At(4, 50), true},
      {"a still caster starts moving", 1, true, kSun, true},
  };
  for (const auto& c : cases) {
    Store s;
    s.Settle(0);
    const uint64_t kept = s.casters.StillSignature();
    s.Frame(c.CustomerX, c.ShelfThere, c.Sun);
    EXPECT_EQ(s.casters.StillSignature() != kept, c.Redraw) << c.Change;
  }
}

TEST(ShadowCasters, TheOrderCastersComeInDoesNotRedrawTheKeptMap) {
  ShadowCasters casters;
  int a = 0, b = 0;
  for (uint32_t i = 0; i <= ShadowCasters::kSettleFrames + 1; ++i) {
    casters.Begin(kSun.data());
    casters.Add(&a, At(1).data());
    casters.Add(&b, At(2).data());
    casters.End();
  }
  const uint64_t kept = casters.StillSignature();
  casters.Begin(kSun.data());
  EXPECT_FALSE(casters.Add(&b, At(2).data()));
  EXPECT_FALSE(casters.Add(&a, At(1).data()));
  EXPECT_EQ(casters.StillSignature(), kept);
  // Two casters trading places is a change, though the set of placements is the same.
  for (uint32_t i = 0; i <= ShadowCasters::kSettleFrames; ++i) {
    casters.Begin(kSun.data());
    casters.Add(&a, At(2).data());
    casters.Add(&b, At(1).data());
    casters.End();
  }
  EXPECT_NE(casters.StillSignature(), kept);
}

}  // namespace
