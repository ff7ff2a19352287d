#pragma once
// A text label. Rich text colour tags and line breaks are understood (see
// RichText.h); the font size is in canvas units. Labels do not take presses
// unless RaycastTarget is set, so a HUD caption does not block the world.
// A text too long for its box wraps at spaces (when the box has room for more
// lines) and otherwise shrinks, so it never runs out of its box. The player's
// text size (Appearance.h) scales it where its box has room.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/RichText.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiPainter.h"

namespace Engine {

class Text final : public Behaviour<Text, UiElement> {
 public:
  Engine::Color Color = Engine::Color::White();
  float FontSize = 14;
  TextAnchor Alignment = TextAnchor::UpperLeft;
  bool RichText = true;
  bool RaycastTarget = false;
  bool Wrap = true;
  // The smallest size shrinking may go to, as a share of FontSize.
  float MinShrink = 0.5f;

  // The same text again changes nothing and copies nothing (labels are set every frame).
  void SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    ++version_;
  }
  const std::string& GetText() const { return text_; }
  // What a reader sees: tags removed.
  std::string PlainText() const;
  // The parsed runs, kept until the text changes.
  const std::vector<TextRun>& Runs() const;
  // Width of the widest line, in canvas units (approximate without a font).
  float PreferredWidth() const;

  // The lines as drawn in a box of that size (canvas units); kept until the
  // text or the box changes.
  const UiPainter::Fitted& FittedIn(Vector2 box) const;
  // Where the drawn letters are on screen (within the element's frame).
  Rect InkRect(const UiFrame& f) const;

  bool IsRaycastTarget() const override { return RaycastTarget; }
  void Paint(UiPainter& p, const UiFrame& f) const override;
  void Describe(DumpFields& out) const override;

 private:
  std::string text_;
  mutable std::string parsedFrom_;
  mutable bool parsedRich_ = true, parsed_ = false;
  mutable std::vector<TextRun> runs_;
  mutable UiPainter::Fitted fit_;
  mutable Vector2 fitBox_{-1, -1};
  mutable float fitSize_ = -1, fitShrink_ = -1;
  mutable bool fitWrap_ = true;
  mutable uint64_t fitVersion_ = 0, version_ = 1, fitLook_ = 0;
};

}  // namespace Engine
