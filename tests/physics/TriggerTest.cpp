/*
 * Checks when trigger volumes report enter, stay and exit, and how often. ContactLog sits on the
 * objects under test and counts physics steps beside its contacts, so that stays can be compared
 * with the steps since the enter. The tests load a scene, let contacts form or be filtered out,
 * and most then move, destroy or switch off one side and read the counts again. A log lives no
 * longer than its object, so a destroyed object's log must not be read.
 */
#include <string>

#include "platform/physics/CharacterController.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/physics/PhysicsFixture.h"

using namespace Engine;

namespace {

// Counts the contacts its object gets, and the physics steps it has seen.
class ContactLog : public Behaviour<ContactLog> {
 public:
  // StepAtEnter is the value of Steps at the latest enter, -1 before the first. Steps -
  // StepAtEnter is then the number of stays due: entered at step 5 and now at step 60, that is 55.
  int Enters = 0, Stays = 0, Exits = 0, Steps = 0, StepAtEnter = -1;
  // A copy of the name, so it can still be read after the other object is destroyed.
  std::string Last;
  void FixedUpdate() override { ++Steps; }
  void OnTriggerEnter(Collider& c) override {
    ++Enters;
    StepAtEnter = Steps;
    Last = c.Owner()->Name;
  }
  void OnTriggerStay(Collider& c) override {
    ++Stays;
    Last = c.Owner()->Name;
  }
  void OnTriggerExit(Collider& c) override {
    ++Exits;
    Last = c.Owner()->Name;
  }
};

enum class Leave { MoveAway, Destroy, Deactivate, DisableCollider };

struct LeaveCase {
  const char* Label;
  Leave How;
};

class TriggerLeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    LoadScene([] {
      MakeFloor();
      // The lower face is at 1.5 - 1 = 0.5, above the floor, so only the box can enter.
      MakeBox("TriggerTrash", {0, 1.5f, 0}, {2, 2, 2}, 0, true)->AddComponent<ContactLog>();
      MakeBox("Box", {5, 1, 0}, {0.5f, 0.5f, 0.5f})->AddComponent<ContactLog>();
    });
    // Found once per test, after the scene is loaded; the pointers do not keep the objects alive.
    trash_ = Find("TriggerTrash")->GetComponent<ContactLog>();
    box_ = Find("Box")->GetComponent<ContactLog>();
  }
  ContactLog* trash_ = nullptr;
  ContactLog* box_ = nullptr;
};

TEST_P(TriggerLeaveTest, EnterStayThenOneExit) {
  Step(3);
  EXPECT_EQ(trash_->Enters, 0);
  GameObject* box = Find("Box");
  box->SetPosition({0, 1.5f, 0});  // carried in by code
  Step(60);
  ASSERT_EQ(trash_->Enters, 1);
  EXPECT_EQ(trash_->Last, "Box");
  EXPECT_EQ(box_->Enters, 1);
  EXPECT_EQ(box_->Last, "TriggerTrash");
  EXPECT_EQ(trash_->Stays, trash_->Steps - trash_->StepAtEnter);  // every step after the enter
  // Keeps the equality above from passing with zero on both sides.
  EXPECT_GT(trash_->Stays, 40);

  switch (GetParam().How) {
    case Leave::MoveAway: box->SetPosition({5, 1, 0}); break;
    case Leave::Destroy: Destroy(box); break;
    case Leave::Deactivate: box->SetActive(false); break;
    case Leave::DisableCollider: box->GetComponent<BoxCollider>()->SetEnabled(false); break;
  }
  Step(2);
  // Taken two steps after the leave, when the exit is due to have come; the next thirty steps must
  // add no stay.
  const int stays = trash_->Stays;
  Step(30);
  EXPECT_EQ(trash_->Exits, 1);
  EXPECT_EQ(trash_->Last, "Box");
  EXPECT_EQ(trash_->Stays, stays);
  EXPECT_EQ(trash_->Enters, 1);
  // Destroy takes the box's log with it, so box_ is not read then. In the other cases the box must
  // get its own exit, even while it is inactive.
  if (GetParam().How != Leave::Destroy) {
    EXPECT_EQ(box_->Exits, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaveTest,
                         ::testing::Values(LeaveCase{"MoveAway", Leave::MoveAway}, LeaveCase{"Destroy", Leave::Destroy},
                                           LeaveCase{"Deactivate", Leave::Deactivate},
                                           LeaveCase{"DisableCollider", Leave::DisableCollider}),
                         [](const auto& info) { return std::string(info.param.Label); });

// Switching the box off ends the contact with an exit, so switching it on again in the same place
// counts as a second enter. This is a TEST_F on a parameterised fixture, so GetParam must not be
// called here.
TEST_F(TriggerLeaveTest, ReactivatedColliderEntersAgain) {
  GameObject* box = Find("Box");
  box->SetPosition({0, 1.5f, 0});
  Step(10);
  box->SetActive(false);
  Step(10);
  box->SetActive(true);
  Step(10);
  EXPECT_EQ(trash_->Enters, 2);
  EXPECT_EQ(trash_->Exits, 1);
}

TEST_F(TriggerLeaveTest, DestroyingTheTriggerItselfEndsTheContactOnce) {
  Find("Box")->SetPosition({0, 1.5f, 0});
  Step(10);
  // trash_ goes with its object, so only the box's log is read from here on.
  Destroy(Find("TriggerTrash"));
  Step(10);
  EXPECT_EQ(box_->Enters, 1);
  EXPECT_EQ(box_->Exits, 1);
}


// The player's capsule, a walking customer and a falling box all set off trigger volumes.
TEST_F(PhysicsTest, PlayerCustomerAndFallingBoxSetOffTriggers) {
  LoadScene([] {
    MakeFloor();
    MakeBox("CashierTrigger", {0, 1, 3}, {2, 1.6f, 2}, 0, true)->AddComponent<ContactLog>();
    MakeBox("ScanTrigger", {0, 1, -3}, {2, 1.6f, 2}, 0, true)->AddComponent<ContactLog>();
    MakeBox("TriggerTrash", {5, 0.6f, 0}, {1, 1, 1}, 0, true)->AddComponent<ContactLog>();
    GameObject* player = GameObject::Create("Player");
    player->SetPosition({-4, 1.05f, 3});
    player->AddComponent<CharacterController>();
    GameObject* customer = GameObject::Create("Customer");
    customer->SetPosition({-4, 0, -3});
    customer->AddComponent<NavMeshAgent>();
    // The customer's position is at floor level, so the capsule's centre is raised by 1 m.
    customer->AddComponent<CapsuleCollider>()->Center = {0, 1, 0};
    // It falls from y = 3 and rests with its centre near 0.15 and its top near 0.3, inside the
    // trigger, which begins at 0.1.
    MakeBox("Box", {5, 3, 0}, {0.3f, 0.3f, 0.3f})->AddComponent<Rigidbody>();
  });
  Find("Customer")->GetComponent<NavMeshAgent>()->SetDestination({4, 0, -3});
  auto* cc = Find("Player")->GetComponent<CharacterController>();
  for (int i = 0; i < 180; ++i) {
    // 180 moves of 0.05 m take the player from x = -4 to 5, right through the zone between -1 and
    // 1. At z = 3 it stays clear of TriggerTrash, which ends at z = 0.5.
    cc->Move({3.f / 60.f, -0.02f, 0});
    Step();
  }
  auto* cashier = Find("CashierTrigger")->GetComponent<ContactLog>();
  auto* scan = Find("ScanTrigger")->GetComponent<ContactLog>();
  auto* trash = Find("TriggerTrash")->GetComponent<ContactLog>();
  EXPECT_EQ(cashier->Enters, 1);
  EXPECT_EQ(cashier->Exits, 1);
  EXPECT_EQ(cashier->Last, "Player");
  EXPECT_EQ(scan->Enters, 1);
  EXPECT_EQ(scan->Exits, 1);
  EXPECT_EQ(scan->Last, "Customer");
  EXPECT_EQ(trash->Enters, 1);  // the box fell in and rests there
  EXPECT_EQ(trash->Exits, 0);
  EXPECT_EQ(trash->Last, "Box");
}

}  // namespace

// A pair meets only when neither side excludes the other's layer; what is
// excluded is still there for queries.
struct ExcludeCase {
  const char* Label;
  // Each mask names the layers that side refuses to meet. The zone is on layer 4 and the box on
  // layer 6.
  LayerMask TriggerExcludes, BoxExcludes;
  bool Meets;
};

class TriggerExcludeTest : public PhysicsTest, public ::testing::WithParamInterface<ExcludeCase> {};

TEST_P(TriggerExcludeTest, PairMeetsOnlyWhenNeitherExcludesTheOther) {
  const ExcludeCase& c = GetParam();
  LoadScene([&c] {
    MakeFloor();
    GameObject* zone = MakeBox("Zone", {0, 1.1f, 0}, {2, 2, 2}, 4, true);  // clear of the floor
    zone->GetComponent<BoxCollider>()->ExcludeLayers = c.TriggerExcludes;
    zone->AddComponent<ContactLog>();
    GameObject* box = MakeBox("Box", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 6);
    box->GetComponent<BoxCollider>()->ExcludeLayers = c.BoxExcludes;
    box->AddComponent<Rigidbody>();
  });
  Step(30);
  auto* zone = Find("Zone")->GetComponent<ContactLog>();
  EXPECT_EQ(zone->Enters, c.Meets ? 1 : 0);
  if (c.Meets) EXPECT_GT(zone->Stays, 20);
  else EXPECT_EQ(zone->Stays, 0);
  // The box still lies on the floor however it is filtered, and rays still find the zone.
  EXPECT_NEAR(Find("Box")->Position().y, 0.25f, 0.05f);
  RaycastHit hit;
  // The ray runs at y = 1, above the resting box, whose top is at 0.5, so the zone is the first
  // thing in its way.
  ASSERT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, hit, 10));
  EXPECT_EQ(hit.Object()->Name, "Zone");
}

// The second case excludes much and still meets: the trigger spares layer 6, the box's, and the
// box excludes 12 while the zone is on 4. In no case does the box exclude layer 0, the floor's, so
// it lands in all of them.
INSTANTIATE_TEST_SUITE_P(
    Layers, TriggerExcludeTest,
    ::testing::Values(ExcludeCase{"NoneExcluded", 0, 0, true},
                      ExcludeCase{"OtherLayersExcluded", AllLayers & ~LayerBit(6), LayerBit(12), true},
                      ExcludeCase{"TriggerExcludesEverything", AllLayers, 0, false},
                      ExcludeCase{"TriggerExcludesTheBoxLayer", LayerBit(6), 0, false},
                      ExcludeCase{"BoxExcludesTheTriggerLayer", 0, LayerBit(4), false}),
    [](const auto& info) { return std::string(info.param.Label); });

// Neither side moves, so the pair is tested once; it stays in contact until one
// is moved by code, whichever it is, also when it moves only just clear (its
// bounds still overlap, so the pair is not dropped).
TEST_F(PhysicsTest, StillPairKeepsItsContactUntilEitherMoves) {
  // The half sizes 1 and 0.1 keep the two in touch up to 1.1 apart, so 1.14 leaves a gap of only
  // 0.04 m. The last case goes far enough for the bounds to part as well.
  const struct {
    const char* Mover;
    Vector3 Away;
  } cases[] = {{"Zone", {-1.14f, 1.5f, 0}}, {"Unit", {1.14f, 1.5f, 0}}, {"Unit", {6, 1.5f, 0}}};
  for (const auto& c : cases) {
    LoadScene([] {
      MakeFloor();
      MakeBox("Zone", {0, 1.5f, 0}, {2, 2, 2}, 0, true)->AddComponent<ContactLog>();
      MakeBox("Unit", {0, 1.5f, 0}, {0.2f, 0.2f, 0.2f});
    });
    Step(40);
    // Found again for each case, since LoadScene builds a new zone with its counts at zero.
    auto* zone = Find("Zone")->GetComponent<ContactLog>();
    EXPECT_EQ(zone->Enters, 1) << c.Mover;
    EXPECT_EQ(zone->Stays, zone->Steps - zone->StepAtEnter) << c.Mover;
    Find(c.Mover)->SetPosition(c.Away);
    Step(2);
    EXPECT_EQ(zone->Exits, 1) << c.Mover << " to " << c.Away.x;
    const int stays = zone->Stays;
    Find(c.Mover)->SetPosition({0, 1.5f, 0});  // back in, and still again
    Step(30);
    EXPECT_EQ(zone->Enters, 2) << c.Mover;
    // The second enter overwrites StepAtEnter, so the stays of the first contact come from the
    // count saved after its exit.
    EXPECT_EQ(zone->Stays, stays + zone->Steps - zone->StepAtEnter) << c.Mover;
  }
}

// A body asleep in a zone is not tested while neither moves, yet it stays in
// the zone every step, and leaves the step either is moved away.
TEST_F(PhysicsTest, ABoxAsleepInAZoneStaysInItUntilEitherIsMoved) {
  for (const char* mover : {"Crate", "Zone"}) {
    SCOPED_TRACE(mover);
    LoadScene([] {
      MakeFloor();
      MakeBox("Zone", {0, 0.6f, 0}, {2, 1, 2}, 0, true)->AddComponent<ContactLog>();  // clear of the floor
      MakeBox("Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f})->AddComponent<Rigidbody>();
    });
    StepSeconds(3);
    // Without a sleeping crate the checks below would not cover what this test is for, so it stops
    // here.
    ASSERT_TRUE(Find("Crate")->GetComponent<Rigidbody>()->IsSleeping());
    auto* zone = Find("Zone")->GetComponent<ContactLog>();
    EXPECT_EQ(zone->Enters, 1);
    EXPECT_EQ(zone->Stays, zone->Steps - zone->StepAtEnter) << "every step, asleep or not";
    GameObject* moved = Find(mover);
    // Saved so that the object can go back exactly where it was. The pair touches only up to 1 +
    // 0.25 = 1.25 apart in x, so 6 m takes it well out while it stays over the floor.
    const Vector3 at = moved->Position();
    moved->SetPosition(at + Vector3(6, 0, 0));
    Step(2);
    EXPECT_EQ(zone->Exits, 1);
    moved->SetPosition(at);
    Step(2);
    EXPECT_EQ(zone->Enters, 2) << "back in";
    EXPECT_EQ(zone->Last, "Crate");
  }
}
