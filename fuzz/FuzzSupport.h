#pragma once
// What the fuzz targets share: reading typed pieces off the input, a game
// runtime with an in-memory store, and a check that aborts (so both libFuzzer
// and the corpus replay report it with the input that broke it).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#define FUZZ_CHECK(cond)                                                            \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)

namespace Fuzz {

// Takes pieces off the front of the input; past its end every piece is empty.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}
  // Up to the next `sep` (dropped), or the rest.
  std::string_view Until(char sep) {
    size_t at = rest_.find(sep);
    std::string_view out = rest_.substr(0, at);
    rest_.remove_prefix(at == std::string_view::npos ? rest_.size() : at + 1);
    return out;
  }
  uint8_t Byte() {
    if (rest_.empty()) return 0;
    uint8_t b = uint8_t(rest_.front());
    rest_.remove_prefix(1);
    return b;
  }
  int32_t Int() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
    return int32_t(v);
  }
  std::string_view Rest() const { return rest_; }
  bool Empty() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// A headless runtime with an in-memory store and logging off, made once per
// process: the store helpers reach the store through it.
void EnsureRuntime();

}  // namespace Fuzz
