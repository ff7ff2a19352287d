/*
 * Sends presses through the input state and counts whose OnTap runs, then checks the scripted tap
 * and aim actions. A press goes through the main camera to the nearest box under that screen
 * point, unless a service takes it first. The scenes therefore need a camera tagged MainCamera,
 * and a frame has to pass after each change of input.
 */
#include <gtest/gtest.h>

#include "platform/core/Script.h"
#include "platform/physics/Colliders.h"
#include "platform/window/AxisInput.h"
#include "platform/window/Camera.h"
#include "platform/window/MeshRenderer.h"
#include "platform/window/WorldTaps.h"
#include "tests/window/WindowWorld.h"

using namespace Engine;

namespace {
class TapCounter final : public Behaviour<TapCounter> {
 public:
  int Taps = 0;
  void OnTap() override { ++Taps; }
};
}  // namespace

class TapWorld : public WindowWorld {
 protected:
  // A camera at the origin looking down +z, and two boxes ahead of it.
  void Build(Vector3 frontPos, Vector3 backPos) {
    In().SetScreenSize(1280, 720);
    // The positions are captured by copy and this is named explicitly, because the callback also
    // writes the fixture's members.
    LoadScene([=, this] {
      GameObject* cam = GameObject::Create("Main Camera");
      cam->Tag = "MainCamera";
      cam->AddComponent<Camera>();
      front_ = Box("Front", frontPos);
      back_ = Box("Back", backPos);
    });
    Step();
  }
  // Returns the counter and not the object, so a test reads Taps directly and reaches the object
  // through Owner.
  TapCounter* Box(const char* name, Vector3 pos) {
    GameObject* g = GameObject::Create(name);
    g->SetPosition(pos);
    g->AddComponent<MeshRenderer>(PrimitiveType::Cube);
    g->AddComponent<BoxCollider>();
    return g->AddComponent<TapCounter>();
  }
  // Press and release fall in separate frames, so the game sees the button held for one frame
  // before it is lifted.
  void Tap(Vector2 p) {
    In().PointerDown(MouseFinger, p);
    Step();
    In().PointerUp(MouseFinger, p);
    Step();
  }
  // Set by Build and null until then; the components belong to their objects in the scene.
  TapCounter *front_ = nullptr, *back_ = nullptr;
};

TEST_F(TapWorld, ATapReachesTheFrontObjectOnly) {
  Build({0, 0, 5}, {0, 0, 8});
  Tap({640, 360});
  EXPECT_EQ(front_->Taps, 1);
  EXPECT_EQ(back_->Taps, 0);
  front_->Owner()->SetActive(false);
  Step();
  Tap({640, 360});
  EXPECT_EQ(back_->Taps, 1) << "with the front box gone the ray reaches the back one";
  // The boxes sit around the view's axis, so a ray through the screen's corner passes both.
  Tap({5, 5});
  EXPECT_EQ(back_->Taps, 1) << "a tap on empty space reaches nothing";
}

// Stands in for the UI, which takes presses in its BeginFrame.
class TakesEveryPress final : public Service {
 public:
  void BeginFrame() override {
    InputState* in = Input::State();
    for (size_t i = 0; i < in->PressesThisFrame().size(); ++i) in->ConsumePress(i);
  }
};

TEST_F(TapWorld, APressTheUiTookNeverReachesTheWorld) {
  Build({0, 0, 5}, {0, 0, 8});
  Rt().AddService(std::make_unique<TakesEveryPress>());
  // The front box lies right under this point, so a count of 0 can only come from the press having
  // been taken.
  Tap({640, 360});
  EXPECT_EQ(front_->Taps, 0);
}

TEST_F(TapWorld, TheTapActionPressesOnTheObjectAndFailsOffScreen) {
  // Side by side, so neither box hides the other and the action has to work out a different screen
  // point for each.
  Build({-1.5f, 0, 6}, {1.5f, 0, 6});
  EXPECT_EQ(RunScript("tap Back\ntap Back\ntap Front\n"), "");
  EXPECT_EQ(back_->Taps, 2);
  EXPECT_EQ(front_->Taps, 1);
  // The box is still on the camera's axis, so its x and y alone would project to mid-screen; only
  // the negative depth tells that it is out of view.
  back_->Owner()->SetPosition({0, 0, -5});  // behind the camera
  EXPECT_NE(RunScript("tap Back\n").find("not on screen"), std::string::npos);
  EXPECT_NE(RunScript("tap Nobody\n").find("no active object named \"Nobody\""), std::string::npos);
}

TEST_F(TapWorld, AimTurnsTheBodyAndPitchesTheCameraOntoTheTarget) {
  In().SetScreenSize(1280, 720);
  GameObject *body = nullptr, *eye = nullptr, *target = nullptr;
  LoadScene([&] {
    body = GameObject::Create("Player");
    body->SetPosition({2, 0, -1});
    eye = GameObject::Create("Eye", body);
    eye->SetLocalPosition({0, 1.6f, 0});
    eye->Tag = "MainCamera";
    eye->AddComponent<Camera>();
    target = GameObject::Create("Target");
    // Seen from the eye at (2, 1.6, -1) the target is off by (-6, -1.4, 4): about 56 degrees to
    // the left and 11 degrees down, so the action needs both yaw and pitch.
    target->SetPosition({-4, 0.2f, 3});
    target->AddComponent<MeshRenderer>(PrimitiveType::Cube);
  });
  EXPECT_EQ(RunScript("aim Target\n"), "");
  Vector3 s = Camera::Main()->WorldToScreenPoint(target->Position());
  EXPECT_NEAR(s.x, 640, 0.05);
  EXPECT_NEAR(s.y, 360, 0.05);
  EXPECT_GT(s.z, 0);
  // DeltaAngle takes the shortest way round, so a yaw stored as nearly 360 still counts as 0.
  EXPECT_NEAR(Mathf::DeltaAngle(eye->LocalEulerAngles().y, 0), 0, 0.01) << "the body takes the yaw";
  EXPECT_NEAR(body->EulerAngles().x, 0, 0.01) << "the body stays upright";
}
