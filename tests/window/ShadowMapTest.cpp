// The sun's shadows as drawn in a real window: a caster that moves casts its
// shadow where it is, and none is left where it was (the kept map's copy is
// put back there), as when a box is carried across the floor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/window/Camera.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/Lighting.h"
#include "platform/window/MeshRenderer.h"
#include "tests/window/WindowWorld.h"

using namespace Engine;

namespace {

class ShadowWindow : public WindowWorld {
 protected:
  // The window only where there is a display: without one the test runs itself again in a virtual one.
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    const bool window = display && *display;
    Install = [window](Runtime& rt) {
      rt.AddService(std::make_unique<InputState>());
      InstallPresentation(rt, !window);
    };
    Boot();
  }
};

// Dark pixels in the left and right halves of the floor's middle.
struct Dark {
  int Left = 0, Right = 0;
};

Dark CountDark(GlRenderer& gl) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  Dark d;
  if (!gl.GetWindow().ReadBackBuffer(rgba, w, h)) return d;
  for (int y = h / 4; y < 3 * h / 4; ++y)
    for (int x = w / 8; x < w - w / 8; ++x) {  // the floor's, not the background past its edges
      const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
      if (int(p[0]) + p[1] + p[2] < 3 * 180) (x < w / 2 ? d.Left : d.Right)++;  // the floor is near white
    }
  return d;
}

}  // namespace

TEST_F(ShadowWindow, AMovingCastersShadowFollowsItAndLeavesNoneBehind) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no display and no xvfb-run";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string cmd = "ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 timeout 120 xvfb-run -a -s '-screen 0 640x480x24' '" +
                            self + "' --gtest_filter='ShadowWindow.*' >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return;
  }
  auto* gl = dynamic_cast<GlRenderer*>(Rt().GetService<SceneRenderer>());
  if (!gl) GTEST_SKIP() << "no window";
  gl->GetWindow().SetVsync(false);
  Graphics::SetShadows(ShadowQuality::High);
  GameObject* box = nullptr;
  LoadScene([&] {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->Tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->SetPosition({0, 10, 0});
    cam->SetRotation(Quaternion::Euler(90, 0, 0));  // looking down, +z up the screen
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->Intensity = 1.5f;
    sun->SetRotation(Quaternion::Euler(50, 0, 0));  // the shadow falls toward +z
    GameObject* floor = GameObject::Create("Floor");
    floor->SetPosition({0, -0.05f, 0});
    floor->SetLocalScale({20, 0.1f, 20});
    floor->AddComponent<MeshRenderer>(PrimitiveType::Cube, Material({0.9f, 0.9f, 0.9f, 1}))->CastShadows = false;
    box = GameObject::Create("Box");
    box->SetPosition({-2, 1.5f, -1});
    box->SetLocalScale({0.8f, 0.8f, 0.8f});
    box->AddComponent<MeshRenderer>(PrimitiveType::Cube, Material({0.9f, 0.9f, 0.9f, 1}));
  });
  Step(3);
  const Dark still = CountDark(*gl);
  EXPECT_GT(still.Left, 100) << "the standing box's shadow (and its shaded side), left";
  // Carried across: moved a little every frame, drawn each frame into the copy of the kept map.
  for (int i = 0; i <= 40; ++i) {
    box->SetPosition({-2 + 0.1f * float(i), 1.5f, -1});
    Step(1);
  }
  const Dark moved = CountDark(*gl);
  EXPECT_GT(moved.Right, 100) << "its shadow came along";
  EXPECT_LT(moved.Left, still.Left / 10) << "none left where it stood, nor along the way";
  EXPECT_GT(gl->MovingCasters(), 0);
  // Put down: it settles into the kept map, the shadow stays.
  Step(int(ShadowCasters::kSettleFrames) + 2);
  EXPECT_EQ(gl->MovingCasters(), 0);
  const Dark settled = CountDark(*gl);
  EXPECT_NEAR(settled.Right, moved.Right, moved.Right / 10 + 5);
  EXPECT_LT(settled.Left, still.Left / 10);
  // Without shadows only its shaded side is dark: the counts above were mostly shadow.
  Graphics::SetShadows(ShadowQuality::Off);
  Step(1);
  EXPECT_LT(CountDark(*gl).Right, settled.Right / 2);
  Graphics::SetShadows(ShadowQuality::High);
}
