/*
 * Checks how colour tags and line breaks split a text into runs, and what plain text is left
 * without the tags. A table gives the expected runs in a compact written form, so a wrong colour,
 * line or split shows up as a string difference. The label tests then check that the cached result
 * follows each new text.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

using namespace Engine;

namespace {

// Runs as "text" or "[RRGGBB]text"; "/" before the first run of each new line.
std::string Describe(const std::vector<TextRun>& runs) {
  std::string s;
  int line = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    // A change of line adds one slash, whatever the distance. "a\n\nb" therefore gives "a//b" only
    // if the parser emits an empty run for the blank line.
    if (runs[i].Line != line) { s += "/"; line = runs[i].Line; }
    else if (i > 0) s += "|";
    if (runs[i].Colored) {
      char hex[16];
      auto b = [](float v) { return int(v * 255.f + 0.5f); };
      std::snprintf(hex, sizeof hex, "[%02X%02X%02X", b(runs[i].Tint.r), b(runs[i].Tint.g), b(runs[i].Tint.b));
      s += hex;
      // The exact alpha is not written out, so #FF000080 and any other translucent red read the
      // same.
      if (runs[i].Tint.a < 1) s += "~";
      s += "]";
    }
    s += runs[i].Text;
  }
  return s;
}

struct Case {
  const char* Input;
  const char* Runs;
  const char* Plain;
};

// In the nested row, d is green again after blue closes: an end tag returns to the enclosing
// colour, not to the default.
const Case kCases[] = {
    {"plain", "plain", "plain"},
    {"<color=#FF0000>red</color> rest", "[FF0000]red| rest", "red rest"},
    {"a<color=#00FF00>b<color=#0000FF>c</color>d</color>e", "a|[00FF00]b|[0000FF]c|[00FF00]d|e", "abcde"},
    {"<color=#FF000080>half</color>", "[FF0000~]half", "half"},
    {"<color=\"#00FF00\">q</color>", "[00FF00]q", "q"},
    {"<color=red>r</color>", "[FF0000]r", "r"},
    {"<color=#FF0000>open to the end", "[FF0000]open to the end", "open to the end"},
    // Tags that are not understood stay as text, as the player typed them.
    {"</color>stray", "</color>stray", "</color>stray"},
    {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
    {"<color=#F00>x</color>", "<color=#F00>x</color>", "<color=#F00>x</color>"},
    {"<color=purpleish>x", "<color=purpleish>x", "<color=purpleish>x"},
    {"1 < 2 > 0", "1 < 2 > 0", "1 < 2 > 0"},
    {"<b>bold</b> <i>it</i> <size=20>big</size>", "bold it big", "bold it big"},
    {"a\nb", "a/b", "a\nb"},
    {"a\n\nb", "a//b", "a\n\nb"},
    {"a\n", "a/", "a\n"},
    {"", "", ""},
    {"<color=#FF0000>a\nb</color>c", "[FF0000]a/[FF0000]b|c", "a\nbc"},
};

TEST(RichText, ParsesColourTagsAndLines) {
  for (const Case& c : kCases) {
    std::vector<TextRun> runs;
    ParseRichText(c.Input, runs);
    EXPECT_EQ(Describe(runs), c.Runs) << "input: " << c.Input;
    EXPECT_EQ(StripRichText(c.Input), c.Plain) << "input: " << c.Input;
  }
}

TEST(RichText, OffKeepsTagsAsText) {
  std::vector<TextRun> runs;
  // Passing false turns off the tags but not the line breaks, so y still starts a new line.
  ParseRichText("<color=#FF0000>x</color>\ny", runs, false);
  EXPECT_EQ(Describe(runs), "<color=#FF0000>x</color>/y");
}

TEST(RichText, LabelReparsesWhenItsTextChanges) {
  Text label;
  label.SetText("<color=#FF0000>one</color>");
  EXPECT_EQ(Describe(label.Runs()), "[FF0000]one");
  label.SetText("two\nthree");
  EXPECT_EQ(Describe(label.Runs()), "two/three");
  EXPECT_EQ(label.PlainText(), "two\nthree");
  // The switch is set before the next SetText, so the new text is handled with tags off and keeps
  // its <b> literally.
  label.RichText = false;
  label.SetText("<b>x</b>");
  EXPECT_EQ(label.PlainText(), "<b>x</b>");
}

}  // namespace
