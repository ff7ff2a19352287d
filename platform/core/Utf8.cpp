/*
 * Decodes possibly broken UTF-8. Next makes every judgement; IsValid and Valid loop over it and
 * end because each call moves i at least one byte. Next reads s[i] unchecked, so i must be below
 * s.size().
 */
#include "platform/core/Utf8.h"

namespace Engine::Utf8 {

char32_t Next(std::string_view s, size_t& i, bool& wellFormed) {
  const unsigned char lead = static_cast<unsigned char>(s[i]);
  wellFormed = true;
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  const int more = lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2
                   : lead >= 0xF0 && lead <= 0xF4 ? 3 : 0;
  // The mask keeps the lead's payload bits: for E2 82 AC, more is 2, 0xE2 & 0x0F gives 2, and the
  // continuations build 0x20AC.
  char32_t cp = lead & (0x3F >> more);
  bool ok = more > 0 && i + size_t(more) < s.size();
  for (int k = 1; ok && k <= more; ++k) {
    const unsigned char c = static_cast<unsigned char>(s[i + k]);
    ok = (c & 0xC0) == 0x80;
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and code points past Unicode's end.
  if (ok)
    ok = !(more == 2 && cp < 0x800) && !(cp >= 0xD800 && cp <= 0xDFFF) &&
         !(more == 3 && (cp < 0x10000 || cp > 0x10FFFF));
  if (!ok) {
    wellFormed = false;
    // Moving one byte keeps good text after a cut sequence: E2 82 41 reads as two U+FFFD, then A.
    ++i;
    return 0xFFFD;
  }
  i += size_t(more) + 1;
  return cp;
}

bool IsValid(std::string_view s) {
  bool ok = true;
  for (size_t i = 0; i < s.size() && ok;) Next(s, i, ok);
  return ok;
}

std::string Valid(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const size_t start = i;
    bool ok = true;
    Next(s, i, ok);
    if (ok) out.append(s.substr(start, i - start));
    else out.append(kReplacement);
  }
  return out;
}

}  // namespace Engine::Utf8
