#pragma once
// Drawing for UI elements, in screen pixels (y up). The window's 2D pass backs
// it with Dear ImGui draw lists; without an ImGui context nothing is drawn but
// text is still measured (half the font size per character).
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Sprites.h"

namespace Engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class UiPainter {
 public:
  // Binds to the current ImGui frame's background draw list, if there is one,
  // and empties the tint and clip stacks. Called once per painted frame.
  void Begin();
  bool Drawing() const { return list_ != nullptr; }
  // The list Begin binds to instead of the background one (the window keeps
  // the UI in a layer of its own); null: the background list.
  static void SetDrawList(void* list);

  // Everything drawn is multiplied by the tint on top of this stack.
  void PushTint(Color c);
  void PopTint();
  // Clips to the rectangle (intersected with the current clip).
  void PushClip(const Rect& screen);
  void PopClip();
  const Rect& Clip() const { return clips_.back(); }

  void FillRect(const Rect& r, Color c, float rounding = 0);
  void FillCircle(Vector2 center, float radius, Color c);
  void Line(Vector2 a, Vector2 b, Color c, float thickness = 1);
  // The outline of a rectangle, `thickness` pixels wide.
  void Frame(const Rect& r, Color c, float thickness = 1);
  void Sprite(const Rect& r, const SpriteDef* sprite, Color c);
  // The part of the rectangle (or of the circle inside it) a radial fill
  // covers, from 12 o'clock.
  void RadialFill(const Rect& r, float amount, bool clockwise, Color c, bool round = false);
  // Runs from ParseRichText; `size` in pixels; uncoloured runs use `c`.
  void Text(const Rect& r, const std::vector<TextRun>& runs, float size, TextAnchor align, Color c);

  // Width in pixels of the text at that pixel size. Headless runs measure
  // with the same font the window draws with, so layouts agree.
  static float TextWidth(std::string_view text, float size);
  // Breaks the runs into lines no wider than `box.x` (at spaces; a word wider
  // than the box stays whole) and shrinks the size until the lines also fit
  // `box.y`, down to `minSize`. `out` is replaced; all values in one unit.
  struct Fitted {
    std::vector<TextRun> Runs;
    float Size = 0;
    float Width = 0;  // the widest line
    int Lines = 0;
    bool Fits = true;  // false when even `minSize` overflows the box
  };
  static void FitText(const std::vector<TextRun>& runs, Vector2 box, float size, float minSize, bool wrap,
                      Fitted& out);
  // Where a run of text starts inside `r` for an alignment.
  static float LineStartX(const Rect& r, float lineWidth, TextAnchor align);
  static float FirstLineTopY(const Rect& r, int lines, float size, TextAnchor align);

 private:
  Color Tinted(Color c) const;
  void* list_ = nullptr;  // ImDrawList
  float sx_ = 1, sy_ = 1, h_ = 0;
  std::vector<Color> tints_;
  std::vector<Rect> clips_;
};

}  // namespace Engine
