// Which shadows the renderer keeps and which it draws again every frame: the
// map of still casters is kept only while it stays true, and a moving caster
// is always drawn where it is this frame.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <tuple>
#include <vector>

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
    // Each of these takes a shadow out of the map: it is cleared and drawn whole.
    EXPECT_EQ(s.casters.RedrawAll(), c.Redraw) << c.Change;
    EXPECT_EQ(s.casters.Joined(), 0) << c.Change;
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

// The kept map is drawn whole only when a shadow must leave it; a caster that
// settles is drawn into it as it is (a delivery's boxes do not redraw the store).
TEST(ShadowCasters, SettlingCastersAreAddedToTheKeptMapAndLeavingOnesRedrawIt) {
  Store s;
  s.Settle(0);
  s.Frame(5);  // walks to a shelf, then stands there
  EXPECT_TRUE(s.casters.RedrawAll()) << "its old shadow leaves the kept map";
  for (uint32_t i = 1; i < ShadowCasters::kSettleFrames; ++i) s.Frame(5);
  s.casters.Begin(kSun.data());
  EXPECT_EQ(s.casters.Sort(&s.shelf, At(3).data()), ShadowCasters::Pass::Kept);
  EXPECT_EQ(s.casters.Sort(&s.customer, At(5).data()), ShadowCasters::Pass::Joins) << "settled this frame";
  s.casters.End();
  EXPECT_FALSE(s.casters.RedrawAll()) << "settling only adds a shadow";
  EXPECT_EQ(s.casters.Joined(), 1);
  EXPECT_FALSE(s.Frame(5));
  EXPECT_EQ(s.casters.Joined(), 0) << "joined once, then kept";
  EXPECT_FALSE(s.casters.RedrawAll());
  // It walks off again: its shadow must leave, so the map is drawn whole, once.
  EXPECT_TRUE(s.Frame(6));
  EXPECT_TRUE(s.casters.RedrawAll());
  EXPECT_TRUE(s.Frame(7));
  EXPECT_FALSE(s.casters.RedrawAll()) << "once out of it, its steps leave the kept map alone";
  // A frame with nothing sorted (shadows off) empties the kept map; casters seen again settle anew and join it.
  Store off;
  off.Settle(0);
  off.casters.Begin(kSun.data());
  off.casters.End();
  EXPECT_TRUE(off.casters.RedrawAll()) << "nothing seen: the kept map empties";
  EXPECT_TRUE(off.Frame(0)) << "missed a frame: counts as moved";
  EXPECT_FALSE(off.casters.RedrawAll());
  for (uint32_t i = 1; i < ShadowCasters::kSettleFrames; ++i) off.Frame(0);
  EXPECT_FALSE(off.Frame(0));
  EXPECT_FALSE(off.casters.RedrawAll());
  EXPECT_EQ(off.casters.Joined(), 2) << "both settle and are added to the emptied map";
}

// Whether texel (x, y) lies in one of the rectangles Runs gave.
bool InRuns(const std::vector<int>& rects, int x, int y) {
  for (size_t i = 0; i + 3 < rects.size(); i += 4)
    if (x >= rects[i] && y >= rects[i + 1] && x < rects[i + 2] && y < rects[i + 3]) return true;
  return false;
}

TEST(ShadowArea, CoversEveryCastersFootprintAndTheFilterReach) {
  // The sun straight down over a 40 m square (orthographic, 20 m either side): x, z on the map.
  const float ortho[16] = {1 / 20.f, 0, 0, 0, 0, 0, 1 / 40.f, 0, 0, 1 / 20.f, 0, 0, 0, 0, 0, 1};
  constexpr int kSize = 1024;
  ShadowArea area;
  std::vector<int> rects{1, 2, 3, 4};
  area.Runs(kSize, rects);
  EXPECT_TRUE(rects.empty()) << "nothing moves: nothing is copied back";
  const float a[3] = {0, 1, 0}, b[3] = {10, 0, -4};
  area.Add(ortho, a, 1);
  area.Add(ortho, b, 2);
  area.Runs(kSize, rects);
  // Each sphere's footprint on the map, two texels wider for the filter: a at (0.5, 0.5)
  // reaching 1/40, b at (0.75, 0.4) reaching 2/40.
  for (auto [u, v, r] : {std::tuple{0.5f, 0.5f, 1 / 40.f}, std::tuple{0.75f, 0.4f, 2 / 40.f}}) {
    const int x0 = int(std::floor((u - r) * kSize)) - 2, x1 = int(std::ceil((u + r) * kSize)) + 2;
    const int y0 = int(std::floor((v - r) * kSize)) - 2, y1 = int(std::ceil((v + r) * kSize)) + 2;
    for (int x : {x0, (x0 + x1) / 2, x1 - 1})
      for (int y : {y0, (y0 + y1) / 2, y1 - 1}) EXPECT_TRUE(InRuns(rects, x, y)) << u << " " << x << ", " << y;
  }
  EXPECT_FALSE(InRuns(rects, 10, 10)) << "a corner no caster is near is left alone";
  EXPECT_FALSE(InRuns(rects, 512, 300)) << "nor the space between the two";
  const float edge[3] = {19.5f, 0, 19.5f};
  area.Add(ortho, edge, 3);
  area.Runs(kSize, rects);
  EXPECT_TRUE(InRuns(rects, kSize - 1, kSize - 1));
  for (size_t i = 0; i + 3 < rects.size(); i += 4) {
    EXPECT_LE(rects[i + 2], kSize) << "kept within the map";
    EXPECT_LE(rects[i + 3], kSize);
  }
}

// A scene just loaded is the store standing: its casters go straight into the
// kept map, not two seconds of the moving pass; what comes later moves first.
TEST(ShadowCasters, TheFirstFramesCastersStandAndLaterOnesMoveFirst) {
  Store s;
  s.casters.Begin(kSun.data());
  EXPECT_EQ(s.casters.Sort(&s.shelf, At(3).data()), ShadowCasters::Pass::Joins);
  EXPECT_EQ(s.casters.Sort(&s.customer, At(0).data()), ShadowCasters::Pass::Joins);
  s.casters.End();
  EXPECT_EQ(s.casters.MovingCount(), 0);
  int box = 0;
  s.casters.Begin(kSun.data());
  s.casters.Sort(&s.shelf, At(3).data());
  s.casters.Sort(&s.customer, At(0).data());
  EXPECT_EQ(s.casters.Sort(&box, At(8).data()), ShadowCasters::Pass::Moving) << "a box put down later";
  s.casters.End();
  EXPECT_FALSE(s.casters.RedrawAll());
}
