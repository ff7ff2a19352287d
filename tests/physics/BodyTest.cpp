#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/physics/PhysicsFixture.h"

using namespace Engine;

namespace {

// The cube is 0.5 on a side, so lying flat on a floor at y = 0 its centre is at 0.25, the height
// many checks below expect.
GameObject* MakeCrate(const char* name, Vector3 pos) {
  GameObject* o = MakeBox(name, pos, {0.5f, 0.5f, 0.5f});
  o->AddComponent<Rigidbody>();
  return o;
}

TEST_F(PhysicsTest, DroppedBoxComesToRestOnTheFloor) {
  LoadScene([] {
    MakeFloor();
    MakeCrate("Box", {0, 1.25f, 0});  // its bottom a metre above the floor
  });
  GameObject* box = Find("Box");
  // Free fall for 0.2 s at 9.81 covers about 0.2 m, taking the centre from 1.25 to roughly 1.05,
  // just under the 1.1 limit.
  StepSeconds(0.2);
  EXPECT_LT(box->Position().y, 1.1f);  // it falls
  StepSeconds(3);
  EXPECT_NEAR(box->Position().y, 0.25f, 0.02f);
  EXPECT_LT(box->GetComponent<Rigidbody>()->Velocity().Magnitude(), 0.05f);
  EXPECT_LT(Quaternion::Angle(box->Rotation(), Quaternion::Identity()), 1.f);
}

TEST_F(PhysicsTest, CopiesOfABodyFallOnTheirOwn) {
  LoadScene(MakeFloor);
  GameObject* crate = GameObject::CreateTemplate("Crate");
  crate->AddComponent<BoxCollider>()->Size = {0.5f, 0.5f, 0.5f};
  crate->AddComponent<Rigidbody>();
  GameObject* a = Instantiate(crate, {-2, 3, 0}, Quaternion::Identity());
  StepSeconds(0.3);
  // The source has been falling for 0.3 s, so the copy must get a body of its own at the new spot;
  // one tied to the source would end at x = -2.
  GameObject* b = Instantiate(a, {2, 1, 0}, Quaternion::Identity());  // a copy of a falling body
  StepSeconds(3);
  EXPECT_NEAR(a->Position().x, -2, 0.01f);
  EXPECT_NEAR(b->Position().x, 2, 0.01f);
  EXPECT_NEAR(a->Position().y, 0.25f, 0.02f);
  EXPECT_NEAR(b->Position().y, 0.25f, 0.02f);
  EXPECT_NEAR(crate->Position().y, 0, 1e-6);  // the template never moves
}

GameObject* MakePackedCrate(const char* name, Vector3 pos) {
  GameObject* box = MakeCrate(name, pos);
  for (int i = 0; i < 3; ++i) {
    GameObject* item = GameObject::Create("Item", box);
    // Local x runs -0.15, 0, 0.15 with items 0.12 wide, which leaves gaps of 0.03. Each item spans
    // 0.05 to 0.35 in height, while the crate's top is at 0.25.
    item->SetLocalPosition({-0.15f + 0.15f * float(i), 0.2f, 0});  // sticking out of the top
    item->AddComponent<BoxCollider>()->Size = {0.12f, 0.3f, 0.12f};
  }
  return box;
}

TEST_F(PhysicsTest, ItemsPackedInABoxRideAlongWithoutShovingIt) {
  LoadScene([] {
    MakeFloor();
    MakePackedCrate("Box", {0, 1.25f, 0});
  });
  StepSeconds(3);
  GameObject* box = Find("Box");
  EXPECT_NEAR(box->Position().x, 0, 0.01f);
  EXPECT_NEAR(box->Position().y, 0.25f, 0.02f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 2, 0}, {0, -1, 0}, hit, 5));
  EXPECT_EQ(hit.Object()->Name, "Item");  // queries still see them
  // The item's top is at 0.6 and the crate's own top at 0.5, so the tolerance of 0.03 tells the
  // two surfaces apart.
  EXPECT_NEAR(hit.Point.y, 0.25f + 0.2f + 0.15f, 0.03f);
}

// A box whose collider encloses its units: they are out of the physics world
// while packed and back in it the moment the box no longer encloses them.
GameObject* MakeSealedBox(Vector3 pos) {
  GameObject* box = MakeCrate("Box", pos);
  box->GetComponent<Rigidbody>()->EnclosesContents = true;
  GameObject* unit = GameObject::Create("Unit", box);
  // The unit fits wholly inside: it reaches x = 0.16 and y = 0.15 from the box's centre, against
  // half a side of 0.25.
  unit->SetLocalPosition({0.1f, 0, 0});
  unit->AddComponent<BoxCollider>()->Size = {0.12f, 0.3f, 0.12f};
  return box;
}

// Syncs first so that changes made by code since the last step count. The tiny query box at the
// unit's centre can also meet the box around it, hence the search for the unit's own collider
// instead of a test for an empty result.
bool InWorld(const GameObject* unit) {
  Physics::SyncTransforms();
  const Collider* own = unit->GetComponent<Collider>();
  for (Collider* c : Physics::OverlapBox(unit->Position(), {0.01f, 0.01f, 0.01f}))
    if (c == own) return true;
  return false;
}

TEST_F(PhysicsTest, PackedUnitsLeaveTheWorldWhileTheirBoxEnclosesThem) {
  struct Case {
    const char* what;
    void (*open)(GameObject& box, GameObject& unit);
    void (*close)(GameObject& box, GameObject& unit);  // null: it stays out
  };
  const Case cases[] = {
      {"taken to a shelf", [](GameObject&, GameObject& u) { u.SetParent(FindObject("Shelf"), false); }, nullptr},
      {"box held",
       [](GameObject& b, GameObject&) { b.GetComponent<Rigidbody>()->SetIsKinematic(true); },
       [](GameObject& b, GameObject&) { b.GetComponent<Rigidbody>()->SetIsKinematic(false); }},
      {"box collider off",
       [](GameObject& b, GameObject&) { b.GetComponent<Collider>()->SetEnabled(false); },
       [](GameObject& b, GameObject&) { b.GetComponent<Collider>()->SetEnabled(true); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LoadScene([] {
      MakeFloor();
      // The shelf is a trigger, so it holds nothing up; it only serves as a new parent for the
      // unit.
      MakeBox("Shelf", {3, 1, 0}, {1, 0.1f, 1}, 0, true);
      MakeSealedBox({0, 0.25f, 0});
    });
    StepSeconds(0.5);
    GameObject* box = Find("Box");
    GameObject* unit = Find("Unit");
    EXPECT_FALSE(InWorld(unit));
    RaycastHit hit;  // the view ray aimed at the box still meets the box
    // The ray comes down right over the unit, where the box's top at 0.5 lies above the unit's top
    // at 0.4.
    ASSERT_TRUE(Physics::Raycast({0.1f, 2, 0}, {0, -1, 0}, hit, 5));
    EXPECT_EQ(hit.Object(), box);

    k.open(*box, *unit);
    // No step runs between opening and this check: the unit has to be back as soon as transforms
    // are synced.
    EXPECT_TRUE(InWorld(unit));
    if (!k.close) {
      // From one metre above its centre the ray meets the unit's top, 0.15 up, before the shelf's
      // top, 0.05 up.
      ASSERT_TRUE(Physics::Raycast(unit->Position() + Vector3{0, 1, 0}, {0, -1, 0}, hit, 5));
      EXPECT_EQ(hit.Object(), unit);
      continue;
    }
    k.close(*box, *unit);
    StepSeconds(0.1);
    EXPECT_FALSE(InWorld(unit));
    EXPECT_NEAR(box->Position().y, 0.25f, 0.02f);  // it never shoved its box
  }
}

// A store restored makes its boxes in one go (more colliders than a bulk
// needs), the units two levels below their box as in a real one: each unit is
// judged by its own box, whatever the box made before it was.
TEST_F(PhysicsTest, UnitsOfBoxesMadeTogetherAreEachJudgedByTheirOwnBox) {
  enum class Box { Sealed, Open, Held, UnitWithABody };
  const Box kinds[] = {Box::Sealed, Box::Open, Box::Sealed, Box::Held, Box::Sealed, Box::UnitWithABody};
  std::vector<std::pair<GameObject*, bool>> units;  // each unit, and whether it should be in the world
  LoadScene([&] {
    MakeFloor();
    for (int i = 0; i < 36; ++i) {
      const Box kind = kinds[size_t(i) % std::size(kinds)];
      GameObject* box = MakeCrate("Box", {-8.f + float(i % 12) * 1.4f, 0.25f, -4.f + float(i / 12) * 1.4f});
      auto* rb = box->GetComponent<Rigidbody>();
      rb->EnclosesContents = kind != Box::Open;
      if (kind == Box::Held) rb->SetIsKinematic(true);
      GameObject* slots = GameObject::Create("Slots", box);
      for (int k = 0; k < 2; ++k) {
        GameObject* slot = GameObject::Create("Slot", slots);
        slot->SetLocalPosition({-0.1f + 0.2f * float(k), 0, 0});
        GameObject* unit = GameObject::Create("Unit", slot);
        unit->AddComponent<BoxCollider>()->Size = {0.12f, 0.3f, 0.12f};
        const bool own = kind == Box::UnitWithABody && k == 1;
        if (own) unit->AddComponent<Rigidbody>()->SetIsKinematic(true);
        units.emplace_back(unit, kind != Box::Sealed && (kind != Box::UnitWithABody || own));
      }
    }
  });
  for (size_t i = 0; i < units.size(); ++i) {
    SCOPED_TRACE("unit " + std::to_string(i));
    EXPECT_EQ(InWorld(units[i].first), units[i].second);
  }
}

TEST_F(PhysicsTest, PackedBoxesRestoredOnTheSameSpotSeparateOnTheFloor) {
  LoadScene([] {
    // The floor's top is still at y = 0, but only 0.15 of thickness stops a body being pushed out
    // underneath.
    MakeBox("Floor", {0, -0.075f, 0}, {20, 0.15f, 20});  // a thin floor, as in the store
    for (int i = 0; i < 3; ++i) {
      GameObject* box = MakePackedCrate("Box", {0, 0.3f, 0});
      for (int k = 0; k < 9; ++k) {  // a full box of units
        GameObject* unit = GameObject::Create("Unit", box);
        // k % 3 picks the column and k / 3 the row, so k = 5 lands at x = 0.15, z = 0.
        unit->SetLocalPosition({-0.15f + 0.15f * float(k % 3), 0, -0.15f + 0.15f * float(k / 3)});
        unit->AddComponent<BoxCollider>()->Size = {0.12f, 0.3f, 0.12f};
      }
    }
  });
  StepSeconds(3);
  for (auto* rb : FindObjectsOfType<Rigidbody>()) {
    // Resting heights are 0.25 on the floor and 0.75 on another box. The lower limit catches a box
    // driven through the floor, the upper one a stack of three, whose top box would be at 1.25.
    EXPECT_GT(rb->Owner()->Position().y, 0.2f);
    EXPECT_LT(rb->Owner()->Position().y, 0.8f);
  }
}

TEST_F(PhysicsTest, BodyFollowsItsObjectMovedByCode) {
  LoadScene([] {
    MakeFloor();
    MakeCrate("Box", {0, 0.25f, 0});
  });
  GameObject* box = Find("Box");
  StepSeconds(1);
  GameObject* hand = GameObject::Create("Hand");
  hand->SetPosition({3, 2, 0});
  box->SetParent(hand, false);  // picked up
  box->SetLocalPosition(Vector3::Zero());
  // Kinematic keeps gravity from pulling the box out of the hand; the check at y = 2 half a second
  // later relies on it.
  box->GetComponent<Rigidbody>()->SetIsKinematic(true);
  StepSeconds(0.5);
  EXPECT_NEAR(box->Position().y, 2, 1e-3);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit, 10));
  EXPECT_EQ(hit.Object(), box);
  box->SetParent(nullptr);  // put down: drops the last metre and a bit
  box->GetComponent<Rigidbody>()->SetIsKinematic(false);
  StepSeconds(3);
  EXPECT_NEAR(box->Position().x, 3, 0.01f);
  EXPECT_NEAR(box->Position().y, 0.25f, 0.02f);
}

TEST_F(PhysicsTest, ImpulsePushesABoxOutAndGravityCanBeOff) {
  LoadScene([] {
    MakeFloor();
    MakeCrate("Box", {0, 0.25f, 0});
    MakeCrate("Floating", {0, 3, 5})->GetComponent<Rigidbody>()->UseGravity = false;
  });
  Step();
  auto* rb = Find("Box")->GetComponent<Rigidbody>();
  rb->AddForce({0, 3, 2}, ForceMode::Impulse);
  // Read before any further step, so gravity and friction have not acted yet: an impulse of 2
  // gives a speed of 2, which holds for a mass of 1.
  EXPECT_NEAR(rb->Velocity().z, 2, 1e-4);
  StepSeconds(2);
  // Going up at 3 the box is in the air for about 0.6 s, long enough to travel over a metre at 2.
  EXPECT_GT(Find("Box")->Position().z, 0.5f);
  EXPECT_NEAR(Find("Floating")->Position().y, 3, 1e-4);
}

// ---- bodies at rest: asleep, out of the step's work, yet still in the world

TEST_F(PhysicsTest, RestingStackFallsWhenTheBoxUnderItIsTakenAway) {
  const std::pair<const char*, std::function<void(GameObject*)>> ways[] = {
      {"destroyed", [](GameObject* b) { Engine::Destroy(b); }},
      {"picked up", [](GameObject* b) {
         b->GetComponent<Rigidbody>()->SetIsKinematic(true);
         b->SetPosition({5, 2, 0});
       }},
      {"collider off", [](GameObject* b) { b->GetComponent<BoxCollider>()->SetEnabled(false); }},
  };
  for (const auto& [how, takeAway] : ways) {
    SCOPED_TRACE(how);
    // The scene is loaded anew for each way, since the previous pass has removed or altered the
    // bottom box.
    LoadScene([] {
      MakeFloor();
      MakeCrate("Bottom", {0, 0.25f, 0});
      MakeCrate("Top", {0, 0.75f, 0});
    });
    StepSeconds(4);
    GameObject* top = Find("Top");
    // Sleep is asserted, not assumed: the point is that losing its support wakes a body the step
    // no longer works on.
    ASSERT_TRUE(top->GetComponent<Rigidbody>()->IsSleeping());
    ASSERT_NEAR(top->Position().y, 0.75f, 0.03f);
    takeAway(Find("Bottom"));
    StepSeconds(2);
    EXPECT_NEAR(top->Position().y, 0.25f, 0.03f) << "it lands on the floor";
  }
}

TEST_F(PhysicsTest, BoxAsleepOnAShelfStopsAThrownBoxAndAnswersRays) {
  LoadScene([] {
    MakeFloor();
    MakeBox("Shelf", {0, 0.5f, 0}, {2, 1, 1});
    MakeCrate("Resting", {0, 1.25f, 0});
  });
  StepSeconds(4);
  GameObject* resting = Find("Resting");
  ASSERT_TRUE(resting->GetComponent<Rigidbody>()->IsSleeping());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10));
  EXPECT_EQ(hit.Object(), resting) << "a sleeping box is still hit";
  EXPECT_NEAR(hit.Point.y, 1.5f, 0.03f);

  // At y = 1.3 its underside is at 1.05, just clear of the shelf's top at 1. Without gravity it
  // flies level, covers the 1.5 m gap at speed 4 in under 0.4 s, and would be at x = 2 after a
  // second if nothing stopped it.
  GameObject* thrown = MakeCrate("Thrown", {-2, 1.3f, 0});
  thrown->GetComponent<Rigidbody>()->UseGravity = false;
  Step();
  thrown->GetComponent<Rigidbody>()->SetVelocity({4, 0, 0});
  StepSeconds(1);
  EXPECT_LT(thrown->Position().x, resting->Position().x) << "it did not pass through";
  EXPECT_GT(resting->Position().x, 0.05f) << "the resting box was woken and pushed";
}

// ---- character controller

class CharacterControllerTest : public PhysicsTest {
 protected:
  // Null until Build has run; it points into the loaded scene.
  CharacterController* cc_ = nullptr;
  // Vertical speed, negative downwards, carried from one Walk call to the next so that a fall goes
  // on across calls.
  float fall_ = 0;
  void Build(Vector3 start) {
    LoadScene([start] {
      MakeFloor();
      // The face towards the start is at x = 2.5. The step's near edge is at x = -2 with its top
      // at 0.2, and the ledge's near face is at z = -2 with its top at 0.6.
      MakeBox("Wall", {3, 1.5f, 0}, {1, 3, 20});
      MakeBox("Step", {-3, 0.1f, 0}, {2, 0.2f, 20});
      MakeBox("Ledge", {0, 0.3f, -3}, {20, 0.6f, 2});
      GameObject* p = GameObject::Create("Player");
      p->SetPosition(start);
      p->AddComponent<CharacterController>();
    });
    cc_ = Find("Player")->GetComponent<CharacterController>();
  }
  // One second of walking at `speed` with gravity, as a player script would.
  void Walk(Vector3 dir, float seconds, float speed = 3) {
    for (int i = 0; i < int(seconds * 60); ++i) {
      const float dt = 1.f / 60.f;
      // On the ground a steady -1 presses the capsule down about 0.017 per step, so the next Move
      // still touches the floor; in the air the speed builds up under gravity.
      fall_ = cc_->IsGrounded() ? -1.f : fall_ - 9.81f * dt;
      cc_->Move(dir * (speed * dt) + Vector3(0, fall_ * dt, 0));
      Step();
    }
  }
  Vector3 Pos() const { return cc_->Owner()->Position(); }
};

TEST_F(CharacterControllerTest, FallsAndBecomesGrounded) {
  Build({0, 4, 0});
  Walk({0, 0, 0}, 0.1f);
  EXPECT_FALSE(cc_->IsGrounded());
  Walk({0, 0, 0}, 2);
  EXPECT_TRUE(cc_->IsGrounded());
  EXPECT_NEAR(Pos().y, 1, 0.03f);  // capsule of height 2 standing on y = 0
}

TEST_F(CharacterControllerTest, WallStopsItAndItSlidesAlong) {
  Build({0, 1.05f, 0});
  Walk({1, 0, 0}, 3);
  // The wall's face at 2.5 less a capsule radius of 0.5. Unhindered, three seconds at speed 3
  // would cover 9 m.
  EXPECT_LE(Pos().x, 2.5f - 0.5f + 1e-3f);
  EXPECT_GT(Pos().x, 1.9f);
  EXPECT_TRUE(cc_->IsGrounded());
  const float z = Pos().z;
  Walk(Vector3(1, 0, 1).Normalized(), 1);
  EXPECT_LE(Pos().x, 2.5f - 0.5f + 1e-3f);
  // The diagonal's share along z is about 2.1 m in one second, so 1.5 leaves room for some loss
  // against the wall.
  EXPECT_GT(Pos().z, z + 1.5f);  // slides along the wall
}

TEST_F(CharacterControllerTest, ClimbsAStepButNotALedge) {
  Build({0, 1.05f, 0});
  Walk({-1, 0, 0}, 1);
  EXPECT_LT(Pos().x, -2.5f);  // up on the 0.2 m step
  EXPECT_NEAR(Pos().y, 1.2f, 0.03f);
  // Walks 4.5 m back from about x = -3 to x = 1.5, off the step and short of the wall, so that
  // only the ledge is in the way next.
  Walk({1, 0, 0}, 1.5f);
  Walk({0, 0, -1}, 2);
  EXPECT_GT(Pos().z, -2 + 0.5f - 1e-3f);  // the 0.6 m ledge blocks
  EXPECT_NEAR(Pos().y, 1, 0.03f);
}

TEST_F(CharacterControllerTest, DisabledControllerLeavesTheObjectToCode) {
  Build({0, 1.05f, 0});
  Walk({0, 0, 0}, 0.5f);
  cc_->SetEnabled(false);
  cc_->Owner()->SetPosition({0, 1.05f, 5});
  EXPECT_EQ(cc_->Move({1, 0, 0}), CollisionFlags::None);
  EXPECT_EQ(Pos().x, 0);
  Step();
  cc_->SetEnabled(true);
  Walk({1, 0, 0}, 3);
  // On being enabled again the controller must start from where code put the object, not from its
  // old place at z = 0.
  EXPECT_NEAR(Pos().z, 5, 1e-3);
  EXPECT_LE(Pos().x, 2.001f);  // the wall still stops it
}

}  // namespace

// ---- boxes lying side by side: each sleeps on its own, and what moves wakes
// only the boxes it meets (islands join touching bodies, not neighbouring bounds)

TEST_F(PhysicsTest, ARowOfBoxesSleepsOnItsOwnAndAPushWakesOnlyWhatItMeets) {
  LoadScene([] {
    MakeFloor();
    for (int i = 0; i < 4; ++i) MakeCrate(("Crate" + std::to_string(i)).c_str(), {0.54f * float(i), 0.25f, 0});
  });
  StepSeconds(3);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(Find("Crate" + std::to_string(i))->GetComponent<Rigidbody>()->IsSleeping()) << i;
  }
  // Crate0 slides away from the row: its neighbour, 4 cm off, sleeps on.
  Find("Crate0")->GetComponent<Rigidbody>()->SetVelocity({-2, 0, 0});
  for (int i = 0; i < 20; ++i) {
    Step();
    EXPECT_TRUE(Find("Crate1")->GetComponent<Rigidbody>()->IsSleeping()) << "frame " << i;
  }
  EXPECT_LT(Find("Crate0")->Position().x, -0.3f);

  // A customer walks through the row: a solid capsule moved by code. The crate
  // in its way is pushed and comes to rest again where it stops; the last, out
  // of its way, is never woken.
  GameObject* walker = GameObject::Create("Walker");
  walker->SetPosition({0.54f, 0.9f, -1.5f});
  auto* capsule = walker->AddComponent<CapsuleCollider>();
  capsule->Radius = 0.28f;
  capsule->Height = 1.8f;
  const Vector3 before = Find("Crate1")->Position();
  for (int i = 0; i < 90; ++i) {
    walker->SetPosition({0.54f, 0.9f, -1.5f + 3.f * float(i) / 90});
    Step();
  }
  EXPECT_GT((Find("Crate1")->Position() - before).Magnitude(), 0.1f) << "pushed aside";
  EXPECT_TRUE(Find("Crate3")->GetComponent<Rigidbody>()->IsSleeping());
  walker->SetPosition({8, 0.9f, 8});
  StepSeconds(4);
  auto* pushed = Find("Crate1")->GetComponent<Rigidbody>();
  EXPECT_TRUE(pushed->IsSleeping()) << "asleep again where it stopped";
  EXPECT_NEAR(pushed->Owner()->Position().y, 0.25f, 0.03f);
}

// Columns of boxes restored side by side, their bounds reaching one another:
// each stands where it was laid, none sinks into the floor or sways, and all
// are asleep half a second in (a column once took its neighbour's gravity too).
TEST_F(PhysicsTest, ColumnsOfBoxesRestoredSideBySideStandWhereTheyWereLaid) {
  constexpr int kColumns = 16, kHigh = 4;
  auto at = [](int c, int k) { return Vector3(-7 + 0.9f * float(c), 0.34f * float(k), 0); };
  LoadScene([&] {
    MakeFloor();
    for (int c = 0; c < kColumns; ++c)
      for (int k = 0; k < kHigh; ++k) {
        GameObject* o = GameObject::Create("Box" + std::to_string(c) + "_" + std::to_string(k));
        o->SetPosition(at(c, k));
        auto* box = o->AddComponent<BoxCollider>();
        box->Size = {0.62f, 0.34f, 0.46f};
        box->Center = {0, 0.17f, 0};
        o->AddComponent<Rigidbody>()->Mass = 2;
      }
  });
  StepSeconds(1);
  for (int c = 0; c < kColumns; ++c)
    for (int k = 0; k < kHigh; ++k) {
      GameObject* o = Find("Box" + std::to_string(c) + "_" + std::to_string(k));
      EXPECT_LT(Vector3::Distance(o->Position(), at(c, k)), 0.02f) << o->Name;
      EXPECT_TRUE(o->GetComponent<Rigidbody>()->IsSleeping()) << o->Name;
    }
}

// A box dropped on a heap at rest wakes the box it lands on, never the one
// beside it (a centimetre off), and the heap sleeps again with it on top.
TEST_F(PhysicsTest, ABoxDroppedOnAHeapAtRestWakesOnlyWhatItLandsOn) {
  LoadScene([] {
    MakeFloor();
    MakeCrate("Base", {0, 0.25f, 0});
    MakeCrate("OnBase", {0, 0.75f, 0});
    MakeCrate("Beside", {0.51f, 0.25f, 0});
  });
  StepSeconds(3);
  for (const char* name : {"Base", "OnBase", "Beside"}) {
    ASSERT_TRUE(Find(name)->GetComponent<Rigidbody>()->IsSleeping()) << name;
  }
  MakeCrate("Dropped", {0, 2.5f, 0});
  bool landedOnWoke = false;
  for (int i = 0; i < 60; ++i) {
    Step();
    landedOnWoke |= !Find("OnBase")->GetComponent<Rigidbody>()->IsSleeping();
    EXPECT_TRUE(Find("Beside")->GetComponent<Rigidbody>()->IsSleeping()) << "frame " << i;
  }
  EXPECT_TRUE(landedOnWoke);
  StepSeconds(4);
  EXPECT_TRUE(Find("Dropped")->GetComponent<Rigidbody>()->IsSleeping());
  EXPECT_NEAR(Find("Dropped")->Position().y, 1.25f, 0.03f) << "on top of the heap";
}

