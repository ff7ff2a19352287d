#pragma once
// Rich text as labels use it: <color=#RRGGBB>…</color> (also #RRGGBBAA and a
// few colour names), with <b>, <i> and <size=N> accepted and dropped, and
// "\n" starting a new line. A tag that is not understood stays as text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {

struct TextRun {
  std::string Text;     // never holds a line break
  int Line = 0;
  bool Colored = false; // false: drawn in the label's own colour
  Color Tint;
};

// Replaces `out` with the runs of `text`; with rich text off, only lines are split.
void ParseRichText(std::string_view text, std::vector<TextRun>& out, bool rich = true);
// The text a reader sees: tags removed, line breaks kept.
std::string StripRichText(std::string_view text);

}  // namespace Engine
