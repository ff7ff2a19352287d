// Walking, looking, the counter sensitivity, the payment-view camera, the tutorial swipes.
#include "core/PembUI.h"
#include "customers/CashRegister.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "player/PembCharacter.h"
#include "tests/store/StoreWorld.h"

namespace {

// Drives the player of a launched store through simulated axes and pointers, then reads back
// position, camera and sensitivity. SetUp fills in the saved settings before Launch, and the tests
// write to the one shared input state and step frames to let the game act on it. An axis keeps its
// value from frame to frame, so a test that sets one has to zero it again.
class MovementTest : public StoreWorld {
 protected:
  void SetUp() override {
    StoreWorld::SetUp();
    Put("PembLauncher", std::string("done"));  // a later launch: the player may move
    // Saved before Launch so that the sensitivity test starts from a known setting: it expects 6
    // at 0.5 and 12 at 1.
    Put("LookXValue", 0.5f);
    Put("LookYValue", 0.5f);
    Put("CashierLook", 0.5f);
    Launch(0.5);
    player = Engine::FindObjectOfType<PembCharacter>();
    // A fatal failure in SetUp keeps the test body from running, so the tests use the player
    // without a null check.
    ASSERT_NE(player, nullptr);
  }
  Engine::InputState& In() { return *Engine::Input::State(); }
  Engine::Vector3 Pos() { return player->Owner()->Position(); }
  // Horizontal distance walked in `seconds` with the given axes.
  float Walk(float h, float v, double seconds) {
    const Engine::Vector3 a = Pos();
    In().SetAxis("Horizontal", h);
    In().SetAxis("Vertical", v);
    StepSeconds(seconds);
    // Both axes go back to zero, or the player would keep walking through the caller's next steps.
    In().SetAxis("Horizontal", 0);
    In().SetAxis("Vertical", 0);
    const Engine::Vector3 d = Pos() - a;
    // Height is left out, so settling onto the floor does not count as distance walked.
    return std::sqrt(d.x * d.x + d.z * d.z);
  }
  PembCharacter* player = nullptr;
};

TEST_F(MovementTest, SpeedDoesNotDependOnDeflection) {
  // Face into the open sales floor first.
  player->Owner()->SetPosition({25, 0.2f, -3});
  player->CameraTransform->SetEulerAngles({0, 0, 0});
  StepSeconds(0.3);
  struct Case {
    float H, V;
  };
  // The deflections have lengths of 1, 0.3, about 0.99 and 0.2, yet each case has to cover the
  // same ground as the first.
  const Case cases[] = {{0, 1}, {0, 0.3f}, {0.7f, 0.7f}, {-0.2f, 0}};
  std::vector<float> walked;
  for (const Case& c : cases) {
    // Every case starts from the same spot, so no case gets a different stretch of floor from the
    // others.
    player->Owner()->SetPosition({25, 0.2f, -3});
    StepSeconds(0.1);
    walked.push_back(Walk(c.H, c.V, 0.25));
  }
  for (float w : walked) EXPECT_NEAR(w, walked[0], 0.08f);
  // A speed of 8 units a second over a quarter of a second makes 2 units.
  EXPECT_NEAR(walked[0], 8 * 0.25f, 0.3f);
}

TEST_F(MovementTest, LookingStraightDownLeavesOnlyTheStrafe) {
  player->Owner()->SetPosition({25, 0.2f, -3});
  // At a pitch of 90 the camera's forward is vertical and has no horizontal part, while its right
  // vector stays level.
  player->CameraTransform->SetEulerAngles({90, 0, 0});
  StepSeconds(0.2);
  EXPECT_LT(Walk(0, 1, 0.3), 0.02f) << "forward flattens to nothing";
  EXPECT_GT(Walk(1, 0, 0.3), 1.5f) << "the strafe still walks";
}

TEST_F(MovementTest, FallsAtAConstantSpeedWhenNotOnTheGround) {
  // Walking off into the air: the move finds no ground under the capsule.
  player->Owner()->SetPosition({25, 1.4f, -3});
  In().SetAxis("Horizontal", 1);
  Step();
  In().SetAxis("Horizontal", 0);
  Step();
  // The height is read only after the sideways push has ended. Three frames at 60 a second then
  // drop 3 * 9.81 / 60, about 0.49.
  const float y0 = Pos().y;
  Step(3);
  // Gravity times frame time each frame: no acceleration.
  EXPECT_NEAR(y0 - Pos().y, 3 * 9.81f / 60, 0.02f);
  StepSeconds(1);
  EXPECT_NEAR(Pos().y, 0.15f, 0.05f) << "lands on the floor";
}

TEST_F(MovementTest, LookSensitivityFollowsTheSettingsAndTheCounter) {
  Step();
  EXPECT_FLOAT_EQ(player->SenstiveCamX, 6);
  Engine::Prefs::SetFloat("LookXValue", 1);
  Step();
  EXPECT_FLOAT_EQ(player->SenstiveCamX, 12);
  auto* reg = Engine::FindObjectOfType<CashRegister>(true);
  ASSERT_NE(reg, nullptr);
  reg->IsLocked = true;
  Step();
  // The locked register overrides both settings: X and Y read 3 although the saved X is now 1 and
  // the saved Y still 0.5.
  EXPECT_FLOAT_EQ(player->SenstiveCamX, 3);
  EXPECT_FLOAT_EQ(player->SenstiveCamY, 3);
  // At the counter the joystick does nothing, but looking still turns.
  const Engine::Vector3 at = Pos();
  const float yaw = player->CameraTransform->EulerAngles().y;
  In().SetAxis("Vertical", 1);
  In().SetAxis("RotationX", 2);
  Step(10);
  In().SetAxis("Vertical", 0);
  In().SetAxis("RotationX", 0);
  EXPECT_LT(Engine::Vector3::Distance(Pos(), at), 0.01f);
  // Ten frames at axis 2 and sensitivity 3 turn 60 degrees. DeltaAngle keeps the result right when
  // the yaw wraps past 360.
  EXPECT_NEAR(Engine::Mathf::DeltaAngle(yaw, player->CameraTransform->EulerAngles().y), 10 * 2 * 3, 0.5f);
  reg->IsLocked = false;
  Step();
  EXPECT_FLOAT_EQ(player->SenstiveCamX, 12);
}

TEST_F(MovementTest, PaymentViewMovesTheCameraAndTheReturnEndsEarly) {
  auto* cam = player->CameraTransform.Get();
  Engine::GameObject* ref = Engine::GameObject::Create("CameraReference");
  ref->SetPosition({18, 1.8f, -5});
  ref->SetEulerAngles({40, 90, 0});
  auto* reg = Engine::FindObjectOfType<CashRegister>(true);
  if (!reg) reg = Engine::GameObject::Create("CashRegister")->AddComponent<CashRegister>();
  reg->CameraReference = ref;
  player->CashData = reg;
  // The resting pose is stored before the payment view moves the camera, because the return is
  // checked against it at the end.
  player->PositionCamera = cam->LocalPosition();
  player->RotationCamera = cam->LocalEulerAngles();
  reg->EnterPaymentView();
  StepSeconds(2.1);
  EXPECT_LT(Engine::Vector3::Distance(cam->Position(), ref->Position()), 1e-3f);
  // Walking is blocked while the payment view is up.
  In().SetAxis("Vertical", 1);
  const Engine::Vector3 at = Pos();
  Step(10);
  In().SetAxis("Vertical", 0);
  EXPECT_LT(Engine::Vector3::Distance(Pos(), at), 0.01f);

  // The choice is opened here so that the return can be seen to close it.
  reg->SetChoosingPayment(true);
  player->StartSequence(player->ResetCameraPosition(false));
  int frames = 0;
  // The cap of 200 frames turns a return that never ends into a failed check instead of a hang.
  while (reg->InPaymentView() && frames < 200) {
    Step();
    ++frames;
  }
  EXPECT_FALSE(reg->ChoosingPayment());
  EXPECT_LT(frames, 119) << "the return ends early once the camera is close";
  // Ending early must not leave the camera merely close: it has to sit on the stored position.
  EXPECT_LT(Engine::Vector3::Distance(cam->LocalPosition(), player->PositionCamera), 1e-4f);
}

TEST_F(MovementTest, TutorialSwipesStepThroughTheFirstPanels) {
  auto* ui = Engine::FindObjectOfType<PembUI>(true);
  ui->SetTutorialFirstTime(true);
  EXPECT_TRUE(ui->TutorialShown(0));
  // Down, move and up each get a frame of their own, so the game sees three separate stages of one
  // touch rather than only the last.
  auto swipe = [&](Engine::Vector2 from, Engine::Vector2 to) {
    In().PointerDown(5, from);
    Step();
    In().PointerMove(5, to);
    Step();
    In().PointerUp(5, to);
    Step(2);
  };
  const int w = Engine::Screen::Width(), h = Engine::Screen::Height();
  swipe({w * 0.2f, h * 0.5f}, {w * 0.35f, h * 0.5f});
  EXPECT_TRUE(ui->TutorialShown(1));
  swipe({w * 0.3f, h * 0.5f}, {w * 0.2f, h * 0.5f});  // left half again: not the second area
  EXPECT_TRUE(ui->TutorialShown(1));
  // Both ends lie in the right half of the screen, which is what the second panel waits for.
  swipe({w * 0.8f, h * 0.4f}, {w * 0.6f, h * 0.4f});
  EXPECT_TRUE(ui->TutorialShown(2));
  EXPECT_EQ(Find("TutText")->GetComponent<Engine::Text>()->PlainText(),
            "Tutorial:\nGo to the store room and use monitor to buy some products.");
}

}  // namespace
