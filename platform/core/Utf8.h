#pragma once
// UTF-8 as text from players and files comes: possibly broken. A byte that
// does not belong to a well-formed character stands for itself, as U+FFFD.
#include <string>
#include <string_view>

namespace Engine::Utf8 {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Decodes the character at s[i] and moves i past it. A byte that does not
// start a well-formed character (a stray continuation, a cut or overlong
// sequence, a surrogate, past U+10FFFF) reads as U+FFFD and i moves one byte.
char32_t Next(std::string_view s, size_t& i, bool& wellFormed);
bool IsValid(std::string_view s);
// The text with every such byte replaced by U+FFFD, the rest kept in order.
std::string Valid(std::string_view s);

}  // namespace Engine::Utf8
