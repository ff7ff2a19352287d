/*
 * Turns tagged label text into plain text by swapping fixed literal tags in a copy, then passes it
 * to the bound text, if there is one.
 */
#include "purchasing/TextFormatting.h"

#include "platform/ui/Text.h"

namespace {

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  // Resumes past the inserted text, so replacements are not scanned again.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

}  // namespace

void TextFormatting::CallStart(std::string_view t) {
  if (textObject) textObject->SetText(RemoveBrAndColorTags(t));
}

std::string TextFormatting::RemoveBrAndColorTags(std::string_view t) {
  std::string s(t);
  ReplaceAll(s, "<br>", "\n");
  ReplaceAll(s, "<color=#38D6E5>", "");
  ReplaceAll(s, "</color>", "");
  return s;
}
