// The walkable floor of the expansions: shut off until bought, open the moment they are.
#include "platform/physics/PhysicsWorld.h"
#include "tests/upkeep/UpkeepWorld.h"

namespace {

class ExpansionWalkTest : public UpkeepWorld {
 protected:
  // How close a walker on the sales floor gets to `to`.
  static float Reach(Engine::Vector3 to) {
    std::vector<Engine::Vector3> corners;
    if (!Engine::NavMesh::CalculatePath({24, 0.15f, -2}, to, corners) || corners.empty()) return 1e9f;
    return Engine::Vector3::Distance(corners.back(), to);
  }
};

TEST_F(ExpansionWalkTest, CustomersReachAnExpansionOnlyOnceItIsBought) {
  const Engine::Vector3 sideHall{12, 0.15f, -2}, backHall{23, 0.15f, 7};
  LaunchStore(float(Scenes::kExpansionTwoLevel), 5000);
  StepSeconds(0.5);  // obstacles carve a few tiles a frame
  EXPECT_GT(Reach(sideHall), 2) << "the side hall is shut off";
  EXPECT_GT(Reach(backHall), 2) << "the back hall is shut off";

  ASSERT_TRUE(Press("Shop"));
  Find("ExpandOne")->Find("BtnShop")->GetComponent<Engine::Button>()->Click();
  StepSeconds(0.5);
  EXPECT_LT(Reach(sideHall), 0.5f);
  EXPECT_GT(Reach(backHall), 2);
  Find("ExpandTwo")->Find("BtnShop")->GetComponent<Engine::Button>()->Click();
  StepSeconds(0.5);
  EXPECT_LT(Reach(backHall), 0.5f);

  LaunchAgain();
  StepSeconds(0.5);
  EXPECT_LT(Reach(sideHall), 0.5f) << "and after a restart";
  EXPECT_LT(Reach(backHall), 0.5f);
}

}  // namespace
