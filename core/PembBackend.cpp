/*
 * Converts text to and from numbers and vectors, keeps values in the preferences, reads and sets
 * the volumes there, and switches scenes by index. Text meant for a number is parsed before it is
 * stored, so unreadable input is logged and the saved value stays. The two number parsers ignore
 * surrounding blanks and write their output only on success; saving and the vector reader both
 * build on them.
 */
#include "core/PembBackend.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"

namespace Kestrovanil {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The key of a volume family, or null for a mode outside the three.
const std::string* VolumeKey(Enum::VolumeMode mode) {
  switch (mode) {
    case Enum::VolumeMode::music: return &PembBackend::MusicId;
    case Enum::VolumeMode::sound: return &PembBackend::SoundID;
    case Enum::VolumeMode::effect: return &PembBackend::Effectid;
  }
  return nullptr;
}

// Two decimals, halves rounded away from zero as the engine's vector text
// always did (0.125 -> "0.13"); printf would round that tie to even.
std::string FixedTwo(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  // The largest float has 39 digits before the point; with the sign, the point and 40 decimals it
  // still fits.
  char buf[128];
  // A float is exact in a double, and 40 places show its third decimal exactly.
  std::snprintf(buf, sizeof buf, "%.40f", double(f));
  std::string_view s = buf;
  const bool negative = s.front() == '-';
  if (negative) s.remove_prefix(1);
  const size_t dot = s.find('.');
  // The digits are kept without the point so that a carry can run straight through them: 0.125
  // gives "012", and its third decimal, 5, makes that "013", printed as "0.13".
  std::string digits = std::string(s.substr(0, dot)) + std::string(s.substr(dot + 1, 2));
  if (s[dot + 3] >= '5') {
    // Trailing nines turn to zeros and the digit before them grows by one. When all are nines a
    // new leading 1 is needed: 9.996 gives "999", then "1000", printed as "10.00".
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) digits.insert(digits.begin(), '1');
    else ++digits[i - 1];
  }
  std::string out = digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
  // A small negative such as -0.001 rounds to "0.00" and loses its sign.
  if (negative && out != "0.00") out.insert(out.begin(), '-');
  return out;
}

}  // namespace

// Accepts blanks around the number and one sign, then digits only; on failure `out` keeps its
// value.
bool PembBackend::TryParseInt(std::string_view text, int32_t& out) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  int64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    // One more than INT32_MAX is let through because -2147483648 needs it; without the minus the
    // range check below refuses it. Stopping here also keeps a long run of digits from overflowing
    // the 64-bit value.
    if (value > int64_t(INT32_MAX) + 1) return false;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return false;
  out = int32_t(value);
  return true;
}

bool PembBackend::TryParseFloat(std::string_view text, float& out) {
  std::string_view s = Trim(text);
  // from_chars takes a leading "-" but not "+".
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    // With the plus removed, "+-5" would otherwise be read as -5.
    if (!s.empty() && s.front() == '-') return false;
  }
  if (s.empty()) return false;
  float value = 0;
#if defined(__EMSCRIPTEN__)
  // The browser build's library has no floating from_chars; strtof reads the
  // same forms there (its locale is always "C"), once hex is ruled out.
  if (s.find_first_of("xX") != std::string_view::npos) return false;
  const std::string text0(s);
  char* end = nullptr;
  errno = 0;
  value = std::strtof(text0.c_str(), &end);
  if (errno == ERANGE || end != text0.c_str() + text0.size() || !std::isfinite(value)) return false;
#else
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // The whole text must be used up, so "1.5x" fails, and the finite check turns away "inf" and
  // "nan", which from_chars accepts.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
#endif
  out = value;
  return true;
}

bool PembBackend::SaveData(std::string_view ID, std::string_view Information, Enum::DataType Mode) {
  switch (Mode) {
    case Enum::DataType::stringV:
      Engine::Prefs::SetString(ID, Information);
      return true;
    case Enum::DataType::floatV: {
      float v = 0;
      // Leaving the switch leads to the shared error message below, with nothing stored.
      if (!TryParseFloat(Information, v)) break;
      Engine::Prefs::SetFloat(ID, v);
      return true;
    }
    case Enum::DataType::IntV: {
      int32_t v = 0;
      if (!TryParseInt(Information, v)) break;
      Engine::Prefs::SetInt(ID, v);
      return true;
    }
    default:
      return false;
  }
  Engine::Log::Error("SaveData: \"" + std::string(Information) + "\" is not " +
                     (Mode == Enum::DataType::IntV ? "a whole number" : "a number") + "; \"" +
                     std::string(ID) + "\" left unchanged");
  return false;
}

std::string PembBackend::GetValueFromString(std::string_view ID) { return Engine::Prefs::GetString(ID); }
float PembBackend::GetValueFromFloat(std::string_view ID) { return Engine::Prefs::GetFloat(ID); }

float PembBackend::GetVolume(Enum::VolumeMode Mode) {
  const std::string* key = VolumeKey(Mode);
  // A mode without a key reads as silence, and setting its volume does nothing.
  return key ? Engine::Prefs::GetFloat(*key) : 0.f;
}

void PembBackend::SetVolume(float Value, Enum::VolumeMode Mode) {
  if (const std::string* key = VolumeKey(Mode)) Engine::Prefs::SetFloat(*key, Value);
}

// The music entry may hold text instead of a number: "on" means full volume and "off" silence. Any
// other text, or an entry of another type, goes on to the plain float read.
float PembBackend::MusicVolume() {
  if (Engine::Runtime::Exists())
    if (const Engine::PrefValue* v = Engine::Runtime::Current().Store().Find(MusicId))
      if (const auto* text = std::get_if<std::string>(v)) {
        if (*text == "on") return 1.f;
        if (*text == "off") return 0.f;
      }
  return GetVolume(Enum::VolumeMode::music);
}

bool PembBackend::TryStringToVector3(std::string_view s, Engine::Vector3& out) {
  std::string stripped;
  stripped.reserve(s.size());
  for (char c : s)
    if (c != '(' && c != ')') stripped.push_back(c);

  std::string_view rest = stripped;
  std::string_view pieces[3];
  size_t count = 0;
  while (true) {
    size_t comma = rest.find(',');
    // Pieces past the third are counted but not stored, so "1,2,3,4" cannot overrun the array and
    // still shows up as a wrong count.
    if (count < 3) pieces[count] = rest.substr(0, comma);
    ++count;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (count != 3) {
    Engine::Log::Error("Invalid Vector3 string: " + stripped);
    out = Engine::Vector3::Zero();
    return true;
  }
  Engine::Vector3 v;
  // Parsed into a local vector, so a bad third number does not leave `out` half changed.
  if (!TryParseFloat(pieces[0], v.x) || !TryParseFloat(pieces[1], v.y) || !TryParseFloat(pieces[2], v.z))
    return false;
  out = v;
  return true;
}

// Bad input ends as the zero vector with one logged error. A wrong number of pieces is logged and
// zeroed inside the call; an unreadable number, as in "(1, x, 3)", is handled here.
Engine::Vector3 PembBackend::StringToVector3(std::string_view s) {
  Engine::Vector3 v;
  if (TryStringToVector3(s, v)) return v;
  std::string stripped;
  for (char c : s)
    if (c != '(' && c != ')') stripped.push_back(c);
  Engine::Log::Error("Invalid Vector3 string: " + stripped);
  return Engine::Vector3::Zero();
}

std::string PembBackend::FormatVector3(Engine::Vector3 v) {
  return "(" + FixedTwo(v.x) + ", " + FixedTwo(v.y) + ", " + FixedTwo(v.z) + ")";
}

// Reads the first run of digits and stops at the character after it: "Box12b7" gives 12. A minus
// sign is skipped like other characters, and text without digits gives 0.
int32_t PembBackend::ExtractNumberFromString(std::string_view input) {
  // Unsigned so that long digit runs wrap instead of overflowing.
  uint32_t value = 0;
  bool seenDigit = false;
  for (char c : input) {
    if (c >= '0' && c <= '9') {
      value = value * 10u + uint32_t(c - '0');
      seenDigit = true;
    } else if (seenDigit) {
      break;
    }
  }
  return static_cast<int32_t>(value);
}

int32_t PembBackend::ExtractNumberFromString(const char* input) {
  return input ? ExtractNumberFromString(std::string_view(input)) : 0;
}

std::string PembBackend::FormatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Negative zero also compares equal to zero, so it prints as "0" and not "-0".
  if (value == 0.f) return "0";
  char buf[64];
  // Seven significant digits with trailing zeros dropped: 0.1 gives "0.1", while 12345678 needs an
  // exponent and ends as "1.234568E+07" after the loop below.
  std::snprintf(buf, sizeof buf, "%.7g", double(value));
  std::string s = buf;
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

// `Value` counts only for a target; the other modes work from the active scene's index, and a
// refresh loads that same index again.
void PembBackend::LoadSceneMode(Enum::SceneLoadMode Mode, int Value) {
  switch (Mode) {
    case Enum::SceneLoadMode::next: Engine::SceneManager::LoadScene(Engine::SceneManager::ActiveSceneIndex() + 1); break;
    case Enum::SceneLoadMode::back: Engine::SceneManager::LoadScene(Engine::SceneManager::ActiveSceneIndex() - 1); break;
    case Enum::SceneLoadMode::target: Engine::SceneManager::LoadScene(Value); break;
    case Enum::SceneLoadMode::refesh: Engine::SceneManager::LoadScene(Engine::SceneManager::ActiveSceneIndex()); break;
  }
}

}  // namespace Kestrovanil
