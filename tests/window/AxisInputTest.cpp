/*
 * Feeds keys, touches and mouse motion into the input state and checks the named axes that come
 * out. Input is queued first and the axes are read after a Step. Movement holds its value while a
 * key, the joystick or a scripted action drives it, whereas look is a per-frame delta that falls
 * back to zero. A captured mouse gives look from relative motion and, with its button down, also
 * acts as a finger starting at the screen's centre.
 */
#include <gtest/gtest.h>

#include "platform/core/Script.h"
#include "platform/window/AxisInput.h"
#include "platform/window/SdlInput.h"
#include "tests/window/WindowWorld.h"

using namespace Engine;

class AxisWorld : public WindowWorld {
 protected:
  void SetUp() override {
    WindowWorld::SetUp();
    // The expected numbers below rest on this size: the middle is at 640, 360 and a touch swipe is
    // scaled by the height of 720.
    In().SetScreenSize(1280, 720);
    LoadScene([] {});
    Step();
  }
  AxisInput& Axes() { return *Rt().GetService<AxisInput>(); }
  float Axis(const char* name) { return In().GetAxis(name); }
};

TEST_F(AxisWorld, KeysMoveAndOppositeKeysCancel) {
  struct Case {
    Key K;
    const char* Axis;
    float Value;
  };
  const Case cases[] = {{Key::W, "Vertical", 1},    {Key::Up, "Vertical", 1},     {Key::S, "Vertical", -1},
                        {Key::Down, "Vertical", -1}, {Key::D, "Horizontal", 1},   {Key::Right, "Horizontal", 1},
                        {Key::A, "Horizontal", -1},  {Key::Left, "Horizontal", -1}};
  for (const auto& c : cases) {
    In().KeyDown(c.K);
    Step();
    EXPECT_EQ(Axis(c.Axis), c.Value) << int(c.K);
    In().KeyUp(c.K);
    Step();
    EXPECT_EQ(Axis(c.Axis), 0) << int(c.K) << " released";
  }
  In().KeyDown(Key::A);
  In().KeyDown(Key::D);
  Step();
  EXPECT_EQ(Axis("Horizontal"), 0);
}

TEST_F(AxisWorld, TheJoystickFollowsTheThumbWithinItsReachAndEatsItsPress) {
  const Vector2 c = Axes().JoystickCenter();
  const float r = Axes().JoystickRadius();
  In().PointerDown(1, c);
  Step();
  EXPECT_TRUE(Axes().JoystickHeld());
  ASSERT_EQ(In().PressesThisFrame().size(), 1u);
  EXPECT_TRUE(In().PressConsumed(0)) << "a joystick press must not reach the UI or the world";

  // Offsets are measured in joystick radii. The diagonal (-r/4, -r/2) is about 0.56r long, within
  // reach, and passes unchanged; (3r, 4r) is 5r long and is cut to length 1, giving 3/5 and 4/5.
  struct Case {
    Vector2 Offset;
    float H, V;
  };
  const Case cases[] = {{{r, 0}, 1, 0}, {{0, r * 0.5f}, 0, 0.5f}, {{-r * 0.25f, -r * 0.5f}, -0.25f, -0.5f},
                        {{3 * r, 4 * r}, 0.6f, 0.8f}};  // past its reach: the direction, at full length
  for (const auto& k : cases) {
    In().PointerMove(1, c + k.Offset);
    Step();
    EXPECT_NEAR(Axis("Horizontal"), k.H, 1e-5) << k.Offset.x << "," << k.Offset.y;
    EXPECT_NEAR(Axis("Vertical"), k.V, 1e-5) << k.Offset.x << "," << k.Offset.y;
  }
  In().PointerUp(1, c + Vector2{r, 0});
  // A lifted finger is still listed as Ended after one step, so a second one runs before the
  // release is checked.
  Step(2);
  EXPECT_FALSE(Axes().JoystickHeld());
  EXPECT_EQ(Axis("Horizontal"), 0);
  EXPECT_EQ(Axis("Vertical"), 0);
}

TEST_F(AxisWorld, DragsLookOnlyFromTheRightHalfOrWithTheMouse) {
  // A touch swipe is measured against the screen's height, the mouse by its pixels.
  const float touch = Axes().LookPerScreenHeight / 720.f, mouse = Axes().MouseLookPerPixel;
  struct Case {
    int Finger;
    Vector2 Start;
    float PerPixel;  // 0: no look
  };
  // The screen's middle is x = 640, so the touch at 1000 looks and the touch at 500 does not,
  // while the mouse looks from 500 as well. For the touch, 36 pixels are 0.05 of the height and
  // give 0.05 x LookPerScreenHeight.
  const Case cases[] = {{1, {1000, 300}, touch}, {1, {500, 600}, 0}, {MouseFinger, {500, 600}, mouse}};
  for (const auto& k : cases) {
    In().PointerDown(k.Finger, k.Start);
    Step();
    EXPECT_EQ(Axis("RotationX"), 0) << "no look on the press itself";
    In().PointerMove(k.Finger, k.Start + Vector2{36, -12});
    Step();
    EXPECT_NEAR(Axis("RotationX"), 36 * k.PerPixel, 1e-4) << k.Finger << " at " << k.Start.x;
    EXPECT_NEAR(Axis("RotationY"), -12 * k.PerPixel, 1e-4) << k.Finger << " at " << k.Start.x;
    Step();
    EXPECT_EQ(Axis("RotationX"), 0) << "look is a per-frame delta";
    In().PointerUp(k.Finger, k.Start);
    Step(2);
  }
}

TEST_F(AxisWorld, TheCapturedPointerLooksAtADesktopPace) {
  CapturedMouse mouse;
  mouse.Motion(In(), 100, -40, 1280, 720);  // right and up, as SDL reports it
  Step();
  // At the settings' middle look sensitivity (0.5 x 12) a 100-pixel move turns 15 degrees.
  EXPECT_NEAR(Axis("RotationX") * 6, 15, 1e-3);
  // SDL counts y downward, so -40 is a move up and comes out positive: 40 pixels at the same 0.15
  // degrees each make 6.
  EXPECT_NEAR(Axis("RotationY") * 6, 6, 1e-3);
  Step();
  EXPECT_EQ(Axis("RotationX"), 0);
}

TEST_F(AxisWorld, AHalfHeightTouchSwipeTurnsAQuarterAtTheMiddleSensitivity) {
  // A phone's swipe comes in pieces, one a frame; the pieces add up.
  In().PointerDown(1, {700, 300});
  Step();
  float turned = 0;
  // The swipe starts at 700, just inside the right half. Each 60-pixel move must add 15 degrees,
  // and the axis has to be summed every frame because it holds only that frame's share.
  for (int i = 1; i <= 6; ++i) {
    In().PointerMove(1, {700 + 60.f * float(i), 300});
    Step();
    turned += Axis("RotationX") * 6;
  }
  EXPECT_NEAR(turned, 90, 1e-3) << "360 pixels of a 720-pixel-high screen";
  In().PointerUp(1, {1060, 300});
  Step(2);
}

TEST_F(AxisWorld, WithThePointerCapturedAPressLandsOnTheCrosshairAndADragStillSwipes) {
  CapturedMouse mouse;
  mouse.Down(In(), 1280, 720);
  Step();
  ASSERT_EQ(In().TouchCount(), 1);
  EXPECT_EQ(In().GetTouch(0).Phase, TouchPhase::Began);
  EXPECT_EQ(In().GetTouch(0).Position, (Vector2{640, 360}));
  mouse.Motion(In(), 30, 10, 1280, 720);
  Step();
  EXPECT_EQ(In().GetTouch(0).Phase, TouchPhase::Moved);
  // Screen positions count y upward, so a motion of +10 lowers the finger from 360 to 350.
  EXPECT_EQ(In().GetTouch(0).Position, (Vector2{670, 350}));
  // The same motion moves the held finger and drives the look, and must not be counted through
  // both.
  EXPECT_NEAR(Axis("RotationX"), 30 * Axes().MouseLookPerPixel, 1e-5) << "the drag steers, once";
  mouse.Motion(In(), 5000, 0, 1280, 720);
  Step();
  EXPECT_EQ(In().GetTouch(0).Position.x, 1280) << "the finger stays on the screen";
  mouse.Up(In());
  Step();
  EXPECT_EQ(In().GetTouch(0).Phase, TouchPhase::Ended);
  EXPECT_FALSE(mouse.Held());
}

// Stands in for the UI, which takes presses in its BeginFrame after the axes have run.
class TakesEveryPress final : public Service {
 public:
  void BeginFrame() override {
    // Consuming a press leaves it in the frame's list, so the index can simply run to the end.
    InputState* in = Input::State();
    for (size_t i = 0; i < in->PressesThisFrame().size(); ++i) in->ConsumePress(i);
  }
};

TEST_F(AxisWorld, AMouseDragThatStartedOnTheUiDoesNotLook) {
  Rt().AddService(std::make_unique<TakesEveryPress>());
  In().PointerDown(MouseFinger, {900, 300});
  // The axes see this press before it is consumed later in the same frame, so the consumption has
  // to count against the move in the next frame.
  Step();
  In().PointerMove(MouseFinger, {950, 300});
  Step();
  EXPECT_EQ(Axis("RotationX"), 0);
}

TEST_F(AxisWorld, TheAxisActionHoldsAValueForGameTimeThenLetsGo) {
  std::vector<ScriptLine> lines;
  std::string error;
  ASSERT_TRUE(Script::Parse("axis Vertical 0.5 1\n", lines, error)) << error;
  Script::Run(std::move(lines));
  StepSeconds(0.5);
  EXPECT_EQ(Axis("Vertical"), 0.5f) << "the key provider must not overwrite a held value";
  // 0.5 and 0.6 seconds add up to 1.1, just past the one second the script asked for.
  StepSeconds(0.6);
  EXPECT_EQ(Axis("Vertical"), 0);
  EXPECT_FALSE(Script::Running());
  // A word that is not a number is reported with its line number, the whole line and the word
  // itself.
  EXPECT_EQ(RunScript("axis Vertical fast 1\n"), "script line 1 (axis Vertical fast 1): \"fast\" is not a number");
}
