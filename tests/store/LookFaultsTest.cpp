// What a player saw wrong in the store's look.
#include "platform/window/MeshRenderer.h"
#include "player/Door.h"
#include "tests/store/StoreWorld.h"

namespace {
using namespace Engine;

class LookFaultsTest : public StoreWorld {};

bool Shown(GameObject* o) {
  auto* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
  return r && r->IsActiveAndEnabled();
}

TEST_F(LookFaultsTest, TheSignShowsOneFaceThroughoutItsTurns) {
  Launch();
  GameObject* closed = Find("CloseStatus");
  GameObject* open = Find("OpenStatus");
  ASSERT_TRUE(closed && open);
  auto* door = closed->Parent()->GetComponent<Kestrovanil::Helper::Door>();
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(Shown(closed) && !Shown(open)) << "the store starts closed";
  for (bool opening : {true, false}) {
    door->CheckDoor();
    for (int frame = 0; frame < 60; ++frame) {
      StepSeconds(1.0 / 60);
      ASSERT_NE(Shown(closed), Shown(open)) << "frame " << frame << ": the two faces show at once";
    }
    EXPECT_EQ(Shown(open), opening);
  }
}

}  // namespace
