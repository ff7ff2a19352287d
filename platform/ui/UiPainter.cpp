/*
 * Draws the UI's shapes, sprites and text into an ImGui draw list, and measures and wraps text for
 * labels. Begin starts a pass: it resets the tint and clip stacks and picks the list and the
 * pixel-to-point scale that the drawing calls then use. Each drawing call multiplies its colour by
 * the top tint and flips y on the way to ImGui. Measuring and fitting need neither Begin nor a
 * window; without a list the drawing calls do nothing.
 */
#include "platform/ui/UiPainter.h"

#include "platform/ui/Appearance.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Input.h"

namespace Engine {
namespace {

// The UI font. Until the window exposes its own (DejaVu Sans), the context's
// current font is the one it loaded.
ImFont* UiFont() { return ImGui::GetCurrentContext() ? ImGui::GetFont() : nullptr; }

// Without a window, text is measured with the window's font file in an atlas
// of its own (glyph advances only; nothing is drawn with it).
ImFont* MeasureFont() {
  static ImFontAtlas* atlas = nullptr;
  static ImFont* font = nullptr;
  static bool tried = false;
  // The outcome of the first try is kept, even a failed one, so a missing font file is not looked
  // for at every measurement.
  if (tried) return font;
  tried = true;
  const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (FILE* f = std::fopen(path, "rb")) {
    std::fclose(f);
    // Pairs of first and last character, ended by 0. ImGui keeps the pointer and not a copy, so
    // the array has to outlive the call.
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2000, 0x206F, 0x20AC, 0x20AC, 0};
    atlas = new ImFontAtlas();  // kept for the process: fonts point into it
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    font = atlas->AddFontFromFileTTF(path, 40.f, &cfg, ranges);
    if (font && !atlas->Build()) font = nullptr;
  }
  return font;
}


ImU32 ToU32(Color c) {
  // Clamping comes first so that a channel cannot spill into its neighbour when packed; 0.5 gives
  // 127.5, which rounds to 128.
  auto b = [](float v) { return ImU32(std::lround(Mathf::Clamp01(v) * 255.f)); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

// The list to draw into, as an untyped pointer; while it is null, Begin takes ImGui's background
// list.
void* g_target = nullptr;

size_t Utf8Count(std::string_view s) {
  size_t n = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
  // once.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

void UiPainter::SetDrawList(void* list) { g_target = list; }

void UiPainter::Begin() {
  list_ = nullptr;
  tints_.clear();
  clips_.clear();
  // The white tint and the whole-screen clip are the bottom entries. The pops leave them in place,
  // so reading the top of either stack is valid after Begin.
  tints_.push_back(Color::White());
  float w = float(Screen::Width()), h = float(Screen::Height());
  clips_.push_back({0, 0, w, h});
  h_ = h;
  // With no ImGui context list_ stays null, while the tint and clip stacks still work.
  if (!ImGui::GetCurrentContext()) return;
  ImGuiIO& io = ImGui::GetIO();
  // ImGui works in display points with y down; the UI in pixels with y up.
  sx_ = w > 0 ? io.DisplaySize.x / w : 1.f;
  // A screen 1440 pixels high shown as 720 points gives 0.5; an empty screen falls back to 1 and
  // avoids a division by zero.
  sy_ = h > 0 ? io.DisplaySize.y / h : 1.f;
  list_ = g_target ? g_target : ImGui::GetBackgroundDrawList();
}

Color UiPainter::Tinted(Color c) const {
  const Color& t = tints_.back();
  return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

// The new entry already includes the ones below it: alpha 0.5 pushed inside alpha 0.5 is stored as
// 0.25.
void UiPainter::PushTint(Color c) { tints_.push_back(Tinted(c)); }
void UiPainter::PopTint() {
  if (tints_.size() > 1) tints_.pop_back();
}

void UiPainter::PushClip(const Rect& r) {
  // Kept even without a list, so that pushes and pops stay paired. A nested clip can only narrow
  // the one around it.
  clips_.push_back(Rect::Intersect(clips_.back(), r));
  if (!list_) return;
  const Rect& c = clips_.back();
  // The last argument turns off ImGui's own intersection, since this rectangle is already cut to
  // the enclosing clip.
  static_cast<ImDrawList*>(list_)->PushClipRect(ImVec2(c.xMin * sx_, (h_ - c.YMax()) * sy_),
                                               ImVec2(c.XMax() * sx_, (h_ - c.yMin) * sy_), false);
}

void UiPainter::PopClip() {
  // The bottom clip was never pushed to ImGui, so popping it there would unbalance ImGui's stack.
  if (clips_.size() <= 1) return;
  clips_.pop_back();
  if (list_) static_cast<ImDrawList*>(list_)->PopClipRect();
}

#define DL static_cast<ImDrawList*>(list_)
// With h_ 720 and a scale of 1, y 700 (near the top) becomes 20.
#define PT(x, y) ImVec2((x) * sx_, (h_ - (y)) * sy_)

void UiPainter::FillRect(const Rect& r, Color c, float rounding) {
  Color t = Tinted(c);
  if (!list_ || t.a <= 0 || r.Empty()) return;
  // ImGui takes the upper left corner first, which is YMax here because y points up.
  DL->AddRectFilled(PT(r.xMin, r.YMax()), PT(r.XMax(), r.yMin), ToU32(t), rounding * sx_);
}

void UiPainter::FillCircle(Vector2 center, float radius, Color c) {
  Color t = Tinted(c);
  if (!list_ || t.a <= 0 || radius <= 0) return;
  DL->AddCircleFilled(PT(center.x, center.y), radius * sx_, ToU32(t));
}

void UiPainter::Line(Vector2 a, Vector2 b, Color c, float thickness) {
  Color t = Tinted(c);
  if (!list_ || t.a <= 0) return;
  DL->AddLine(PT(a.x, a.y), PT(b.x, b.y), ToU32(t), thickness * sx_);
}

void UiPainter::RadialFill(const Rect& r, float amount, bool clockwise, Color c, bool round) {
  Color t = Tinted(c);
  amount = Mathf::Clamp01(amount);
  if (!list_ || t.a <= 0 || amount <= 0 || r.Empty()) return;
  Vector2 ctr = r.Center();
  // A full turn needs no pie. The untinted colour is passed on because these calls apply the tint
  // themselves.
  if (amount >= 1) return round ? FillCircle(ctr, std::min(r.width, r.height) * 0.5f, c) : FillRect(r, c);
  // A pie, drawn in slices of at most a quarter turn so that each is convex;
  // for a rectangle the pie is big enough to cover it and clipped to it.
  float radius = round ? std::min(r.width, r.height) * 0.5f
                       : 0.5f * std::sqrt(r.width * r.width + r.height * r.height) + 1;
  // The radius of a rectangle's pie is half the diagonal plus 1, so it reaches past the corners
  // and this clip trims it.
  if (!round) PushClip(r);
  auto* dl = DL;
  // Without the fill fringe the slices meet without seams.
  ImDrawListFlags flags = dl->Flags;
  dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;
  ImU32 col = ToU32(t);
  // ImGui angles run clockwise on screen from 3 o'clock; 12 o'clock is -pi/2.
  float start = -Mathf::PI * 0.5f, sweep = amount * 2 * Mathf::PI * (clockwise ? 1.f : -1.f);
  // An amount of 0.6 gives 3 slices of 0.2 turn each; a single slice of more than half a turn
  // would not be convex.
  int slices = int(std::ceil(amount * 4.f));
  for (int i = 0; i < slices; ++i) {
    float a0 = start + sweep * float(i) / float(slices), a1 = start + sweep * float(i + 1) / float(slices);
    dl->PathLineTo(PT(ctr.x, ctr.y));
    // A counter-clockwise sweep is negative; sorting the two angles gives the slices the same
    // winding in both directions.
    dl->PathArcTo(PT(ctr.x, ctr.y), radius * std::max(sx_, sy_), std::min(a0, a1), std::max(a0, a1), 16);
    dl->PathFillConvex(col);
  }
  dl->Flags = flags;
  if (!round) PopClip();
}

void UiPainter::Frame(const Rect& r, Color c, float thickness) {
  Color t = Tinted(c);
  if (!list_ || t.a <= 0 || r.Empty()) return;
  DL->AddRect(PT(r.xMin, r.YMax()), PT(r.XMax(), r.yMin), ToU32(t), 0, 0, thickness * sx_);
}

void UiPainter::Sprite(const Rect& r, const SpriteDef* s, Color c) {
  if (!s) return FillRect(r, c);
  // A shape's own colour is tinted by the image's, like an icon's tile.
  if (s->Shape <= Pictogram::Circle) c = {s->Base.r * c.r, s->Base.g * c.g, s->Base.b * c.b, s->Base.a * c.a};
  if (s->Shape == Pictogram::Plain) return FillRect(r, c);
  // The corner radius is 8 pixels but at most half the shorter side, so a bar 10 high gets 5.
  if (s->Shape == Pictogram::Rounded) return FillRect(r, c, std::min(8.f, std::min(r.width, r.height) * 0.5f));
  if (s->Shape == Pictogram::Circle)
    return FillCircle(r.Center(), std::min(r.width, r.height) * 0.5f, c);
  // An icon: a rounded tile in the sprite's colour with its pictogram in the
  // accent colour, laid out on a unit square inside the tile.
  float side = std::min(r.width, r.height);
  // The largest centred square: in a 100 by 60 rectangle it is 60 wide and starts 20 from the
  // left.
  Rect sq{r.Center().x - side / 2, r.Center().y - side / 2, side, side};
  Color base{s->Base.r * c.r, s->Base.g * c.g, s->Base.b * c.b, s->Base.a * c.a};
  Color ink{s->Accent.r * c.r, s->Accent.g * c.g, s->Accent.b * c.b, s->Accent.a * c.a};
  Color dark{base.r * 0.45f, base.g * 0.45f, base.b * 0.45f, base.a};
  FillRect(sq, base, side * 0.15f);
  // Takes two corners as fractions of the tile, measured from its lower left, and the rounding as
  // a fraction too. On a tile of 100, the shelf's first post is 6 wide, 70 high and starts at 20,
  // 15.
  auto box = [&](float x0, float y0, float x1, float y1, Color col, float round = 0) {
    FillRect({sq.xMin + x0 * side, sq.yMin + y0 * side, (x1 - x0) * side, (y1 - y0) * side}, col, round * side);
  };
  auto dot = [&](float x, float y, float rad, Color col) {
    FillCircle({sq.xMin + x * side, sq.yMin + y * side}, rad * side, col);
  };
  // Parts are painted in order, so the dark details have to follow the ink they lie on.
  switch (s->Shape) {
    case Pictogram::Shelf:
      box(0.2f, 0.15f, 0.26f, 0.85f, ink);
      box(0.74f, 0.15f, 0.8f, 0.85f, ink);
      for (float y : {0.2f, 0.45f, 0.7f}) box(0.2f, y, 0.8f, y + 0.06f, ink);
      // The dark goods stand on the boards: a board at 0.45 is 0.06 thick, so its goods start at
      // 0.51, and those on the board at 0.2 start at 0.26.
      box(0.32f, 0.51f, 0.42f, 0.66f, dark);
      box(0.52f, 0.26f, 0.66f, 0.41f, dark);
      break;
    case Pictogram::Fridge:
      box(0.25f, 0.12f, 0.75f, 0.88f, ink, 0.06f);
      box(0.28f, 0.58f, 0.72f, 0.61f, dark);
      box(0.64f, 0.66f, 0.68f, 0.8f, dark);
      box(0.64f, 0.3f, 0.68f, 0.5f, dark);
      break;
    case Pictogram::Table:
      box(0.14f, 0.58f, 0.86f, 0.68f, ink);
      box(0.2f, 0.18f, 0.27f, 0.58f, ink);
      box(0.73f, 0.18f, 0.8f, 0.58f, ink);
      break;
    case Pictogram::Counter:
      box(0.12f, 0.18f, 0.88f, 0.55f, ink);
      box(0.55f, 0.55f, 0.8f, 0.78f, ink);
      box(0.58f, 0.6f, 0.77f, 0.74f, dark);
      break;
    case Pictogram::Crate:
      box(0.18f, 0.2f, 0.82f, 0.8f, ink);
      for (float y : {0.33f, 0.5f, 0.67f}) box(0.18f, y, 0.82f, y + 0.04f, dark);
      break;
    case Pictogram::Bin:
      box(0.28f, 0.15f, 0.72f, 0.72f, ink, 0.04f);
      box(0.22f, 0.74f, 0.78f, 0.82f, ink);
      box(0.44f, 0.82f, 0.56f, 0.87f, ink);
      break;
    case Pictogram::Bottle:
      box(0.36f, 0.12f, 0.64f, 0.6f, ink, 0.08f);
      box(0.44f, 0.6f, 0.56f, 0.82f, ink);
      box(0.36f, 0.3f, 0.64f, 0.44f, dark);
      break;
    case Pictogram::Can:
      box(0.3f, 0.2f, 0.7f, 0.8f, ink, 0.05f);
      box(0.3f, 0.4f, 0.7f, 0.6f, dark);
      break;
    case Pictogram::Jar:
      box(0.28f, 0.15f, 0.72f, 0.66f, ink, 0.1f);
      box(0.32f, 0.68f, 0.68f, 0.8f, dark, 0.02f);
      break;
    case Pictogram::Bag:
      box(0.26f, 0.14f, 0.74f, 0.76f, ink, 0.06f);
      box(0.3f, 0.76f, 0.7f, 0.84f, ink);
      box(0.36f, 0.36f, 0.64f, 0.54f, dark, 0.1f);
      break;
    case Pictogram::Fruit:
      dot(0.5f, 0.45f, 0.28f, ink);
      box(0.48f, 0.7f, 0.53f, 0.84f, dark);
      break;
    case Pictogram::Bread:
      box(0.16f, 0.3f, 0.84f, 0.62f, ink, 0.16f);
      for (float x : {0.32f, 0.5f, 0.68f}) box(x - 0.02f, 0.4f, x + 0.02f, 0.56f, dark);
      break;
    case Pictogram::Card:
      box(0.14f, 0.28f, 0.86f, 0.72f, ink, 0.05f);
      box(0.14f, 0.52f, 0.86f, 0.6f, dark);
      box(0.22f, 0.34f, 0.42f, 0.42f, dark);
      break;
    case Pictogram::Coin:
      dot(0.5f, 0.5f, 0.3f, ink);
      // Covers the middle of the first disc and leaves a ring 0.1 wide.
      dot(0.5f, 0.5f, 0.2f, dark);
      break;
    default:  // Box
      box(0.2f, 0.2f, 0.8f, 0.72f, ink);
      box(0.2f, 0.66f, 0.8f, 0.72f, dark);
      box(0.46f, 0.52f, 0.54f, 0.72f, dark);
      break;
  }
}

float UiPainter::TextWidth(std::string_view text, float size) {
  ImFont* f = UiFont();
  if (!f || !f->IsLoaded()) f = MeasureFont();
  // The huge width limit and the wrap width of 0 keep ImGui from cutting or wrapping the text.
  if (f && f->IsLoaded()) return f->CalcTextSizeA(size, 1e9f, 0, text.data(), text.data() + text.size()).x;
  // With no font at all, each character counts as half the size: 10 characters at size 14 measure
  // 70.
  return 0.5f * size * float(Utf8Count(text));
}

namespace {
// Lays the runs out at one size, wrapping at `maxWidth` when `wrap`.
void WrapAt(const std::vector<TextRun>& runs, float maxWidth, float size, bool wrap, UiPainter::Fitted& out) {
  // FitText passes the same object for each size it tries, so the result of the last try has to
  // go.
  out.Runs.clear();
  out.Size = size;
  out.Width = 0;
  int line = 0, srcLine = runs.empty() ? 0 : runs.front().Line;
  float x = 0;
  auto emit = [&](const TextRun& src, std::string_view piece) {
    // Joins a piece to the run before it when line and colour match, so an unbroken stretch of
    // words stays one run. Tints are compared only for coloured runs.
    if (!out.Runs.empty() && out.Runs.back().Line == line && out.Runs.back().Colored == src.Colored &&
        (!src.Colored || out.Runs.back().Tint == src.Tint)) {
      out.Runs.back().Text.append(piece);
      return;
    }
    TextRun r = src;
    r.Text.assign(piece);
    r.Line = line;
    out.Runs.push_back(std::move(r));
  };
  auto trimmedWidth = [&](std::string_view piece) {
    size_t e = piece.find_last_not_of(' ');
    return e == std::string_view::npos ? 0.f : UiPainter::TextWidth(piece.substr(0, e + 1), size);
  };
  for (const TextRun& r : runs) {
    if (r.Line != srcLine) {
      line += r.Line - srcLine;
      srcLine = r.Line;
      x = 0;
    }
    std::string_view t = r.Text;
    // An empty run has no words for the loop below, but is passed on so that its line keeps a run.
    if (t.empty()) { emit(r, t); continue; }
    size_t i = 0;
    while (i < t.size()) {
      size_t sp = t.find(' ', i);
      // A word takes its trailing spaces with it: "ab  cd" splits into "ab  " and "cd".
      size_t end = sp == std::string_view::npos ? t.size() : t.find_first_not_of(' ', sp);
      if (end == std::string_view::npos) end = t.size();
      std::string_view word = t.substr(i, end - i);
      float w = UiPainter::TextWidth(word, size);
      // Trailing spaces do not count against the limit: at x 60 a word of 45 wraps in a width of
      // 100, one of 40 does not. A word at the start of a line stays there however wide it is,
      // since a new line would give it no more room; FitText then shrinks the text.
      if (wrap && x > 0 && x + trimmedWidth(word) > maxWidth) {
        // Trailing spaces of the line just ended take no room.
        if (!out.Runs.empty() && out.Runs.back().Line == line) {
          std::string& last = out.Runs.back().Text;
          // For a run of spaces only, the search returns npos, which plus 1 is 0, so the whole
          // text is erased.
          last.erase(last.find_last_not_of(' ') + 1);
        }
        ++line;
        x = 0;
      }
      emit(r, word);
      x += w;
      i = end;
    }
  }
  // Widths of the finished lines, without their trailing spaces.
  out.Lines = line + 1;
  float lineWidth = 0;
  int cur = out.Runs.empty() ? 0 : out.Runs.front().Line;
  for (size_t k = 0; k < out.Runs.size(); ++k) {
    const TextRun& r = out.Runs[k];
    if (r.Line != cur) { lineWidth = 0; cur = r.Line; }
    bool lastOfLine = k + 1 == out.Runs.size() || out.Runs[k + 1].Line != r.Line;
    // Only the last run of a line loses its trailing spaces; before another run they are a visible
    // gap.
    lineWidth += lastOfLine ? trimmedWidth(r.Text) : UiPainter::TextWidth(r.Text, size);
    out.Width = std::max(out.Width, lineWidth);
  }
}
}  // namespace

void UiPainter::FitText(const std::vector<TextRun>& runs, Vector2 box, float size, float minSize, bool wrap,
                        Fitted& out) {
  // A minimum above the starting size would otherwise make the text grow on the second try.
  minSize = std::min(minSize, size);
  // Shrink in small steps; the last try is at the smallest size allowed.
  for (float s = size;; s = std::max(minSize, s * 0.92f)) {
    WrapAt(runs, box.x, s, wrap, out);
    // Each line takes exactly the font size in height, so 3 lines at 14 need 42. The half unit of
    // slack keeps tiny measuring differences from shrinking text that fits.
    out.Fits = out.Width <= box.x + 0.5f && float(out.Lines) * s <= box.y + 0.5f;
    // When even the smallest size is too big, out keeps that last layout with Fits false.
    if (out.Fits || s <= minSize) return;
  }
}

float UiPainter::LineStartX(const Rect& r, float w, TextAnchor a) {
  // The anchor is read as three rows of three: value 5 is column 2 and row 1, the right edge at
  // middle height. Reordering TextAnchor would break this and FirstLineTopY.
  int col = int(a) % 3;
  return col == 0 ? r.xMin : col == 1 ? r.Center().x - w * 0.5f : r.XMax() - w;
}

float UiPainter::FirstLineTopY(const Rect& r, int lines, float size, TextAnchor a) {
  int row = int(a) / 3;
  float total = float(lines) * size;
  // With y up, bottom-aligned text starts its full height above the lower edge.
  return row == 0 ? r.YMax() : row == 1 ? r.Center().y + total * 0.5f : r.yMin + total;
}

void UiPainter::Text(const Rect& r, const std::vector<TextRun>& runs, float size, TextAnchor align, Color c) {
  if (!list_ || runs.empty() || size <= 0) return;
  ImFont* font = UiFont();
  if (!font) return;
  // Relies on the runs being in line order, as WrapAt leaves them.
  int lines = runs.back().Line + 1;
  float top = FirstLineTopY(r, lines, size, align);
  for (size_t i = 0; i < runs.size();) {
    int line = runs[i].Line;
    size_t j = i;
    float width = 0;
    // The whole line is measured before any of it is drawn, because centred and right-aligned
    // lines need the width to find their start.
    for (; j < runs.size() && runs[j].Line == line; ++j) width += TextWidth(runs[j].Text, size);
    float x = LineStartX(r, width, align);
    float y = top - float(line) * size;
    for (; i < j; ++i) {
      const TextRun& run = runs[i];
      if (run.Text.empty()) continue;
      // A coloured run keeps its own colour but takes the label's alpha as well, so it fades with
      // the label.
      Color col = run.Colored ? Color{run.Tint.r, run.Tint.g, run.Tint.b, run.Tint.a * c.a} : c;
      // The contrast step comes before the tint, so a dimmed subtree still dims the adjusted
      // colour.
      Color t = Tinted(Ui::ContrastText(col));
      if (t.a > 0)
        DL->AddText(font, size * sy_, PT(x, y), ToU32(t), run.Text.data(), run.Text.data() + run.Text.size());
      // Moves on even when the run was too transparent to draw, so the runs after it keep their
      // places.
      x += TextWidth(run.Text, size);
    }
  }
}

#undef PT
#undef DL

}  // namespace Engine
