// The admission rules of the customer spawner, on a bare scene of points.
#include <functional>
#include <map>

#include "customers/PembNPC.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "stocking/PembShelf.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Engine::GameObject;

class SpawnerTest : public HeadlessWorld {
 protected:
  void Build(int spawnPoints) {
    LoadScene([this, spawnPoints] {
      GameObject* root = GameObject::Create("World");
      spawner = GameObject::Create("NPCManager", root)->AddComponent<PembNPC>();
      for (int i = 0; i < spawnPoints; ++i) {
        GameObject* p = GameObject::Create("Spawn" + std::to_string(i), root);
        p->SetPosition({10.f * float(i), 0, 0});
        spawner->PointSpawn.push_back(p);
      }
      spawner->TargetWayPoint.push_back(GameObject::Create("Stroll", root));
      spawner->LookAtIdle = GameObject::Create("Look", root);
      spawner->PayingZone = GameObject::Create("Pay", root);
      spawner->LISTNPC.push_back(GameObject::CreateTemplate("Shopper"));
    });
  }
  std::vector<PembNPC::NPC*> Alive() { return Engine::FindObjectsOfType<PembNPC::NPC>(); }

  PembNPC* spawner = nullptr;
};

TEST_F(SpawnerTest, FirstOnTheFirstFrameThenOneCountdownApartUpToTheCap) {
  Build(2);
  Step(1);
  ASSERT_EQ(Alive().size(), 1u);
  EXPECT_EQ(spawner->TotalItems, 1);
  EXPECT_GE(spawner->TimeBtw, 4.f);
  EXPECT_LT(spawner->TimeBtw, 8.f);
  // The countdown set by the first admission is 4 to 7 s, so a second comes before 7.5 s and no third.
  StepSeconds(7.5);
  EXPECT_EQ(Alive().size(), 2u);
  EXPECT_EQ(spawner->RandomTotalBuyers, 2);
  StepSeconds(40);
  EXPECT_EQ(Alive().size(), 3u);
  EXPECT_EQ(spawner->TotalItems, 3);
  EXPECT_EQ(spawner->RandomTotalBuyers, 3);
}

struct AdmitCase {
  const char* Name;
  int Allowance, Cap, Alive;
  float Countdown;
  bool Creates;
  int AllowanceAfter;
  bool CountdownRuns;
};

class AdmitRules : public SpawnerTest, public ::testing::WithParamInterface<AdmitCase> {};

TEST_P(AdmitRules, OneStep) {
  const AdmitCase& c = GetParam();
  Build(2);
  Step(1);
  spawner->SetEnabled(false);  // steps by hand from here
  spawner->RandomTotalBuyers = c.Allowance;
  spawner->LimitCharacter = c.Cap;
  spawner->TotalItems = c.Alive;
  spawner->TimeBtw = c.Countdown;
  const bool created = spawner->Admit() != nullptr;
  EXPECT_EQ(created, c.Creates);
  EXPECT_EQ(spawner->TotalItems, c.Alive + (c.Creates ? 1 : 0));
  EXPECT_EQ(spawner->RandomTotalBuyers, c.AllowanceAfter);
  if (c.CountdownRuns) {
    EXPECT_LT(spawner->TimeBtw, c.Countdown);
  } else if (!c.Creates) {
    EXPECT_FLOAT_EQ(spawner->TimeBtw, c.Countdown);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Spawner, AdmitRules,
    ::testing::Values(AdmitCase{"CapReachedWhateverTheCountdown", 3, 3, 3, 0, false, 3, false},
                      AdmitCase{"CapReachedCountdownLeftAlone", 5, 3, 3, 2, false, 5, false},
                      AdmitCase{"BelowAllowanceCreatesAtOnce", 3, 3, 2, 5, true, 3, false},
                      AdmitCase{"AtAllowanceCountsDown", 2, 3, 2, 1, false, 2, true},
                      AdmitCase{"CountdownOverRaisesAllowance", 2, 3, 2, 0, false, 3, false},
                      // A cap raised past what the crowd holds stops at the crowd's size.
                      AdmitCase{"NoMoreThanTheCrowdHolds", 1000, 1000, Engine::NavMesh::AgentCapacity(), 0, false,
                                1000, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SpawnerTest, ARemovalAtTheAllowanceIsReplacedOnTheNextFrame) {
  Build(2);
  spawner->RandomTotalBuyers = 3;
  Step(3);
  auto alive = Alive();
  ASSERT_EQ(alive.size(), 3u);
  // One gives up standing at its exit: removed this frame, replaced on the next.
  PembNPC::NPC* leaving = alive[0];
  Engine::Ref<GameObject> gone = leaving->Owner();
  leaving->Owner()->SetPosition(leaving->EndPosition->Position());
  leaving->ItsTooLong = true;
  for (int i = 0; i < 5 && gone; ++i) Step(1);
  ASSERT_EQ(gone.Get(), nullptr);
  // Counted down at the physics step, replaced by the admission of the same frame.
  EXPECT_EQ(spawner->TotalItems, 3);
  EXPECT_EQ(Alive().size(), 3u);
}

TEST_F(SpawnerTest, EveryCustomerLeavesByTheOtherOfTwoSpawnPoints) {
  Build(2);
  spawner->RandomTotalBuyers = 3;
  Step(3);
  auto alive = Alive();
  ASSERT_EQ(alive.size(), 3u);
  for (auto* npc : alive) {
    ASSERT_TRUE(npc->StartPosition && npc->EndPosition);
    EXPECT_NE(npc->StartPosition.Get(), npc->EndPosition.Get());
    EXPECT_EQ(npc->ManagerNPC.Get(), spawner);
    EXPECT_EQ(npc->Target.Get(), spawner->TargetWayPoint[0].Get());
    EXPECT_EQ(npc->PayingZone.Get(), spawner->PayingZone.Get());
    EXPECT_EQ(npc->LookAtWindow.Get(), spawner->LookAtIdle.Get());
    // Placed at the entrance it came in by.
    EXPECT_LT(Engine::Vector3::Distance(npc->Owner()->Position(), npc->StartPosition->Position()), 0.01f);
  }
}

TEST_F(SpawnerTest, ExitIsTheLastSpawnPointThatIsNotTheStart) {
  Build(3);
  Step(1);
  auto& p = spawner->PointSpawn;
  EXPECT_EQ(spawner->ExitFor(p[0].Get()), p[2].Get());
  EXPECT_EQ(spawner->ExitFor(p[1].Get()), p[2].Get());
  EXPECT_EQ(spawner->ExitFor(p[2].Get()), p[1].Get());
  // Compared as objects: a twin at the same place is still another point.
  GameObject* twin = GameObject::Create("Twin");
  twin->SetPosition(p[2]->Position());
  p.push_back(twin);
  EXPECT_EQ(spawner->ExitFor(p[2].Get()), twin);
}

// The units a customer chooses among, first free one first, are what a walk of
// the scene meets, in its order, whatever order they joined the live list in;
// customers with a seed choose the same way on every run.
TEST_F(SpawnerTest, TheShelvesAreTheUnitsAWalkOfTheSceneMeetsInItsOrder) {
  Build(2);
  spawner->SetEnabled(false);  // no customers: only the list is looked at
  std::map<char, GameObject*> o;
  auto unit = [&](char name, GameObject* parent) {
    o[name] = GameObject::Create(std::string(1, name), parent);
    o[name]->AddComponent<PembShelf>();
  };
  unit('A', nullptr);
  GameObject* aisle = GameObject::Create("Aisle");
  GameObject* box = GameObject::Create("BigBox");
  box->Tag = "Box";
  GameObject* shopper = GameObject::Create("Shopper");
  shopper->Tag = "NPC";
  unit('D', aisle);
  unit('B', nullptr);
  unit('E', box);
  unit('F', shopper);
  unit('C', nullptr);
  const struct {
    const char* Change;
    std::function<void()> Apply;
    const char* Seen;
  } steps[] = {
      {"as built", [] {}, "ADBC"},
      {"carried and dropped: hidden, shown again a frame later",
       [&] {
         o['B']->SetActive(false);
         Step(1);
         o['B']->SetActive(true);
       },
       "ADBC"},
      {"moved under another", [&] { o['A']->SetParent(aisle); }, "DABC"},
      {"put first among its siblings", [&] { o['A']->SetSiblingIndex(0); }, "ADBC"},
      {"packed into a box", [&] { o['B']->SetParent(box); }, "ADC"},
      {"hidden", [&] { o['C']->SetActive(false); }, "AD"},
      {"destroyed, in the frame it goes", [&] { Engine::Destroy(o['D']); }, "A"},
      {"placed anew", [&] { unit('G', nullptr); }, "AG"},
      {"taken out of the box to the top", [&] { o['B']->SetParent(nullptr); }, "AGB"},
      {"its parent hidden", [&] { aisle->SetActive(false); }, "GB"},
  };
  for (const auto& step : steps) {
    Step(1);
    step.Apply();
    std::string seen;
    for (PembShelf* s : spawner->Shelves()) seen += s->Owner()->Name;
    EXPECT_EQ(seen, step.Seen) << step.Change;
  }
}

TEST_F(SpawnerTest, NoCustomerWithASingleSpawnPoint) {
  Build(1);
  Step(5);
  EXPECT_TRUE(Alive().empty());
  EXPECT_EQ(spawner->TotalItems, 0);
}

}  // namespace
