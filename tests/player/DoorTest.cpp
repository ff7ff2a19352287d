// Doors and the open/closed sign, toggled with the interact button.
#include "core/PembController.h"
#include "customers/PembNPC.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "player/Door.h"
#include "player/PembCharacter.h"
#include "tests/store/StoreWorld.h"

namespace {

using Kestrovanil::Helper::Door;

// Toggles doors through CheckDoor or the interact button, then reads the object's name, its yaw or
// the store's state to see what happened. Swings take time, so each toggle is followed by stepped
// seconds before an angle is compared. The first two tests use bare doors built by AddDoor; the
// other two use the sign in the scene, whose toggle also opens and closes the store.
class DoorTest : public StoreWorld {
 protected:
  void SetUp() override {
    StoreWorld::SetUp();
    // Stored before Launch, so that the store starts as a later launch and not as a first one.
    Put("PembLauncher", std::string("done"));
    Launch(0.3);
  }
  Door* AddDoor(const std::string& name) {
    Engine::GameObject* o = Engine::GameObject::Create(name);
    // The child is attached before the Door is added, so the component has it from its first
    // frame.
    Engine::GameObject::Create("Leaf", o);
    auto* d = o->AddComponent<Door>();
    Step();
    return d;
  }
};

TEST_F(DoorTest, SwingAnglesByName) {
  struct Case {
    const char* Name;
    float Swing;
  };
  const Case cases[] = {{"door+Left", 90}, {"doorRight", -90}, {"DoorOpener", 180}, {"Door+", 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Door* d = AddDoor(c.Name);
    // Compared before CheckDoor, which overwrites the name that the swing is expected to follow.
    EXPECT_FLOAT_EQ(d->TargetRotation, c.Swing);
    d->CheckDoor();
    EXPECT_EQ(d->Owner()->Name, "dooropen");
    StepSeconds(0.8);
    // DeltaAngle folds angles into a signed turn, so a yaw read back as 270 matches a swing of
    // -90.
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(0, d->Owner()->LocalEulerAngles().y), Engine::Mathf::DeltaAngle(0, c.Swing),
                0.01f);
    d->CheckDoor();
    EXPECT_EQ(d->Owner()->Name, "doorclose");
    StepSeconds(0.8);
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(0, d->Owner()->LocalEulerAngles().y), 0, 0.01f);
  }
}

TEST_F(DoorTest, ToggleDuringASwingStartsFromWhereItIs) {
  Door* d = AddDoor("doorRight");
  d->CheckDoor();
  StepSeconds(0.35);
  const float half = Engine::Mathf::DeltaAngle(0, d->Owner()->LocalEulerAngles().y);
  EXPECT_LT(half, -20);
  EXPECT_GT(half, -70);
  d->CheckDoor();
  // With half at -45 the yaw ends near 45, not 0, because closing is a turn relative to where it
  // starts.
  StepSeconds(1);
  // The two sequences overlap; the closing one ends 90 degrees back from where it began.
  EXPECT_NEAR(Engine::Mathf::DeltaAngle(0, d->Owner()->LocalEulerAngles().y), half + 90, 1.5f);
}

TEST_F(DoorTest, TheSignOpensAndClosesTheStore) {
  auto* store = Engine::FindObjectOfType<PembController>(true);
  ASSERT_TRUE(store->StoreClosed()) << "the store starts closed";
  Engine::GameObject* sign = Find("DoorSign");
  auto* d = sign->GetComponent<Door>();
  // A second Door is not added when the sign already has one.
  if (!d) d = sign->AddComponent<Door>();
  Step();
  d->CheckDoor();
  StepSeconds(0.8);
  EXPECT_FALSE(store->StoreClosed());
  EXPECT_EQ(sign->Name, "dooropen");
  d->CheckDoor();
  StepSeconds(0.8);
  EXPECT_TRUE(store->StoreClosed());
  EXPECT_NEAR(Engine::Mathf::DeltaAngle(0, sign->LocalEulerAngles().y), 0, 0.01f);
}

TEST_F(DoorTest, InteractButtonIsOfferedForTheDoorInView) {
  auto* player = Engine::FindObjectOfType<PembCharacter>();
  // Stand in front of the sign and look at it.
  player->Owner()->SetPosition({21.75f, 0.17f, -5.5f});
  player->CameraTransform->LookAt(Find("DoorSign")->Position());
  StepSeconds(0.2);
  auto* interact = Find("BtnInteract")->GetComponent<Engine::Button>();
  ASSERT_TRUE(interact->IsShown());
  ASSERT_TRUE(interact->Interactable);
  ASSERT_TRUE(interact->Click());
  StepSeconds(0.8);
  EXPECT_FALSE(Engine::FindObjectOfType<PembController>(true)->StoreClosed());
  // On a desktop, E presses it too.
  Engine::Input::State()->KeyDown(Engine::Key::E);
  // The key stays down for a whole frame, so the press can be seen before it is released.
  Step();
  Engine::Input::State()->KeyUp(Engine::Key::E);
  StepSeconds(0.8);
  EXPECT_TRUE(Engine::FindObjectOfType<PembController>(true)->StoreClosed());
  // Looking away hides it again.
  player->CameraTransform->SetEulerAngles({-80, 0, 0});
  // A pitch of 90 looks straight down, so -80 looks almost straight up, well off the sign.
  StepSeconds(0.1);
  EXPECT_FALSE(interact->IsShown());
}

// A shopper between the player and an entrance leaf (they come up to a closed
// store's doors and turn back) must not take the leaf's offer away: a tap
// landing while one walks past would be lost.
TEST_F(DoorTest, AShopperInTheWayLeavesTheDoorsOffer) {
  auto* player = Engine::FindObjectOfType<PembCharacter>();
  auto* spawner = Engine::FindObjectOfType<PembNPC>();
  ASSERT_TRUE(spawner && !spawner->LISTNPC.empty());
  spawner->LimitCharacter = 0;
  Engine::GameObject* leaf = Find("doorEntranceRight");
  const Engine::Vector3 eye{22.4f, 0.17f + 1.68f, -5.4f};
  player->Owner()->SetPosition({eye.x, 0.17f, eye.z});
  Engine::Instantiate(spawner->LISTNPC[0].Get(), {eye.x, 0.15f, -6.6f}, {});
  Step();
  player->CameraTransform->LookAt({eye.x, eye.y, -8.f});
  StepSeconds(0.2);
  auto* interact = Find("BtnInteract")->GetComponent<Engine::Button>();
  ASSERT_TRUE(interact->IsShown()) << "the shopper hid the door";
  ASSERT_TRUE(interact->Click());
  StepSeconds(0.8);
  EXPECT_EQ(leaf->Name, "dooropen");
}

}  // namespace
