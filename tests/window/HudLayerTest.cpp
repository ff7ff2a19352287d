// The kept UI layer: it must notice any change that draws differently, and
// the tiles it puts over the frame must cover every pixel the UI drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
  // The order matters: the atlas must be built before NewFrame, and NewFrame gives the shared data
  // the current font that the list's AddText later uses.
  void SetUp() override {
    ctx_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini: tests run side by side in one folder
    io.DisplaySize = ImVec2(200, 100);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Called for its side effect of building the font atlas; the pixels themselves are not used.
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    ImGui::NewFrame();
    list_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
  }
  void TearDown() override {
    // The list keeps a pointer into the context's shared data, so it goes before the context does.
    list_.reset();
    ImGui::EndFrame();
    ImGui::DestroyContext(ctx_);
  }
  // Every call resets and refills the one list, so the returned reference shows the latest drawing
  // only: use it up before calling Draw again. Dropping the unused trailing command leaves an
  // empty drawing with no commands at all.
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
         // The text keeps its length, so the lists are equally long and only the contents of the
         // vertices tell the two drawings apart.
         d.AddRectFilled(ImVec2(10, 10), ImVec2(60, 30), IM_COL32(20, 20, 20, 200), 4);
         d.AddText(ImVec2(12, 12), IM_COL32_WHITE, "500.01$");
       }},
      {"a colour", [](ImDrawList& d) {
         // Blue goes from 20 to 21, the smallest step a colour can take.
         d.AddRectFilled(ImVec2(10, 10), ImVec2(60, 30), IM_COL32(20, 20, 21, 200), 4);
         d.AddText(ImVec2(12, 12), IM_COL32_WHITE, "500.00$");
       }},
      {"a moved panel", [](ImDrawList& d) {
         d.AddRectFilled(ImVec2(11, 10), ImVec2(61, 30), IM_COL32(20, 20, 20, 200), 4);
         d.AddText(ImVec2(12, 12), IM_COL32_WHITE, "500.00$");
       }},
      {"a clip that hides part of the text", [](ImDrawList& d) {
         d.AddRectFilled(ImVec2(10, 10), ImVec2(60, 30), IM_COL32(20, 20, 20, 200), 4);
         // The text starts at x = 12 and is cut at x = 30; the panel before it keeps the
         // full-screen clip.
         d.PushClipRect(ImVec2(10, 10), ImVec2(30, 30), true);
         d.AddText(ImVec2(12, 12), IM_COL32_WHITE, "500.00$");
         d.PopClipRect();
       }},
      {"a panel that closed", [](ImDrawList& d) { d.AddText(ImVec2(12, 12), IM_COL32_WHITE, "500.00$"); }},
      {"nothing drawn", [](ImDrawList&) {}},
  };
  // The copy is not retaken inside the loop, so each case is compared with the same Hud drawing.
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
         // The clip is exactly the third tile across and down. Its far edge, 75, is where the next
         // tile starts, and that tile must not be counted.
         d.PushClipRect(ImVec2(50, 50), ImVec2(75, 75), false);
         d.AddRectFilled(ImVec2(0, 0), ImVec2(200, 100), IM_COL32_WHITE);
         d.PopClipRect();
       },
       1},
      {"a full-screen backdrop", 1,
       [](ImDrawList& d) { d.AddRectFilled(ImVec2(0, 0), ImVec2(200, 100), IM_COL32(0, 0, 0, 100)); }, 32},
      {"text at twice the pixels per point", 2, Hud, 0},
  };
  // Shared by all cases, so each call has to start its output afresh: tiles left from the case
  // before would push the area past what is expected.
  std::vector<uint8_t> scratch;
  std::vector<float> rects;
  for (const Case& c : cases) {
    const int fbW = int(200 * c.Scale), fbH = int(100 * c.Scale), tile = 25;
    const ImDrawList& list = Draw(c.Fn);
    CoveredTiles(list, ImVec2(c.Scale, c.Scale), fbW, fbH, tile, scratch, rects);
    ASSERT_EQ(rects.size() % 4, 0u) << c.What;
    // Each rectangle is four floats: x0, y0, x1, y1. Edges count as inside, because a vertex at
    // list y = 0 flips to pixel y = 100, the very top edge of the highest tile row.
    auto inRects = [&](float x, float y) {
      for (size_t i = 0; i < rects.size(); i += 4)
        if (x >= rects[i] && x <= rects[i + 2] && y >= rects[i + 1] && y <= rects[i + 3]) return true;
      return false;
    };
    // Every vertex inside its command's clip lies on a rectangle (pixel y up).
    for (const ImDrawCmd& cmd : list.CmdBuffer)
      for (unsigned i = cmd.IdxOffset; i < cmd.IdxOffset + cmd.ElemCount; ++i) {
        // Indices count from the command's own vertex offset, so both are added to reach the
        // vertex.
        const ImVec2 p = list.VtxBuffer[int(cmd.VtxOffset + list.IdxBuffer[int(i)])].pos;
        // The clip is in points with y down and excludes its far edges. In the clipped panel's
        // case all four corners are skipped here, so that case rests on the area check below.
        if (p.x < cmd.ClipRect.x || p.x >= cmd.ClipRect.z || p.y < cmd.ClipRect.y || p.y >= cmd.ClipRect.w) continue;
        EXPECT_TRUE(inRects(p.x * c.Scale, float(fbH) - p.y * c.Scale)) << c.What << " at " << p.x << "," << p.y;
      }
    // Rectangles that overlap would be counted twice, so the exact comparison below also catches
    // tiles given out more than once.
    float area = 0;
    for (size_t i = 0; i < rects.size(); i += 4) {
      EXPECT_TRUE(rects[i] >= 0 && rects[i + 1] >= 0 && rects[i + 2] <= float(fbW) && rects[i + 3] <= float(fbH))
          << c.What << ": a rectangle outside the framebuffer";
      area += (rects[i + 2] - rects[i]) * (rects[i + 3] - rects[i + 1]);
    }
    if (c.Covered > 0) {
      // One tile is 25 x 25 = 625 pixels. The panel from x = 20 to 30 crosses the edge at 25, so
      // it needs two tiles, 1250 pixels.
      EXPECT_FLOAT_EQ(area, float(c.Covered * tile * tile)) << c.What;
    }
    // The exact count depends on the glyphs, so only bounds are checked. The panel spans pixels 20
    // to 120 by 20 to 60, a box touching 5 x 3 tiles or 9375 pixels, against a limit of 400 x 200
    // / 4 = 20000.
    if (c.Scale == 2) {
      EXPECT_GT(area, 0.f) << c.What;
      EXPECT_LT(area, float(fbW * fbH) / 4) << c.What << ": a small HUD covers few tiles";
    }
  }
}

// A redraw in part must take in every pixel that changed, where a shape was and where it is now.
TEST_F(HudListTest, TheChangedAreaHoldsWhatDrawsDifferently) {
  DrawListCopy kept;
  // Builds a drawing that varies only in its text, panel colour and panel position; the closure
  // copies all three, so it can be stored in the table and run later.
  auto clock = [](const char* time, ImU32 panel, float x) {
    return [=](ImDrawList& d) {
      d.AddRectFilled(ImVec2(x, 10), ImVec2(x + 50, 30), panel);
      // The same in every case, so no changed area may reach its left edge at x = 150.
      d.AddRectFilled(ImVec2(150, 60), ImVec2(190, 90), IM_COL32(0, 0, 255, 255));
      d.AddText(ImVec2(12, 12), IM_COL32_WHITE, time);
    };
  };
  kept.Take(Draw(clock("04:08", IM_COL32(20, 20, 20, 200), 10)));
  // Where the last digit's glyph lands.
  const ImFont* font = ImGui::GetFont();
  const ImFontGlyph* nine = font->FindGlyph('9');
  // The pen starts at x = 12 and moves on by the width of the four characters before the digit;
  // the glyph's own offsets then give its box.
  const float at = 12 + font->CalcTextSizeA(font->FontSize, 1e9f, 0, "04:0").x;
  const ImVec4 digit(at + nine->X0, 12 + nine->Y0, at + nine->X1, 12 + nine->Y1);
  const struct {
    const char* What;
    std::function<void(ImDrawList&)> Fn;
    // What ChangedArea must return. The longer text has one more glyph and so more vertices, which
    // rules out a redraw in part.
    bool InPart;
    // The least the area must hold, in list points; x1 = 0 marks the case where nothing changed.
    // The panel moving from 10..60 to 30..80 needs 10..80, both places joined.
    ImVec4 MustHold;  // x0, y0, x1, y1
  } cases[] = {
      {"the same", clock("04:08", IM_COL32(20, 20, 20, 200), 10), true, ImVec4(0, 0, 0, 0)},
      {"a digit", clock("04:09", IM_COL32(20, 20, 20, 200), 10), true, digit},
      {"a colour", clock("04:08", IM_COL32(90, 20, 20, 200), 10), true, ImVec4(10, 10, 60, 30)},
      {"a moved panel, old and new place", clock("04:08", IM_COL32(20, 20, 20, 200), 30), true, ImVec4(10, 10, 80, 30)},
      {"a longer text", clock("104:08", IM_COL32(20, 20, 20, 200), 10), false, ImVec4(0, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    // Starts with no width, so a drawing that did not change may leave it alone or set it empty,
    // while a real change has to write it to pass.
    ImVec4 area(-1, -1, -1, -1);
    ASSERT_EQ(kept.ChangedArea(Draw(c.Fn), area), c.InPart) << c.What;
    if (!c.InPart) continue;
    if (c.MustHold.z == 0) {
      EXPECT_FALSE(area.x < area.z) << c.What << ": nothing to draw";
      continue;
    }
    // The area may be larger than the changed shape but must not cut into it, hence bounds and not
    // equality.
    EXPECT_LE(area.x, c.MustHold.x) << c.What;
    EXPECT_LE(area.y, c.MustHold.y) << c.What;
    EXPECT_GE(area.z, c.MustHold.z) << c.What;
    EXPECT_GE(area.w, c.MustHold.w) << c.What;
    EXPECT_LT(area.z, 150.f) << c.What << ": the panel that did not change is left alone";
    EXPECT_GE(area.x, 10.f) << c.What << ": the text before the digit is left alone";
  }
}

// Under an open panel the backdrop alone covers most tiles: those get its
// shade as a constant, so they must be exactly the tiles nothing else touches,
// and the shade what the backdrops leave there.
TEST_F(HudListTest, BackdropOnlyTilesAreSplitOffWithTheirShade) {
  const ImU32 dim = IM_COL32(0, 0, 0, 115), tint = IM_COL32(200, 100, 0, 51);
  struct Case {
    const char* What;
    std::function<void(ImDrawList&)> Fn;
    // Hud's panel runs over 10..60 by 10..30, touching 3 columns and 2 rows, hence its 6 drawn
    // tiles.
    int Drawn, Backdrop;  // tiles, of the 8 x 4 at 25 px
    // Red, green and blue are already multiplied by alpha, as the two-backdrop case shows: 200 /
    // 255 * 0.2.
    float Shade[4];
  };
  const Case cases[] = {
      {"no backdrop", Hud, 6, 0, {0, 0, 0, 0}},
      {"a backdrop under a panel", [&](ImDrawList& d) {
         d.AddRectFilled(ImVec2(0, 0), ImVec2(200, 100), dim);
         d.AddRectFilled(ImVec2(30, 30), ImVec2(45, 45), IM_COL32_WHITE);
       }, 1, 31, {0, 0, 0, 115 / 255.f}},
      {"a panel drawn before the backdrop still gets the texture", [&](ImDrawList& d) {
         // The order does not matter for the split: the tile also holds the panel, so one constant
         // shade cannot stand for it.
         d.AddRectFilled(ImVec2(30, 30), ImVec2(45, 45), IM_COL32_WHITE);
         d.AddRectFilled(ImVec2(0, 0), ImVec2(200, 100), dim);
       }, 1, 31, {0, 0, 0, 115 / 255.f}},
      {"two backdrops fold in order", [&](ImDrawList& d) {
         d.AddRectFilled(ImVec2(0, 0), ImVec2(200, 100), dim);
         // Reaching past the screen still counts as covering it. Its alpha is 51 / 255 = 0.2, so
         // the black below keeps 0.8 of its 115 / 255, giving about 0.56 in total; black adds
         // nothing to the colour channels.
         d.AddRectFilled(ImVec2(-5, -5), ImVec2(205, 105), tint);
       }, 0, 32,
       {200 / 255.f * 0.2f, 100 / 255.f * 0.2f, 0, 0.2f + 0.8f * 115 / 255.f}},
      {"a rounded backdrop is drawn from the texture", [&](ImDrawList& d) {
         // The rounded corners leave the shade uneven, so all 32 tiles stay with the texture.
         d.AddRectFilled(ImVec2(0, 0), ImVec2(200, 100), dim, 8);
       }, 32, 0, {0, 0, 0, 0}},
      {"a rectangle short of the screen is drawn from the texture", [&](ImDrawList& d) {
         // The last tile column, 175 to 200, is filled only up to 199, so the rectangle is no
         // backdrop, yet it touches all 32 tiles.
         d.AddRectFilled(ImVec2(0, 0), ImVec2(199, 100), dim);
       }, 32, 0, {0, 0, 0, 0}},
      {"a clipped backdrop is drawn from the texture", [&](ImDrawList& d) {
         // The clip leaves the left half: 4 columns by 4 rows, 16 tiles.
         d.PushClipRect(ImVec2(0, 0), ImVec2(100, 100), false);
         d.AddRectFilled(ImVec2(0, 0), ImVec2(200, 100), dim);
         d.PopClipRect();
       }, 16, 0, {0, 0, 0, 0}},
  };
  std::vector<uint8_t> scratch;
  std::vector<float> drawn, backdrop, all;
  const int tile = 25;
  auto tiles = [&](const std::vector<float>& rects) {
    float area = 0;
    for (size_t i = 0; i < rects.size(); i += 4) area += (rects[i + 2] - rects[i]) * (rects[i + 3] - rects[i + 1]);
    return int(std::lround(area / float(tile * tile)));
  };
  for (const Case& c : cases) {
    const ImDrawList& list = Draw(c.Fn);
    // Filled with a value no case expects, so the zeros wanted without a backdrop prove that the
    // call writes the shade.
    float shade[4] = {9, 9, 9, 9};
    CoveredTiles(list, ImVec2(1, 1), 200, 100, tile, scratch, drawn, backdrop, shade);
    EXPECT_EQ(tiles(drawn), c.Drawn) << c.What;
    EXPECT_EQ(tiles(backdrop), c.Backdrop) << c.What;
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(shade[k], c.Shade[k], 1e-4f) << c.What << " channel " << k;
    }
    // This overload has one output list, so a backdrop's tiles land with the drawn ones: 1 + 31 or
    // 0 + 32.
    CoveredTiles(list, ImVec2(1, 1), 200, 100, tile, scratch, all);
    EXPECT_EQ(tiles(all), c.Backdrop ? 32 : c.Drawn) << c.What << ": the plain cover still counts the backdrop";
  }
}

// ---- in a real window: drawn through the kept layer, the frame looks as when
// the UI is drawn straight in, sits over the live painters and follows changes.

namespace {

class HudLayerWindow : public WindowWorld {};

struct Frame {
  std::vector<uint8_t> Rgba;
  int W = 0, H = 0;
  // Rows are stored from the top down while y counts up: in a frame 200 high, yUp = 40 is row 159.
  // The point must lie inside the frame.
  const uint8_t* At(int x, int yUp) const { return &Rgba[(size_t(H - 1 - yUp) * size_t(W) + size_t(x)) * 4]; }
};

// The largest difference in any one channel. Bytes are paired by index, so the frames need the
// same size for the result to mean anything.
int MaxDifference(const Frame& a, const Frame& b) {
  int d = 0;
  for (size_t i = 0; i < a.Rgba.size() && i < b.Rgba.size(); ++i) d = std::max(d, std::abs(int(a.Rgba[i]) - int(b.Rgba[i])));
  return d;
}

}  // namespace

TEST_F(HudLayerWindow, LooksAsDrawnStraightInAndFollowsChanges) {
  const char* display = std::getenv("DISPLAY");
  // xvfb-run sets DISPLAY for the program it starts, so the second run passes this branch and does
  // not start another.
  if (!display || !*display) {
    // Again in a virtual display, where there is one to be had.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no display and no xvfb-run";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Leaks not checked there: the software GL driver keeps a few allocations past its unloading.
    const std::string cmd = "ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 timeout 120 xvfb-run -a -s '-screen 0 640x480x24' '" + self +
                            "' --gtest_filter='HudLayerWindow.*' >/dev/null 2>&1";
    // The child's output is discarded, so a failure or a timeout shows here only as a nonzero
    // status beside the command to run by hand.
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
  // The painter reads panel, modal and the size by reference at each paint, so changing a local
  // changes the next frame.
  const int ui = Engine::Overlay::AddPainter(100, [&] {
    Engine::UiPainter p;
    p.Begin();
    if (modal) p.FillRect({0, 0, float(w), float(h)}, {0, 0, 0, 0.5f});
    p.FillRect({20, 20, 100, 60}, panel, 6);
  });
  // Painted first, yet below the UI: the world labels' place.
  const int live = Engine::Overlay::AddPainter(-200, [&] {
    // List y runs down, so the bar lies 30 to 50 pixels above the bottom and crosses the panel,
    // which the check at (80, 40) relies on.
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
  // Kept is drawn first and fills the layer; again must reuse it, so the two frames together add
  // one redraw.
  const Frame kept = draw(true), again = draw(true);
  EXPECT_EQ(window->Hud().Redraws(), redraws + 1) << "an unchanged UI is drawn once";
  EXPECT_LE(MaxDifference(straight, kept), 2);
  EXPECT_EQ(MaxDifference(kept, again), 0);
  ASSERT_EQ(kept.W, w);
  // Away from the UI the frame is exactly what lay under it; over the live red bar the panel shows.
  EXPECT_EQ(kept.At(w - 5, h - 5)[1], straight.At(w - 5, h - 5)[1]);
  // The clear colour's green, 0.5 * 255, rounded.
  EXPECT_EQ(int(kept.At(w - 5, h - 5)[1]), 128);
  const uint8_t* over = kept.At(80, 40);
  // The panel's alpha of 0.6 over pure red leaves red near 133 and blue near 122; a bar on top
  // would give 255 and 0.
  EXPECT_LT(int(over[0]), 200) << "the panel is on top of the live painters";
  EXPECT_GT(int(over[2]), 100);

  struct Change {
    const char* What;
    std::function<void()> Apply;
    // A backdrop that comes or goes adds or removes a rectangle, so the whole layer is drawn
    // again; a new colour leaves the shapes as they were.
    bool InPart;  // the same layout: only the changed part is drawn again
  };
  const Change changes[] = {
      {"a colour", [&] { panel = {0.9f, 0.9f, 0.1f, 0.6f}; }, true},
      {"an open panel's backdrop", [&] { modal = true; }, false},
      {"a colour under the backdrop", [&] { panel = {0.1f, 0.9f, 0.9f, 0.6f}; }, true},
      {"a closed panel", [&] { modal = false; }, false},
  };
  Frame last = again;
  for (const Change& c : changes) {
    c.Apply();
    const uint64_t before = window->Hud().Redraws(), partBefore = window->Hud().PartialRedraws();
    const Frame now = draw(true);
    EXPECT_EQ(window->Hud().Redraws(), before + 1) << c.What;
    // A partial redraw counts in both counters: Redraws goes up by one either way.
    EXPECT_EQ(window->Hud().PartialRedraws(), partBefore + (c.InPart ? 1 : 0)) << c.What;
    EXPECT_GT(MaxDifference(now, last), 20) << c.What << " shows at once";
    // The uncached frame drawn here must leave the kept layer usable, since the colour change
    // under the backdrop still expects a redraw in part.
    EXPECT_LE(MaxDifference(now, draw(false)), 2) << c.What;
    last = now;
  }
  // Both painters hold references to this function's locals, so they are removed before those go
  // away.
  Engine::Overlay::RemovePainter(ui);
  Engine::Overlay::RemovePainter(live);
}
