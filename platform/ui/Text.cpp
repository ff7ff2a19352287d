#include "platform/ui/Text.h"

#include <algorithm>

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
    if (r.Line != cur) { widest = std::max(widest, line); line = 0; cur = r.Line; }
    line += UiPainter::TextWidth(r.Text, FontSize);
  }
  return std::max(widest, line);
}

void Text::Paint(UiPainter& p, const UiFrame& f) const {
  if (!p.Drawing() || text_.empty()) return;
  p.Text(f.ScreenRect(), Runs(), FontSize * f.Scale.y, Alignment, Color);
}

void Text::Describe(DumpFields& out) const { out.Text("text", text_); }

}  // namespace Engine
