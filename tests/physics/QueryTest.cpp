/*
 * Checks which colliders a ray or a box query reports in small scenes built in code. Each test
 * loads a scene and steps once so that the physics takes in its colliders, then looks at what
 * comes back, by object name. The ray cases share one row of boxes and vary the mask, trigger
 * mode, length and origin. Later tests move, reparent or enable objects after that first step and
 * ask again, both at the new place and at the old one.
 */
#include <string>

#include "platform/physics/Physics.h"
#include "tests/physics/PhysicsFixture.h"

using namespace Engine;

namespace {

// Along +z from the origin: a shelf, a scan trigger, a wall, a volume that is
// only aimed at, and two more layers.
void BuildRow() {
  MakeFloor();
  // Positions are centres, so a ray from z = 0 meets a 1 m box half a metre earlier: 2 - 0.5 = 1.5
  // here, and 3.5, 5.5, 7.5 and 9.5 for the others of that depth. At y = 1 it runs well above the
  // floor.
  MakeBox("Shelf", {0, 1, 2}, {1, 1, 1}, 6);
  MakeBox("ScanTrigger", {0, 1, 4}, {1, 1, 1}, 11, true);
  MakeBox("Back wall", {0, 1, 6}, {1, 1, 1}, 12);
  // Excluding all layers sets this trigger apart from ScanTrigger: a QueryOnly ray reports this
  // one and looks through the other. Half a metre deep, it has its near face at 7 - 0.25 = 6.75.
  MakeBox("AimVolume", {0, 1, 7}, {1, 1, 0.5f}, 3, true)->GetComponent<BoxCollider>()->ExcludeLayers = AllLayers;
  MakeBox("Door", {0, 1, 8}, {1, 1, 1}, 15);
  MakeBox("Road", {0, 1, 10}, {1, 1, 1}, 21);
}

struct RayCase {
  const char* Label;
  Vector3 Origin;
  LayerMask Mask;
  TriggerHits Triggers;
  float Length;
  const char* Expected;  // null: nothing hit
  float Distance;
};

class RayMaskTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayMaskTest, HitsFirstColliderOnAllowedLayers) {
  const RayCase& c = GetParam();
  LoadScene(BuildRow);
  Step();
  RaycastHit hit;
  bool any = Physics::Raycast(c.Origin, {0, 0, 1}, hit, c.Length, c.Mask, c.Triggers);
  if (!c.Expected) {
    EXPECT_FALSE(any);
    // A miss must also leave the hit empty, not just return false.
    EXPECT_EQ(hit.Hit, nullptr);
    EXPECT_EQ(hit.Point, Vector3(0, 0, 0));
    return;
  }
  ASSERT_TRUE(any);
  ASSERT_NE(hit.Object(), nullptr);
  EXPECT_EQ(hit.Object()->Name, c.Expected);
  EXPECT_NEAR(hit.Distance, c.Distance, 1e-3);
  // Distance counts from the ray's origin: the case that starts at z = 2 expects 1.5, so its point
  // is at z = 3.5.
  EXPECT_NEAR(hit.Point.z, c.Origin.z + c.Distance, 1e-3);
  EXPECT_NEAR(hit.Normal.z, -1, 1e-3);
}

constexpr Vector3 kEye{0, 1, 0};
const LayerMask kNoShelf = AllLayers & ~LayerBit(6);

// The two cases for ScanTrigger and the wall behind it differ only in trigger mode. TooShort ends
// at 1.4, just before the shelf's face at 1.5. A ray that starts inside the shelf does not report
// it and goes on to ScanTrigger, 3.5 - 2 = 1.5 away.
INSTANTIATE_TEST_SUITE_P(
    Layers, RayMaskTest,
    ::testing::Values(
        RayCase{"AllLayers", kEye, AllLayers, TriggerHits::Collide, 50, "Shelf", 1.5f},
        RayCase{"TriggerHitByDefault", kEye, kNoShelf, TriggerHits::Collide, 50, "ScanTrigger", 3.5f},
        RayCase{"TriggerIgnored", kEye, kNoShelf, TriggerHits::Ignore, 50, "Back wall", 5.5f},
        RayCase{"OnlyLayer21", kEye, LayerBit(21), TriggerHits::Collide, 50, "Road", 9.5f},
        RayCase{"Layers15And21", kEye, LayerBit(15) | LayerBit(21), TriggerHits::Collide, 50, "Door", 7.5f},
        RayCase{"SensingTriggerLookedThrough", kEye, kNoShelf, TriggerHits::QueryOnly, 50, "Back wall", 5.5f},
        RayCase{"AimVolumeFound", kEye, LayerBit(3) | LayerBit(11), TriggerHits::QueryOnly, 50, "AimVolume", 6.75f},
        RayCase{"AimVolumeIgnored", kEye, LayerBit(3) | LayerBit(15), TriggerHits::Ignore, 50, "Door", 7.5f},
        RayCase{"OnlyTriggerLayerIgnored", kEye, LayerBit(11), TriggerHits::Ignore, 50, nullptr, 0},
        RayCase{"EmptyMask", kEye, 0, TriggerHits::Collide, 50, nullptr, 0},
        RayCase{"TooShort", kEye, AllLayers, TriggerHits::Collide, 1.4f, nullptr, 0},
        RayCase{"StartsInsideShelf", {0, 1, 2}, AllLayers, TriggerHits::Collide, 50, "ScanTrigger", 1.5f}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST_F(PhysicsTest, RayOnNoLayerOfTheSceneMissesAndZeroDirectionNeverHits) {
  LoadScene(BuildRow);
  Step();
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(kEye, {0, 0, 0}, hit, 50));
  EXPECT_FALSE(Physics::Raycast(kEye, {0, 1, 0}, hit, 50));  // nothing above
  // The upward normal shows that the floor's top face was hit.
  EXPECT_TRUE(Physics::Raycast(kEye, {0, -1, 0}, hit, 50));
  EXPECT_EQ(hit.Object()->Name, "Floor");
  EXPECT_NEAR(hit.Normal.y, 1, 1e-3);
}

void BuildRoom() {
  MakeFloor();
  // The walls are 0.2 m thick, so their inner faces are at z = 9.9 and x = 9.9.
  MakeBox("Wall North", {0, 1.5f, 10}, {20, 3, 0.2f});
  MakeBox("Wall East", {10, 1.5f, 0}, {0.2f, 3, 20});
  MakeBox("TriggerTrash", {-5, 1, -5}, {1, 1, 1}, 0, true);
}

// Keeps the query's order, so the comparisons below check the order too: North before East where a
// box touches both.
std::vector<std::string> Names(const std::vector<Collider*>& cs) {
  std::vector<std::string> out;
  for (auto* c : cs) out.push_back(c->Owner()->Name);
  return out;
}

TEST_F(PhysicsTest, OverlapBoxFindsTheWallItTouches) {
  LoadScene(BuildRoom);
  Step();
  using V = std::vector<std::string>;
  // A placement ghost pressed against the north wall, clear of the floor.
  EXPECT_EQ(Names(Physics::OverlapBox({0, 1, 9.5f}, {0.5f, 0.5f, 0.45f})), V{"Wall North"});
  // The second argument is half the size: this box spans 9 to 10 in x and z, past both inner faces
  // at 9.9. The ghost above ends at z = 9.95, only 0.05 into the wall.
  EXPECT_EQ(Names(Physics::OverlapBox({9.5f, 1, 9.5f}, {0.5f, 0.5f, 0.5f})), (V{"Wall North", "Wall East"}));
  EXPECT_EQ(Names(Physics::OverlapBox({0, 1, 5}, {0.5f, 0.5f, 0.5f})), V{});
  EXPECT_EQ(Names(Physics::OverlapBox({0, 1, 9.5f}, {0.5f, 0.5f, 0.45f}, LayerBit(3))), V{});
  EXPECT_EQ(Names(Physics::OverlapBox({-5, 1, -5}, {0.2f, 0.2f, 0.2f})), V{"TriggerTrash"});
  EXPECT_EQ(Names(Physics::OverlapBox({-5, 1, -5}, {0.2f, 0.2f, 0.2f}, AllLayers, TriggerHits::Ignore)), V{});
}

TEST_F(PhysicsTest, QueriesSeeAnObjectMovedByCodeAfterSync) {
  LoadScene(BuildRoom);
  Step();
  GameObject* wall = Find("Wall East");
  wall->SetPosition({0, 1.5f, 5});
  // No step runs after the move, so this call alone has to bring the new position into the
  // physics.
  Physics::SyncTransforms();
  auto found = Names(Physics::OverlapBox({0, 1, 5}, {0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(found, std::vector<std::string>{"Wall East"});
  EXPECT_TRUE(Physics::OverlapBox({10, 1, 0}, {0.5f, 0.5f, 0.5f}).empty());
}

// Colliders below what moved follow it however deep they sit, and one moved and
// destroyed before the physics looked is simply gone.
TEST_F(PhysicsTest, CollidersBelowAMovedObjectFollowIt) {
  LoadScene([] {
    BuildRoom();
    GameObject* cart = GameObject::Create("Cart");
    GameObject* shelf = GameObject::Create("Shelf", cart);
    // The crate hangs two levels below the cart and neither parent has a collider, so the cart's
    // move must reach it through both.
    MakeBox("Crate", {0, 1, 0}, {0.4f, 0.4f, 0.4f})->SetParent(shelf, true);
    MakeBox("Loose", {3, 1, 0}, {0.4f, 0.4f, 0.4f});
  });
  Step();
  Find("Cart")->SetPosition({-3, 0, 3});
  GameObject* loose = Find("Loose");
  loose->SetPosition({-3, 1, -3});
  Destroy(loose);
  Step();
  using V = std::vector<std::string>;
  // The crate's offset (0, 1, 0) plus the cart's (-3, 0, 3).
  EXPECT_EQ(Names(Physics::OverlapBox({-3, 1, 3}, {0.3f, 0.3f, 0.3f})), V{"Crate"});
  EXPECT_EQ(Names(Physics::OverlapBox({0, 1, 0}, {0.3f, 0.3f, 0.3f})), V{});
  EXPECT_EQ(Names(Physics::OverlapBox({-3, 1, -3}, {0.3f, 0.3f, 0.3f})), V{});
  Find("Shelf")->SetLocalPosition({2, 0, 0});  // the middle of the chain moves
  Step();
  // The shelf's offset adds to the cart's: -3 + 2 = -1 in x.
  EXPECT_EQ(Names(Physics::OverlapBox({-1, 1, 3}, {0.3f, 0.3f, 0.3f})), V{"Crate"});
}

// The walk over what moved skips branches that held no collider when it last
// looked; each way a collider comes into such a branch (made there, moved in,
// switched on, shown) brings it back into the walk, so it follows the next move.
enum class Join { MadeThere, MovedIn, SwitchedOn, Shown };
struct BranchCase {
  const char* Label;
  Join Way;
  const char* Expected;
  friend void PrintTo(const BranchCase& c, std::ostream* os) { *os << c.Label; }
};

class ColliderJoinsABranch : public PhysicsTest, public ::testing::WithParamInterface<BranchCase> {};

TEST_P(ColliderJoinsABranch, AndFollowsTheNextMove) {
  LoadScene([] {
    BuildRoom();
    GameObject* walker = MakeBox("Walker", {0, 1, 0}, {0.4f, 1.8f, 0.4f});
    GameObject* hand = GameObject::Create("Hand", GameObject::Create("Arm", walker));
    hand->SetLocalPosition({0.5f, 0, 0});
    GameObject* held = MakeBox("Held", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    // Parenting with false keeps the local position, so the zero given above puts the box right on
    // the hand.
    held->SetParent(hand, false);
    held->GetComponent<BoxCollider>()->SetEnabled(false);
    GameObject* hidden = MakeBox("Hidden", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    hidden->SetParent(hand, false);
    hidden->SetActive(false);
    MakeBox("Parcel", {3, 1, 3}, {0.2f, 0.2f, 0.2f});
    // Shelves enough that a pass follows what moved, not the whole room.
    for (int i = 0; i < 12; ++i) MakeBox("Shelf", {-8.f + float(i), 1, 8}, {0.5f, 2, 0.5f});
  });
  GameObject* walker = Find("Walker");
  GameObject* hand = Find("Hand");
  GameObject* held = Find("Held");
  for (int i = 0; i < 3; ++i) {  // walking, the hand's branch seen empty
    // The last pass leaves the walker at x = 0.2 and the hand at 0.2 + 0.5 = 0.7, the place
    // checked for leftovers at the end.
    walker->SetPosition({float(i) * 0.1f, 1, 0});
    Step();
  }
  switch (GetParam().Way) {
    case Join::MadeThere: hand->AddComponent<BoxCollider>()->Size = {0.2f, 0.2f, 0.2f}; break;
    case Join::MovedIn: {
      GameObject* parcel = Find("Parcel");
      parcel->SetParent(hand, false);
      // Without this the parcel would keep its old (3, 1, 3) as its offset from the hand.
      parcel->SetLocalPosition({0, 0, 0});
      break;
    }
    case Join::SwitchedOn: held->GetComponent<BoxCollider>()->SetEnabled(true); break;
    case Join::Shown: Find("Hidden")->SetActive(true); break;
  }
  // Lets one pass run with the collider in place, before the move that it must follow.
  Step();
  walker->SetPosition({-3, 1, -3});
  hand->SetLocalPosition({0.5f, 0.2f, 0});
  Step();
  using V = std::vector<std::string>;
  // The walker's (-3, 1, -3) plus the hand's (0.5, 0.2, 0). The walker's own box ends at x = -2.8,
  // so only what is on the hand can be found here.
  EXPECT_EQ(Names(Physics::OverlapBox({-2.5f, 1.2f, -3}, {0.05f, 0.05f, 0.05f})), V{GetParam().Expected});
  EXPECT_EQ(Names(Physics::OverlapBox({0.7f, 1, 0}, {0.05f, 0.05f, 0.05f})), V{}) << "nothing is left where it was";
}

INSTANTIATE_TEST_SUITE_P(Ways, ColliderJoinsABranch,
                         ::testing::Values(BranchCase{"MadeThere", Join::MadeThere, "Hand"},
                                           BranchCase{"MovedIn", Join::MovedIn, "Parcel"},
                                           BranchCase{"SwitchedOn", Join::SwitchedOn, "Held"},
                                           BranchCase{"Shown", Join::Shown, "Hidden"}),
                         [](const auto& info) { return std::string(info.param.Label); });

}  // namespace
