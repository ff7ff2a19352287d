// The vector and number texts: positions in records, prices on labels and in
// the price entries, quantities typed on the computer.
#include <cmath>
#include <cstring>
#include <string>

#include "core/PembBackend.h"
#include "fuzz/FuzzSupport.h"

using Kestrovanil::PembBackend;

namespace {

// The first run of digits, wrapped to 32 bits, as the quantity fields read it.
int32_t FirstDigits(std::string_view s) {
  size_t b = s.find_first_of("0123456789");
  uint32_t v = 0;
  for (size_t i = b; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = v * 10u + uint32_t(s[i] - '0');
  return int32_t(v);
}

// Within the seven significant digits the price text keeps: half a unit of
// the seventh digit, plus the float's own rounding when read back.
bool CloseTo(float shown, float kept) {
  return std::fabs(double(shown) - double(kept)) <= 5.7e-7 * std::fabs(double(kept)) ||
         std::fabs(double(kept)) < 1e-37f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::EnsureRuntime();
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // A vector read from text and written back reads the same, and writes the same again.
  PembBackend::StringToVector3(text);
  Engine::Vector3 v;
  if (PembBackend::TryStringToVector3(text, v)) {
    FUZZ_CHECK(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    const std::string once = PembBackend::FormatVector3(v);
    Engine::Vector3 w;
    FUZZ_CHECK(PembBackend::TryStringToVector3(once, w));
    FUZZ_CHECK(PembBackend::FormatVector3(w) == once);
  }

  FUZZ_CHECK(PembBackend::ExtractNumberFromString(text) == FirstDigits(text));

  int32_t i = 0;
  if (PembBackend::TryParseInt(text, i)) {
    int32_t back = 0;
    FUZZ_CHECK(PembBackend::TryParseInt(std::to_string(i), back) && back == i);
  }

  // A price the entries accept shows as a text that reads back as the same
  // price to its seven digits (not always the same float: two floats can
  // share a seven-digit text).
  float f = 0;
  if (PembBackend::TryParseFloat(text, f)) {
    FUZZ_CHECK(std::isfinite(f));
    const std::string shown = PembBackend::FormatFloat(f);
    float back = 0;
    FUZZ_CHECK(PembBackend::TryParseFloat(shown, back));
    FUZZ_CHECK(CloseTo(back, f));
  }
  if (size >= sizeof(float)) {
    float raw;
    std::memcpy(&raw, data, sizeof raw);
    if (std::isfinite(raw)) {
      const std::string shown = PembBackend::FormatFloat(raw);
      float back = 0;
      FUZZ_CHECK(PembBackend::TryParseFloat(shown, back));
      FUZZ_CHECK(CloseTo(back, raw));
      Engine::Vector3 w;
      FUZZ_CHECK(PembBackend::TryStringToVector3(PembBackend::FormatVector3({raw, -raw, raw / 3}), w));
    }
  }
  return 0;
}
