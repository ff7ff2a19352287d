// Touch phases as the game reads them frame by frame.
#include "platform/core/Input.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Feeds raw pointer, key and axis events into the input state and checks what the game sees in
// each frame. Events arrive between frames and show up through the static Input functions after
// the next Step. Each test loads an empty scene first, so that frames can run with nothing else in
// them.
class InputTest : public HeadlessWorld {
 protected:
  Engine::InputState& In() { return *Engine::Input::State(); }
};

TEST_F(InputTest, TouchGoesThroughItsPhases) {
  LoadScene([] {});
  In().PointerDown(0, {100, 50});
  Step();
  ASSERT_EQ(Engine::Input::TouchCount(), 1);
  EXPECT_EQ(Engine::Input::GetTouch(0).Phase, Engine::TouchPhase::Began);
  EXPECT_EQ(In().PressesThisFrame().size(), 1u);
  Step();
  EXPECT_EQ(Engine::Input::GetTouch(0).Phase, Engine::TouchPhase::Stationary);
  EXPECT_TRUE(In().PressesThisFrame().empty());
  In().PointerMove(0, {130, 60});
  Step();
  EXPECT_EQ(Engine::Input::GetTouch(0).Phase, Engine::TouchPhase::Moved);
  // From (100, 50) to (130, 60): the movement since the last frame, not the position.
  EXPECT_EQ(Engine::Input::GetTouch(0).DeltaPosition, (Engine::Vector2{30, 10}));
  In().PointerUp(0, {130, 60});
  Step();
  EXPECT_EQ(Engine::Input::GetTouch(0).Phase, Engine::TouchPhase::Ended);
  Step();
  EXPECT_EQ(Engine::Input::TouchCount(), 0);
}

TEST_F(InputTest, QuickTapBetweenFramesIsSeenAsBeganThenEnded) {
  LoadScene([] {});
  In().PointerDown(0, {10, 10});
  // Both events come before one frame. The release is held back a frame, otherwise the game would
  // never see the touch begin.
  In().PointerUp(0, {10, 10});
  Step();
  ASSERT_EQ(Engine::Input::TouchCount(), 1);
  EXPECT_EQ(Engine::Input::GetTouch(0).Phase, Engine::TouchPhase::Began);
  Step();
  ASSERT_EQ(Engine::Input::TouchCount(), 1);
  EXPECT_EQ(Engine::Input::GetTouch(0).Phase, Engine::TouchPhase::Ended);
  Step();
  EXPECT_EQ(Engine::Input::TouchCount(), 0);
}

TEST_F(InputTest, KeyDownLastsOneFrameAxesHold) {
  LoadScene([] {});
  In().KeyDown(Engine::Key::E);
  // Set once and still 0.5 two frames later; Vertical was never set and reads 0.
  In().SetAxis("Horizontal", 0.5f);
  Step();
  EXPECT_TRUE(Engine::Input::GetKeyDown(Engine::Key::E));
  EXPECT_TRUE(Engine::Input::GetKey(Engine::Key::E));
  Step();
  EXPECT_FALSE(Engine::Input::GetKeyDown(Engine::Key::E));
  EXPECT_TRUE(Engine::Input::GetKey(Engine::Key::E));
  EXPECT_FLOAT_EQ(Engine::Input::GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(Engine::Input::GetAxis("Vertical"), 0.f);
}

}  // namespace
