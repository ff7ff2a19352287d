#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/NavMeshObstacle.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "tests/physics/PhysicsFixture.h"

using namespace Engine;

namespace {

// Drops the height, so an agent standing slightly above or below its goal still counts as having
// arrived.
float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

void BuildShop() {
  MakeFloor();
  GameObject* c = GameObject::Create("Customer");
  c->SetPosition({-5, 0, 0});
  c->AddComponent<NavMeshAgent>();
  c->AddComponent<CapsuleCollider>();  // moves with the agent, never shapes the mesh
}

class NavigationTest : public PhysicsTest {
 protected:
  // Looks the customer up again on each call, so no pointer is kept from one scene to the next.
  NavMeshAgent* Agent() { return Find("Customer")->GetComponent<NavMeshAgent>(); }
};

TEST_F(NavigationTest, AgentWalksAroundABoxPlacedAfterTheBuild) {
  LoadScene(BuildShop);
  ASSERT_TRUE(PhysicsWorld::Get()->NavMeshReady());
  Step();
  // A stack of boxes put down across the straight line, after the mesh exists.
  GameObject* box = MakeBox("Box", {0, 0.5f, 0}, {1, 1, 6});
  box->AddComponent<NavMeshObstacle>();
  Step();
  NavMeshAgent* agent = Agent();
  ASSERT_TRUE(agent->IsOnNavMesh());
  const Vector3 goal{5, 0, 0};
  ASSERT_TRUE(agent->SetDestination(goal));
  bool enteredBox = false;
  float maxSpeed = 0;
  // Gives up after 15 seconds' worth of steps; the distance check after the loop then fails
  // instead of the test hanging.
  for (int i = 0; i < 60 * 15 && Flat(agent->Owner()->Position(), goal) > 0.2f; ++i) {
    Step();
    Vector3 p = agent->Owner()->Position();
    // Tests the agent's centre against the box's footprint after each step, so even a brief cut
    // through a corner is caught.
    enteredBox |= std::fabs(p.x) < 0.5f && std::fabs(p.z) < 3.f;
    maxSpeed = std::max(maxSpeed, agent->Velocity().Magnitude());
  }
  EXPECT_LT(Flat(agent->Owner()->Position(), goal), 0.2f);
  EXPECT_FALSE(enteredBox);
  EXPECT_LE(maxSpeed, agent->Speed + 1e-3f);
  // Guards against an agent that arrives but creeps all the way.
  EXPECT_GT(maxSpeed, agent->Speed * 0.5f);
}

TEST_F(NavigationTest, DestroyedObstacleOpensTheWayAgain) {
  LoadScene(BuildShop);
  // 20.4 long on a floor 20 wide, so no gap is left at either end. Its near face is at x = 1.5,
  // the limit checked below.
  GameObject* box = MakeBox("Box", {2, 0.5f, 0}, {1, 1, 20.4f});  // wall to wall
  box->AddComponent<NavMeshObstacle>();
  Step(2);
  Agent()->SetDestination({5, 0, 0});
  StepSeconds(4);
  EXPECT_LT(Agent()->Owner()->Position().x, 1.5f);  // held back
  // The destination is not set again: the agent has to notice by itself that the way is open.
  Destroy(box);
  StepSeconds(6);
  EXPECT_LT(Flat(Agent()->Owner()->Position(), {5, 0, 0}), 0.3f);
}

// The tile cache holds 1,024 obstacles: one more waits, untried, and is carved
// as soon as one of them goes.
TEST_F(NavigationTest, AnObstacleBeyondTheTileCacheIsCarvedOnceOneGoes) {
  LoadScene(BuildShop);
  std::vector<GameObject*> fillers;
  for (int i = 0; i < 1024; ++i) {
    fillers.push_back(MakeBox("Filler", {-9.5f + 0.01f * float(i % 8), 0.1f, -9.5f}, {0.05f, 0.2f, 0.05f}));
    fillers.back()->AddComponent<NavMeshObstacle>();
  }
  StepSeconds(1);
  GameObject* wall = MakeBox("Wall", {2, 0.5f, 0}, {1, 1, 20.4f});  // wall to wall, the 1,025th
  wall->AddComponent<NavMeshObstacle>();
  Agent()->SetDestination({5, 0, 0});
  StepSeconds(6);
  ASSERT_LT(Flat(Agent()->Owner()->Position(), {5, 0, 0}), 0.3f) << "no room for the wall: the way is open";
  Destroy(fillers.back());
  StepSeconds(1);
  Agent()->SetDestination({-5, 0, 0});
  StepSeconds(4);
  EXPECT_GT(Agent()->Owner()->Position().x, 2.5f) << "carved once there was room: held back";
}

// An obstacle is looked at only when a move reaches it: moved by code, or
// carried by its parent, it is carved where it went.
TEST_F(NavigationTest, AnObstacleIsCarvedWhereItOrItsParentIsMoved) {
  for (const bool byParent : {false, true}) {
    SCOPED_TRACE(byParent ? "its parent moved" : "moved itself");
    LoadScene(BuildShop);
    // Enough else in the room that one move is followed on its own, not by a sweep of all.
    for (int i = 0; i < 16; ++i) MakeBox("Crate", {-9.f + 0.6f * float(i), 0.25f, -9}, {0.5f, 0.5f, 0.5f});
    GameObject* cart = GameObject::Create("Cart");
    cart->SetPosition({0, 0, 7});
    GameObject* wall = MakeBox("Wall", {0, 0.5f, 7}, {1, 1, 6});
    wall->SetParent(cart);
    wall->AddComponent<NavMeshObstacle>();
    StepSeconds(1);
    std::vector<Vector3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, corners));
    ASSERT_EQ(corners.size(), 2u) << "the wall stands aside: a straight way";
    (byParent ? cart : wall)->SetPosition({0, byParent ? 0.f : 0.5f, 0});
    StepSeconds(1);
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, corners));
    EXPECT_GT(corners.size(), 2u) << "the way bends round the wall";
  }
}

TEST_F(NavigationTest, UnreachableDestinationGetsAsCloseAsTheMeshAllows) {
  LoadScene(BuildShop);
  const int errors = Log::ErrorCount();
  // A goal off the mesh is still accepted when some mesh lies near enough, and the agent heads for
  // the closest part. The one at x = 500 is refused, and neither may log an error.
  EXPECT_TRUE(Agent()->SetDestination({14, 0, 0}));  // past the floor's edge at x = 10
  StepSeconds(8);
  Vector3 edge;
  ASSERT_TRUE(NavMesh::SamplePosition({14, 0, 0}, edge, 10));
  EXPECT_GT(edge.x, 9.5f);  // the mesh ends an agent radius inside the floor
  EXPECT_LT(Flat(Agent()->Owner()->Position(), edge), 0.2f);
  EXPECT_FALSE(Agent()->SetDestination({500, 0, 0}));  // nowhere near any mesh
  StepSeconds(1);
  EXPECT_EQ(Log::ErrorCount(), errors);
}

TEST_F(NavigationTest, DisabledAgentLeavesTheObjectToCodeAndReturnsWhereItIs) {
  LoadScene(BuildShop);
  Step();
  NavMeshAgent* agent = Agent();
  agent->SetDestination({5, 0, 0});
  StepSeconds(0.5);
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->IsOnNavMesh());
  // Set 0.4 above the floor on purpose: while disabled that height must stay exactly as it is, and
  // enabling must bring the agent down onto the mesh.
  agent->Owner()->SetPosition({0, 0.4f, 6});
  StepSeconds(1);
  EXPECT_EQ(agent->Owner()->Position(), Vector3(0, 0.4f, 6));
  agent->SetEnabled(true);
  ASSERT_TRUE(agent->IsOnNavMesh());
  EXPECT_NEAR(agent->Owner()->Position().y, 0, 0.1f);  // back on the floor
  EXPECT_NEAR(agent->Owner()->Position().z, 6, 0.05f);
  agent->SetDestination({0, 0, -6});
  StepSeconds(6);
  EXPECT_LT(Flat(agent->Owner()->Position(), {0, 0, -6}), 0.2f);
}

TEST_F(NavigationTest, FurniturePlacedAtLoadIsCutOutBeforeTheFirstFrame) {
  LoadScene([] {
    BuildShop();
    // Ten shelves to a row, 1.8 apart, with rows one metre apart: i = 25 goes to x = 1, z = 6. The
    // integer division i / 10 gives the row.
    for (int i = 0; i < 80; ++i)  // more than the tile cache takes in one go
      MakeBox("Shelf", {-8.f + float(i % 10) * 1.8f, 0.75f, 4.f + float(i / 10)}, {1, 1.5f, 0.5f})
          ->AddComponent<NavMeshObstacle>();
  });
  Vector3 hit;
  // No step has run since loading, so the cut must already be in the mesh. The search radius of
  // 0.2 is too small to reach open floor beside the shelf.
  EXPECT_FALSE(NavMesh::SamplePosition({-8, 0, 4}, hit, 0.2f));
  EXPECT_FALSE(NavMesh::SamplePosition({8.2f, 0, 11}, hit, 0.2f));
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, -4}, hit, 0.2f));
}

TEST_F(NavigationTest, MeshFloorWoundEitherWayCarriesBodiesAndAgents) {
  LoadScene([] {
    GameObject* f = GameObject::Create("Floor");
    auto* m = f->AddComponent<MeshCollider>();
    // A flat square without thickness at y = 0, made of two triangles that share the diagonal from
    // vertex 0 to vertex 2.
    m->Vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    m->Triangles = {0, 1, 2, 0, 2, 3};  // faces down: clockwise seen from above
    GameObject* c = GameObject::Create("Customer");
    c->SetPosition({-5, 0, 0});
    c->AddComponent<NavMeshAgent>();
    MakeBox("Box", {3, 1, 3}, {0.5f, 0.5f, 0.5f})->AddComponent<Rigidbody>();
  });
  ASSERT_TRUE(Agent()->SetDestination({5, 0, 0}));
  StepSeconds(5);
  EXPECT_LT(Flat(Agent()->Owner()->Position(), {5, 0, 0}), 0.2f);
  EXPECT_NEAR(Find("Box")->Position().y, 0.25f, 0.02f);
}

// ---- determinism

class DeterminismTest : public PhysicsTest {
 protected:
  std::vector<float> Run() {
    // Starts a new runtime, so the second run inherits nothing from the first.
    Boot();
    LoadScene([] {
      MakeFloor();
      for (int i = 0; i < 6; ++i) {
        // Each box starts 0.6 above and 0.3 beside the one before and is turned differently, so
        // they tumble onto each other and the contacts are hard to repeat by luck.
        GameObject* b = MakeBox("Box", {float(i) * 0.3f - 1, 1.f + float(i) * 0.6f, 2}, {0.5f, 0.5f, 0.5f});
        b->SetEulerAngles({float(i) * 17.f, float(i) * 31.f, 5});
        b->AddComponent<Rigidbody>();
      }
      for (int i = 0; i < 4; ++i) {
        GameObject* c = GameObject::Create("Customer");
        c->SetPosition({-6, 0, float(i) - 1.5f});
        c->AddComponent<NavMeshAgent>();
      }
    });
    // Mirroring z makes the four paths cross, which brings the agents' avoidance into the
    // comparison.
    for (auto* a : FindObjectsOfType<NavMeshAgent>()) a->SetDestination({6, 0, -a->Owner()->Position().z});
    std::vector<float> track;
    for (int f = 0; f < 240; ++f) {
      Step();
      Rt().ForEachObject(
          [&](GameObject& o) {
            Vector3 p = o.Position();
            Quaternion q = o.Rotation();
            // Seven floats per object and step, appended in visiting order, so a changed order
            // shows up as a difference too.
            track.insert(track.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
          },
          false);
    }
    return track;
  }
};

TEST_F(DeterminismTest, SameInputsGiveTheSameTrajectories) {
  std::vector<float> first = Run();
  std::vector<float> second = Run();
  ASSERT_EQ(first.size(), second.size());
  // Exact equality on purpose: a tolerance would hide small drift that grows over a longer run.
  EXPECT_TRUE(first == second);
}

// Walkers set their goal every step: the same goal again keeps the path, a new one plans anew.
TEST_F(NavigationTest, TheSameDestinationAgainKeepsThePath) {
  LoadScene(BuildShop);
  Step();
  NavMeshAgent* agent = Agent();
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  Step(2);
  ASSERT_TRUE(agent->HasPath());
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    // Checked before the step, since a step could finish a newly started plan and hide that one
    // had been started.
    EXPECT_FALSE(agent->PathPending()) << "step " << i;
    Step();
  }
  // An agent that planned anew each step would hardly get up to speed.
  EXPECT_GT(agent->Velocity().Magnitude(), agent->Speed * 0.5f);
  ASSERT_TRUE(agent->SetDestination({5, 0, 4}));
  EXPECT_TRUE(agent->PathPending());
}

// Two walkers head-on along one line: each steers round the other, unless
// both are set to walk through others, as a jammed crowd's way out.
TEST_F(NavigationTest, WalkersPassRoundEachOtherUnlessSetToWalkThrough) {
  for (bool avoid : {true, false}) {
    SCOPED_TRACE(avoid ? "avoiding" : "walking through");
    LoadScene([] {
      MakeFloor();
      for (float x : {-4.f, 4.f}) {
        GameObject* c = GameObject::Create(x < 0 ? "West" : "East");
        c->SetPosition({x, 0, 0});
        c->AddComponent<NavMeshAgent>();
      }
    });
    Step();
    auto* west = Find("West")->GetComponent<NavMeshAgent>();
    auto* east = Find("East")->GetComponent<NavMeshAgent>();
    west->AvoidsOthers = east->AvoidsOthers = avoid;
    ASSERT_TRUE(west->SetDestination({4, 0, 0}));
    ASSERT_TRUE(east->SetDestination({-4, 0, 0}));
    // Larger than any distance possible here, as the two start 8 m apart, so the first step
    // replaces it.
    float closest = 100;
    for (int i = 0; i < 60 * 10; ++i) {
      Step();
      closest = std::min(closest, Flat(west->Owner()->Position(), east->Owner()->Position()));
    }
    EXPECT_LT(Flat(west->Owner()->Position(), {4, 0, 0}), 0.3f);
    EXPECT_LT(Flat(east->Owner()->Position(), {-4, 0, 0}), 0.3f);
    // Two radii would mean just touching; 1.5 allows a slight squeeze but not a pass through. With
    // avoidance off the centres must nearly coincide.
    if (avoid) EXPECT_GT(closest, west->Radius * 1.5f);
    else EXPECT_LT(closest, 0.1f);
  }
}

// The crowd takes as many agents as it says it holds (a store full of
// customers), and the next one stays off it.
TEST_F(NavigationTest, TheCrowdHoldsItsCapacityAndNoMore) {
  const int cap = NavMesh::AgentCapacity();
  ASSERT_GE(cap, 500);
  Log::SetEnabled(false);  // the one left over warns
  LoadScene([cap] {
    MakeFloor();
    // The <= makes one agent more than the capacity. They stand 40 to a row, so i = 41 is second
    // in the second row.
    for (int i = 0; i <= cap; ++i) {
      GameObject* c = GameObject::Create("Walker");
      c->SetPosition({-9.5f + float(i % 40) * 0.48f, 0, -9.5f + float(i / 40) * 0.7f});
      c->AddComponent<NavMeshAgent>();
    }
  });
  Step();
  Log::SetEnabled(true);
  int on = 0;
  NavMeshAgent* last = nullptr;
  Rt().ForEachObject([&](GameObject& o) {
    if (auto* a = o.GetComponent<NavMeshAgent>()) {
      on += a->IsOnNavMesh() ? 1 : 0;
      // Ends up as the agent visited last, which the final check expects to be the one left off
      // the crowd.
      last = a;
    }
  }, false);
  EXPECT_EQ(on, cap);
  ASSERT_NE(last, nullptr);
  EXPECT_FALSE(last->IsOnNavMesh());
}

}  // namespace
