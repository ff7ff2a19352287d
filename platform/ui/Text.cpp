/*
 * Parses, measures, fits and paints a label's text, keeping the parsed runs and the fitted lines
 * between calls. Runs feeds FittedIn, which both Paint and InkRect use, so the reported ink and
 * the drawn letters come from the same layout. The const methods refresh these caches in place, so
 * a returned reference shows new content after the next refresh.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/Appearance.h"

namespace Engine {

std::string Text::PlainText() const { return RichText ? StripRichText(text_) : text_; }

const std::vector<TextRun>& Text::Runs() const {
  if (!parsed_ || parsedRich_ != RichText || parsedFrom_ != text_) {
    ParseRichText(text_, runs_, RichText);
    parsedFrom_ = text_;
    parsedRich_ = RichText;
    parsed_ = true;
  }
  return runs_;
}

float Text::PreferredWidth() const {
  float widest = 0, line = 0;
  int cur = 0;
  for (auto& r : Runs()) {
    // A run on a new line closes the line before it; the last line has no run after it, so the
    // return takes it in.
    if (r.Line != cur) { widest = std::max(widest, line); line = 0; cur = r.Line; }
    line += UiPainter::TextWidth(r.Text, FontSize);
  }
  return std::max(widest, line);
}

const UiPainter::Fitted& Text::FittedIn(Vector2 box) const {
  const auto& runs = Runs();
  if (fitVersion_ != version_ || fitBox_ != box || fitSize_ != FontSize || fitShrink_ != MinShrink ||
      fitWrap_ != Wrap || parsedRich_ != RichText || fitLook_ != Ui::AppearanceVersion()) {
    const float scale = Ui::TextScale();
    // The player's scale raises only the starting size. With FontSize 14, scale 1.5 and MinShrink
    // 0.5, fitting starts at 21 and may go down to 7.
    UiPainter::FitText(runs, box, FontSize * scale, FontSize * MinShrink, Wrap, fit_);
    // A larger text size takes only the room a box has: where it would shrink
    // the text below its own size, it reads as built.
    if (scale > 1 && fit_.Size < FontSize) UiPainter::FitText(runs, box, FontSize, FontSize * MinShrink, Wrap, fit_);
    fitLook_ = Ui::AppearanceVersion();
    fitVersion_ = version_;
    fitBox_ = box;
    fitSize_ = FontSize;
    fitShrink_ = MinShrink;
    fitWrap_ = Wrap;
  }
  return fit_;
}

Rect Text::InkRect(const UiFrame& f) const {
  const Rect box = f.Local;
  const auto& fit = FittedIn(box.Size());
  if (text_.empty() || fit.Runs.empty()) return {box.Center().x, box.Center().y, 0, 0};
  float h = float(fit.Lines) * fit.Size;
  float x = UiPainter::LineStartX(box, fit.Width, Alignment);
  float top = UiPainter::FirstLineTopY(box, fit.Lines, fit.Size, Alignment);
  // The y axis points up, so the block's lower edge is its top less its height.
  Rect local{x, top - h, fit.Width, h};
  return Rect::FromMinMax(f.ToScreen(local.Min()), f.ToScreen(local.Max()));
}

void Text::Paint(UiPainter& p, const UiFrame& f) const {
  if (!p.Drawing() || text_.empty()) return;
  const auto& fit = FittedIn(f.Local.Size());
  // The fit is in canvas units, so the frame's scale turns its size into pixels.
  p.Text(f.ScreenRect(), fit.Runs, fit.Size * f.Scale.y, Alignment, Color);
}

void Text::Describe(DumpFields& out) const { out.Text("text", text_); }

}  // namespace Engine
