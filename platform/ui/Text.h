#pragma once
// A text label. Rich text colour tags and line breaks are understood (see
// RichText.h); the font size is in canvas units. Labels do not take presses
// unless RaycastTarget is set, so a HUD caption does not block the world.
#include <string>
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

  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& GetText() const { return text_; }
  // What a reader sees: tags removed.
  std::string PlainText() const;
  // The parsed runs, kept until the text changes.
  const std::vector<TextRun>& Runs() const;
  // Width of the widest line, in canvas units (approximate without a font).
  float PreferredWidth() const;

  bool IsRaycastTarget() const override { return RaycastTarget; }
  void Paint(UiPainter& p, const UiFrame& f) const override;
  void Describe(DumpFields& out) const override;

 private:
  std::string text_;
  mutable std::string parsedFrom_;
  mutable bool parsedRich_ = true, parsed_ = false;
  mutable std::vector<TextRun> runs_;
};

}  // namespace Engine
