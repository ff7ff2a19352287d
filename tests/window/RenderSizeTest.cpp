/*
 * Checks the render size first as plain arithmetic on screen and scale, then on the headless
 * renderer, which takes up a new screen size or scale at the next frame.
 */
#include <gtest/gtest.h>

#include "platform/window/SceneRenderer.h"
#include "tests/window/WindowWorld.h"

using Engine::SceneRenderer;

struct SizeCase {
  int ScreenW, ScreenH;
  float Scale;
  int W, H;
};

TEST(RenderSize, IsTheScreenTimesTheScaleWithinLimits) {
  // The odd sizes trace the rounding: 1001 x 0.5 = 500.5 becomes 501 and 333 x 0.5 = 166.5 becomes
  // 167. In the last case 3 x 0.1 = 0.3 would round to 0 and is raised to 1.
  const SizeCase cases[] = {
      {1280, 720, 1.f, 1280, 720},   {1280, 720, 0.5f, 640, 360}, {1280, 720, 1.5f, 1920, 1080},
      {1280, 720, 0.75f, 960, 540},  {1001, 333, 0.5f, 501, 167}, // rounds, not truncates
      {1280, 720, 0.f, 128, 72},     // clamped to 0.1
      {1280, 720, 9.f, 2560, 1440},  // clamped to 2
      {3, 3, 0.1f, 1, 1},            // never below one pixel
  };
  for (const auto& c : cases) {
    int w = 0, h = 0;
    SceneRenderer::ComputeRenderSize(c.ScreenW, c.ScreenH, c.Scale, w, h);
    EXPECT_EQ(w, c.W) << c.ScreenW << "x" << c.ScreenH << " at " << c.Scale;
    EXPECT_EQ(h, c.H) << c.ScreenW << "x" << c.ScreenH << " at " << c.Scale;
  }
}

class RenderSizeWorld : public WindowWorld {
 protected:
  void TearDown() override {
    // The scale is set through a static call and not on the test's own runtime, so it is put back
    // to 1 for the tests that follow.
    Engine::Screen::SetResolutionScale(1);
    WindowWorld::TearDown();
  }
};

TEST_F(RenderSizeWorld, TheHeadlessRendererFollowsTheFactorFrameByFrame) {
  auto* r = Rt().GetService<SceneRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->Windowed());
  In().SetScreenSize(1280, 720);
  Engine::Screen::SetResolutionScale(1.f);
  Step();
  EXPECT_EQ(r->RenderWidth(), 1280);
  Engine::Screen::SetResolutionScale(0.5f);
  EXPECT_EQ(r->RenderWidth(), 1280) << "the last frame's size holds until the next frame";
  Step();
  EXPECT_EQ(r->RenderWidth(), 640);
  EXPECT_EQ(r->RenderHeight(), 360);
  In().SetScreenSize(800, 600);  // the window was resized
  Step();
  // The factor of 0.5 is still in force: 800 x 600 becomes 400 x 300.
  EXPECT_EQ(r->RenderWidth(), 400);
  EXPECT_EQ(r->RenderHeight(), 300);
}
