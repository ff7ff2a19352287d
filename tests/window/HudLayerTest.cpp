// The kept UI layer: it must notice any change that draws differently, and
// the tiles it puts over the frame must cover every pixel the UI drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Overlay.h"
#include "platform/ui/UiPainter.h"
#include "platform/window/Gl.h"
#include "platform/window/HudLayer.h"
#include "platform/window/Presentation.h"
#include "platform/window/Window.h"
#include "tests/window/WindowWorld.h"

using Engine::CoveredTiles;
using Engine::DrawListCopy;

namespace {

// An ImGui context of its own, screen 200 x 100 points, and one list drawn afresh per call.
class HudListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(200, 100);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    ImGui::NewFrame();
    list_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
  }
  void TearDown() override {
    list_.reset();
    ImGui::EndFrame();
    ImGui::DestroyContext(ctx_);
  }
  const ImDrawList& Draw(const std::function<void(ImDrawList&)>& fn) {
    list_->_ResetForNewFrame();
    list_->PushTextureID(ImGui::GetIO().Fonts->TexID);
    list_->PushClipRect(ImVec2(0, 0), ImVec2(200, 100), false);
    fn(*list_);
    list_->_PopUnusedDrawCmd();
    return *list_;
  }

  ImGuiContext* ctx_ = nullptr;
  std::unique_ptr<ImDrawList> list_;
};

void Hud(ImDrawList& d) {
  d.AddRectFilled(ImVec2(10, 10), ImVec2(60, 30), IM_COL32(20, 20, 20, 200), 4);
  d.AddText(ImVec2(12, 12), IM_COL32_WHITE, "500.00$");
}

}  // namespace

TEST_F(HudListTest, AKeptCopyMatchesOnlyTheSameDrawing) {
  DrawListCopy kept;
  EXPECT_FALSE(kept.Matches(Draw(Hud))) << "nothing kept yet, a HUD was drawn";
  kept.Take(Draw(Hud));
  EXPECT_TRUE(kept.Matches(Draw(Hud)));
  struct Case {
    const char* What;
    std::function<void(ImDrawList&)> Fn;
  };
  const Case changes[] = {
      {"a text that changed by one character", [](ImDrawList& d) {
         d.AddRectFilled(ImVec2(10, 10), ImVec2(60, 30), IM_COL32(20, 20, 20, 200), 4);
         d.AddText(ImVec2(12, 12), IM_COL32_WHITE, "500.01$");
       }},
      {"a colour", [](ImDrawList& d) {
         d.AddRectFilled(ImVec2(10, 10), ImVec2(60, 30), IM_COL32(20, 20, 21, 200), 4);
         d.AddText(ImVec2(12, 12), IM_COL32_WHITE, "500.00$");
       }},
      {"a moved panel", [](ImDrawList& d) {
         d.AddRectFilled(ImVec2(11, 10), ImVec2(61, 30), IM_COL32(20, 20, 20, 200), 4);
         d.AddText(ImVec2(12, 12), IM_COL32_WHITE, "500.00$");
       }},
      {"a clip that hides part of the text", [](ImDrawList& d) {
         d.AddRectFilled(ImVec2(10, 10), ImVec2(60, 30), IM_COL32(20, 20, 20, 200), 4);
         d.PushClipRect(ImVec2(10, 10), ImVec2(30, 30), true);
         d.AddText(ImVec2(12, 12), IM_COL32_WHITE, "500.00$");
         d.PopClipRect();
       }},
      {"a panel that closed", [](ImDrawList& d) { d.AddText(ImVec2(12, 12), IM_COL32_WHITE, "500.00$"); }},
      {"nothing drawn", [](ImDrawList&) {}},
  };
  for (const Case& c : changes) EXPECT_FALSE(kept.Matches(Draw(c.Fn))) << c.What;
  kept.Take(Draw(changes[0].Fn));
  EXPECT_TRUE(kept.Matches(Draw(changes[0].Fn))) << "the copy follows what it last took";
  EXPECT_FALSE(kept.Matches(Draw(Hud)));
}

TEST_F(HudListTest, TilesCoverEveryDrawnPixelAndSkipEmptyOnes) {
  struct Case {
    const char* What;
    float Scale;
    std::function<void(ImDrawList&)> Fn;
    int Covered;  // tiles that must hold something, out of the 8 x 4 at 25 px (7 x 4 at the scale)
  };
  const Case cases[] = {
      {"nothing", 1, [](ImDrawList&) {}, 0},
      {"a panel within one tile", 1,
       [](ImDrawList& d) { d.AddRectFilled(ImVec2(30, 30), ImVec2(45, 45), IM_COL32_WHITE); }, 1},
      {"a panel over a tile's edge (y down in the list, up in tiles)", 1,
       [](ImDrawList& d) { d.AddRectFilled(ImVec2(20, 0), ImVec2(30, 10), IM_COL32_WHITE); }, 2},
      {"a panel clipped to one tile", 1,
       [](ImDrawList& d) {
         d.PushClipRect(ImVec2(50, 50), ImVec2(75, 75), false);
         d.AddRectFilled(ImVec2(0, 0), ImVec2(200, 100), IM_COL32_WHITE);
         d.PopClipRect();
       },
       1},
      {"a full-screen backdrop", 1,
       [](ImDrawList& d) { d.AddRectFilled(ImVec2(0, 0), ImVec2(200, 100), IM_COL32(0, 0, 0, 100)); }, 32},
      {"text at twice the pixels per point", 2, Hud, 0},
  };
  std::vector<uint8_t> scratch;
  std::vector<float> rects;
  for (const Case& c : cases) {
    const int fbW = int(200 * c.Scale), fbH = int(100 * c.Scale), tile = 25;
    const ImDrawList& list = Draw(c.Fn);
    CoveredTiles(list, ImVec2(c.Scale, c.Scale), fbW, fbH, tile, scratch, rects);
    ASSERT_EQ(rects.size() % 4, 0u) << c.What;
    auto inRects = [&](float x, float y) {
      for (size_t i = 0; i < rects.size(); i += 4)
        if (x >= rects[i] && x <= rects[i + 2] && y >= rects[i + 1] && y <= rects[i + 3]) return true;
      return false;
    };
    // Every vertex inside its command's clip lies on a rectangle (pixel y up).
    for (const ImDrawCmd& cmd : list.CmdBuffer)
      for (unsigned i = cmd.IdxOffset; i < cmd.IdxOffset + cmd.ElemCount; ++i) {
        const ImVec2 p = list.VtxBuffer[int(cmd.VtxOffset + list.IdxBuffer[int(i)])].pos;
        if (p.x < cmd.ClipRect.x || p.x >= cmd.ClipRect.z || p.y < cmd.ClipRect.y || p.y >= cmd.ClipRect.w) continue;
        EXPECT_TRUE(inRects(p.x * c.Scale, float(fbH) - p.y * c.Scale)) << c.What << " at " << p.x << "," << p.y;
      }
    float area = 0;
    for (size_t i = 0; i < rects.size(); i += 4) {
      EXPECT_TRUE(rects[i] >= 0 && rects[i + 1] >= 0 && rects[i + 2] <= float(fbW) && rects[i + 3] <= float(fbH))
          << c.What << ": a rectangle outside the framebuffer";
      area += (rects[i + 2] - rects[i]) * (rects[i + 3] - rects[i + 1]);
    }
    if (c.Covered > 0) {
      EXPECT_FLOAT_EQ(area, float(c.Covered * tile * tile)) << c.What;
    }
    if (c.Scale == 2) {
      EXPECT_GT(area, 0.f) << c.What;
      EXPECT_LT(area, float(fbW * fbH) / 4) << c.What << ": a small HUD covers few tiles";
    }
  }
}

// ---- in a real window: drawn through the kept layer, the frame looks as when
// the UI is drawn straight in, sits over the live painters and follows changes.

namespace {

class HudLayerWindow : public WindowWorld {};

struct Frame {
  std::vector<uint8_t> Rgba;
  int W = 0, H = 0;
  const uint8_t* At(int x, int yUp) const { return &Rgba[(size_t(H - 1 - yUp) * size_t(W) + size_t(x)) * 4]; }
};

int MaxDifference(const Frame& a, const Frame& b) {
  int d = 0;
  for (size_t i = 0; i < a.Rgba.size() && i < b.Rgba.size(); ++i) d = std::max(d, std::abs(int(a.Rgba[i]) - int(b.Rgba[i])));
  return d;
}

}  // namespace

TEST_F(HudLayerWindow, LooksAsDrawnStraightInAndFollowsChanges) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    // Again in a virtual display, where there is one to be had.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no display and no xvfb-run";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Leaks not checked there: the software GL driver keeps a few allocations past its unloading.
    const std::string cmd = "ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 timeout 120 xvfb-run -a -s '-screen 0 640x480x24' '" + self +
                            "' --gtest_filter='HudLayerWindow.*' >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return;
  }
  std::string error;
  auto window = Engine::Window::Open(320, 200, error);
  if (!window) GTEST_SKIP() << error;
  window->SetVsync(false);
  int w = 0, h = 0;
  window->DrawableSize(w, h);
  In().SetScreenSize(w, h);
  Engine::Color panel{0.2f, 0.4f, 0.8f, 0.6f};
  bool modal = false;
  const int ui = Engine::Overlay::AddPainter(100, [&] {
    Engine::UiPainter p;
    p.Begin();
    if (modal) p.FillRect({0, 0, float(w), float(h)}, {0, 0, 0, 0.5f});
    p.FillRect({20, 20, 100, 60}, panel, 6);
  });
  // Painted first, yet below the UI: the world labels' place.
  const int live = Engine::Overlay::AddPainter(-200, [&] {
    Engine::Presentation::OverlayDrawList()->AddRectFilled(ImVec2(60, float(h) - 50), ImVec2(200, float(h) - 30),
                                                          IM_COL32(255, 0, 0, 255));
  });
  auto draw = [&](bool caching) {
    window->Hud().SetCaching(caching);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glClearColor(0.25f, 0.5f, 0.125f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    window->PaintOverlay();
    Frame f;
    EXPECT_TRUE(window->ReadBackBuffer(f.Rgba, f.W, f.H));
    return f;
  };
  const Frame straight = draw(false);
  const uint64_t redraws = window->Hud().Redraws();
  const Frame kept = draw(true), again = draw(true);
  EXPECT_EQ(window->Hud().Redraws(), redraws + 1) << "an unchanged UI is drawn once";
  EXPECT_LE(MaxDifference(straight, kept), 2);
  EXPECT_EQ(MaxDifference(kept, again), 0);
  ASSERT_EQ(kept.W, w);
  // Away from the UI the frame is exactly what lay under it; over the live red bar the panel shows.
  EXPECT_EQ(kept.At(w - 5, h - 5)[1], straight.At(w - 5, h - 5)[1]);
  EXPECT_EQ(int(kept.At(w - 5, h - 5)[1]), 128);
  const uint8_t* over = kept.At(80, 40);
  EXPECT_LT(int(over[0]), 200) << "the panel is on top of the live painters";
  EXPECT_GT(int(over[2]), 100);

  struct Change {
    const char* What;
    std::function<void()> Apply;
  };
  const Change changes[] = {
      {"a colour", [&] { panel = {0.9f, 0.9f, 0.1f, 0.6f}; }},
      {"an open panel's backdrop", [&] { modal = true; }},
      {"a closed panel", [&] { modal = false; }},
  };
  Frame last = again;
  for (const Change& c : changes) {
    c.Apply();
    const uint64_t before = window->Hud().Redraws();
    const Frame now = draw(true);
    EXPECT_EQ(window->Hud().Redraws(), before + 1) << c.What;
    EXPECT_GT(MaxDifference(now, last), 20) << c.What << " shows at once";
    EXPECT_LE(MaxDifference(now, draw(false)), 2) << c.What;
    last = now;
  }
  Engine::Overlay::RemovePainter(ui);
  Engine::Overlay::RemovePainter(live);
}
