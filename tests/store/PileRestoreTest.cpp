// Saves a store could choke on: boxes saved inside one another, and more
// records than a store loads. Every box still comes back, and what the physics
// and the scene hold stays in proportion to what was loaded.
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "core/StoreRecords.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Text.h"
#include "stocking/PembBox.h"
#include "stocking/PembReference.h"
#include "tests/store/StoreWorld.h"

namespace {

using Kestrovanil::StoreRecords;

std::string Vec(float x, float y, float z) {
  char out[64];
  std::snprintf(out, sizeof out, "(%.2f, %.2f, %.2f)", x, y, z);
  return out;
}

std::string Cereal(int tag, const std::string& pos, const std::string& rot = "(0.00, 0.00, 0.00)") {
  return "Interactive Box/Cereal General Shelf Box/cereal/0/8/" + pos + "/" + rot + "/#" + std::to_string(tag);
}

// Boxes on the ground behind the store, a row of 100 at a time.
std::string BoxesApart(int n, int firstTag = 1) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += Cereal(firstTag + i, Vec(-15 + float(i % 100) * 0.7f, 0.2f, 12 + float(i / 100) * 0.7f)) + "\n";
  return out;
}

class PileRestoreTest : public StoreWorld {
 protected:
  void SetUp() override {
    StoreWorld::SetUp();
    Put("PembLauncher", std::string("done"));
  }
  std::vector<PembBox*> Boxes() { return Engine::FindObjectsOfType<PembBox>(); }
  Engine::PhysicsWorld::ContactLoad Contacts() { return Engine::PhysicsWorld::Get()->Contacts(); }
  // A toast or label showing exactly this text.
  bool Shown(const std::string& text) {
    for (auto* t : Engine::FindObjectsOfType<Engine::Text>())
      if (t->GetText() == text && t->Owner()->ActiveInHierarchy()) return true;
    return false;
  }
};

TEST_F(PileRestoreTest, BoxesSavedAtOneSpotComeBackApartWithEveryUnit) {
  Launch(1);
  const auto empty = Contacts();

  // Every two boxes of a pile saved at one spot would be a pair in contact:
  // 45,000 pairs for these 300, and the square of the pile in memory. Old
  // saves hold such copies without tags, all moved by every save of one.
  constexpr int kPile = 300;
  for (const bool tagged : {true, false}) {
    SCOPED_TRACE(tagged ? "tagged" : "untagged");
    std::string records;
    for (int i = 1; i <= kPile; ++i) {
      const std::string box = Cereal(i, Vec(24, 0.3f, -2));
      records += (tagged ? box : box.substr(0, box.rfind('/'))) + "\n";
    }
    Put("GamePlayContainers", records);
    Launch(0.05);  // the first steps, when a pile is tightest
    // A box meets the ground and its neighbours, a few dozen at most while it moves.
    const auto pile = Contacts();
    EXPECT_LT(pile.Pairs - empty.Pairs, size_t(25 * kPile));
    EXPECT_LT(pile.Manifolds - empty.Manifolds, size_t(25 * kPile));

    StepSeconds(1);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), size_t(kPile)) << "no box lost";
    int units = 0, atSpot = 0, fallen = 0;
    for (auto* b : boxes) {
      units += b->FilledSlots();
      const Engine::Vector3 p = b->Owner()->Position();
      atSpot += std::abs(p.x - 24) < 0.1f && std::abs(p.z + 2) < 0.1f ? 1 : 0;
      fallen += p.y < 0 ? 1 : 0;
    }
    EXPECT_EQ(units, 8 * kPile);
    EXPECT_EQ(fallen, 0) << "under the floor";
    EXPECT_LE(atSpot, 4) << "one column at the saved spot, the rest beside it";

    // The boxes keep their records (each at the spot it now stands on).
    auto stored = StoreRecords::ReadRecords();
    ASSERT_EQ(stored.size(), size_t(kPile));
    EXPECT_EQ(stored.back().Record.Tag, tagged ? "#" + std::to_string(kPile) : "");
  }
}

// Boxes as play leaves them, touching, stacked and turned: each comes back
// where it was saved, none is set apart.
TEST_F(PileRestoreTest, BoxesTouchingAsPlayLeavesThemStayWhereTheyWereSaved) {
  struct Saved {
    float x, y, z, yaw;
  };
  // A small box is 0.62 x 0.34 x 0.46.
  const std::vector<Saved> layout = {
      {20, 0.2f, -9.4f, 0},      {20.62f, 0.2f, -9.4f, 0},  {20, 0.2f, -8.94f, 0},  // side by side, end to end
      {20, 0.54f, -9.4f, 0},     {20, 0.88f, -9.4f, 0},                            // stacked
      {20.3f, 1.22f, -9.3f, 30},                                                    // askew on the stack
      {22, 0.2f, -9.4f, 45},     {22.45f, 0.2f, -8.95f, 45},                        // turned, corner to corner
      {21.21f, 0.19f, -9.4f, 0},                                                    // 3 cm into a neighbour
  };
  std::string records;
  for (size_t i = 0; i < layout.size(); ++i)
    records += Cereal(int(i + 1), Vec(layout[i].x, layout[i].y, layout[i].z), Vec(0, layout[i].yaw, 0)) + "\n";
  Put("GamePlayContainers", records);
  Launch(1.0 / 60);
  for (auto* b : Boxes()) {
    const int i = std::stoi(b->RecordTag.substr(1)) - 1;
    const Engine::Vector3 p = b->Owner()->Position();
    EXPECT_NEAR(p.x, layout[size_t(i)].x, 1e-3) << "box " << i;
    EXPECT_NEAR(p.y, layout[size_t(i)].y, 1e-2) << "box " << i;
    EXPECT_NEAR(p.z, layout[size_t(i)].z, 1e-3) << "box " << i;
  }
  EXPECT_EQ(Boxes().size(), layout.size());
}

// Past the limits the first records load, the rest stay in the save as they
// stand, and the player and stderr hear of it. (Boxes at the limit: the ten
// thousand of RestoreTest.)
TEST_F(PileRestoreTest, RecordsBeyondTheLimitsStayInTheSaveUnloaded) {
  struct Case {
    const char* what;
    int boxes, furniture;
    int loadedBoxes, loadedFurniture;
    const char* toast;  // "" when nothing is left out
  };
  const Case cases[] = {
      {"boxes past the limit", 2 * StoreRecords::MaxBoxes, 0, StoreRecords::MaxBoxes, 0,
       "TOO MANY SAVED OBJECTS: 10000 NOT LOADED"},
      {"furniture at the limit", 0, StoreRecords::MaxFurniture, 0, StoreRecords::MaxFurniture, ""},
      {"furniture past the limit", 0, StoreRecords::MaxFurniture + 1, 0, StoreRecords::MaxFurniture,
       "TOO MANY SAVED OBJECTS: 1 NOT LOADED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    save->clear();
    Put("PembLauncher", std::string("done"));
    std::string records = BoxesApart(c.boxes);
    for (int i = 0; i < c.furniture; ++i)
      records += "Shelf - Single/Single-Shelf/single_shelf/1/0/" + Vec(22.61f, 0.15f, -4.41f) + "/(0, 180, 0)/#" +
                 std::to_string(c.boxes + i + 1) + "\n";
    Put("GamePlayContainers", records);
    Engine::Log::SetEnabled(false);
    testing::internal::CaptureStderr();
    Launch(0.5);
    const std::string err = testing::internal::GetCapturedStderr();
    Engine::Log::SetEnabled(true);
    EXPECT_EQ(Boxes().size(), size_t(c.loadedBoxes));
    EXPECT_EQ(Engine::FindObjectsOfType<PembReference>().size(), size_t(c.loadedFurniture));
    const bool left = *c.toast != '\0';
    EXPECT_EQ(err.find("left in the save, not loaded") != std::string::npos, left) << err;
    if (left) {
      EXPECT_TRUE(Shown(c.toast));
    }
    // The save as committed still holds every record, the last as it stood.
    const auto& committed = std::get<std::string>((*save)["GamePlayContainers"]);
    EXPECT_EQ(StoreRecords::SplitRecords(committed).size(), size_t(c.boxes + c.furniture));
    EXPECT_NE(committed.find(StoreRecords::SplitRecords(records).back()), std::string::npos);
  }
}

}  // namespace
