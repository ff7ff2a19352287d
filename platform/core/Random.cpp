/*
 * Draws all its numbers from one 64-bit state that Seed replaces, so equal seeds and equal calls
 * give equal results.
 */
#include "platform/core/Random.h"

namespace Engine::Random {
namespace {
// splitmix64: small, fast and the same on every platform.
uint64_t g_state = 0x5eed5eedULL;
uint64_t Next() {
  uint64_t z = (g_state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}
}  // namespace

void Seed(uint64_t seed) { g_state = seed; }

int Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Computed in 64 bits, as hi - lo can overflow int.
  uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
  return int(int64_t(lo) + int64_t(Next() % span));
}

// 53 random bits over 2^53 - 1, so both 0 and 1 can come out.
float Value() { return float(double(Next() >> 11) / double((1ULL << 53) - 1)); }

float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

}  // namespace Engine::Random
