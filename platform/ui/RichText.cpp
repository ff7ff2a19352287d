/*
 * Splits label text into runs that each have one line number and one colour. ParseRichText walks
 * the characters, asks ReadTag about each '<', and keeps the open colours on a stack so that a
 * closing tag returns to the colour around it. StripRichText rebuilds plain text from the same
 * runs, so both agree on what counts as a tag.
 */
#include "platform/ui/RichText.h"

#include <cctype>

namespace Engine {
namespace {

bool NamedColor(std::string_view n, Color& c) {
  struct Named {
    const char* Name;
    Color C;
  };
  static const Named names[] = {
      {"red", {1, 0, 0}},          {"green", {0, 0.5f, 0}},      {"blue", {0, 0, 1}},
      {"yellow", {1, 0.92f, 0.016f}}, {"white", {1, 1, 1}},      {"black", {0, 0, 0}},
      {"orange", {1, 0.65f, 0}},   {"grey", {0.5f, 0.5f, 0.5f}}, {"gray", {0.5f, 0.5f, 0.5f}},
      {"lime", {0, 1, 0}},         {"cyan", {0, 1, 1}},          {"magenta", {1, 0, 1}},
  };
  for (auto& e : names)
    if (n == e.Name) { c = e.C; return true; }
  return false;
}

// What the tag at the start of `s` (which begins with '<') is; its length in `len`.
enum class Tag { None, ColorOpen, ColorClose, Dropped };
// `len` is set once a '>' is found, even if the result is then None, so it means something only
// for the other results.
Tag ReadTag(std::string_view s, size_t& len, Color& color) {
  size_t end = s.find('>');
  if (end == std::string_view::npos) return Tag::None;
  std::string_view body = s.substr(1, end - 1);
  len = end + 1;
  if (body == "/color") return Tag::ColorClose;
  if (body == "b" || body == "/b" || body == "i" || body == "/i" || body == "/size") return Tag::Dropped;
  if (body.substr(0, 5) == "size=") {
    std::string_view v = body.substr(5);
    if (v.empty()) return Tag::None;
    for (char c : v)
      if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return Tag::None;
    return Tag::Dropped;
  }
  if (body.substr(0, 6) != "color=") return Tag::None;
  std::string_view v = body.substr(6);
  // The value may be quoted, as in color="red", but only with the same quote at both ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  if (!v.empty() && v.front() == '#') {
    // Lengths include the '#': 7 for #RRGGBB, 9 for #RRGGBBAA.
    if (v.size() != 7 && v.size() != 9) return Tag::None;
    return Color::FromHex(std::string(v), color) ? Tag::ColorOpen : Tag::None;
  }
  return NamedColor(v, color) ? Tag::ColorOpen : Tag::None;
}

}  // namespace

void ParseRichText(std::string_view text, std::vector<TextRun>& out, bool rich) {
  out.clear();
  std::vector<Color> stack;
  int line = 0;
  TextRun cur;
  // Ends the current run and starts the next with the line and colour in force now; an empty run
  // is not stored.
  auto flush = [&] {
    if (!cur.Text.empty()) out.push_back(cur);
    cur.Text.clear();
    cur.Line = line;
    cur.Colored = !stack.empty();
    if (!stack.empty()) cur.Tint = stack.back();
  };
  // Every line keeps at least one run, so empty lines still take their place.
  auto endLine = [&] {
    flush();
    if (out.empty() || out.back().Line != line) out.push_back({"", line, false, {}});
  };
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    if (c == '\n') {
      endLine();
      ++line;
      cur.Line = line;
      ++i;
      continue;
    }
    if (rich && c == '<') {
      size_t len = 0;
      Color col;
      Tag t = ReadTag(text.substr(i), len, col);
      // A closing tag with no colour open falls through and stays as text.
      if (t == Tag::ColorOpen || (t == Tag::ColorClose && !stack.empty())) {
        flush();
        if (t == Tag::ColorOpen) stack.push_back(col);
        else stack.pop_back();
        // The flush came before the stack changed, so that the finished run kept its old colour;
        // the new run therefore needs its colour set again.
        cur.Colored = !stack.empty();
        if (!stack.empty()) cur.Tint = stack.back();
        i += len;
        continue;
      }
      if (t == Tag::Dropped) {
        i += len;
        continue;
      }
    }
    // After a tag that is not understood only the '<' is taken as text, and reading goes on right
    // behind it.
    cur.Text += c;
    ++i;
  }
  endLine();
}

std::string StripRichText(std::string_view text) {
  std::vector<TextRun> runs;
  ParseRichText(text, runs, true);
  std::string s;
  int line = 0;
  for (auto& r : runs) {
    // Runs hold no line breaks, so they are put back from the line numbers; empty lines survive
    // because each has a run.
    for (; line < r.Line; ++line) s += '\n';
    s += r.Text;
  }
  return s;
}

}  // namespace Engine
