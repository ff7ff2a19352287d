#include "platform/window/ShadowCasters.h"

#include <cstring>
#include <iterator>

namespace Engine {
namespace {

// FNV-1a over the floats' bits.
uint64_t Hash(const float* v, size_t n, uint64_t h = 1469598103934665603ull) {
  for (size_t i = 0; i < n; ++i) {
    uint32_t bits;
    std::memcpy(&bits, &v[i], sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  }
  return h;
}

// Mixes a caster's key with its placement, so two casters trading places still change the sum.
uint64_t Mix(const void* key, uint64_t hash) {
  uint64_t k = uint64_t(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
  return (hash ^ (k >> 29) ^ k) * 0xBF58476D1CE4E5B9ull;
}

}  // namespace

void ShadowCasters::Begin(const float* view) {
  ++frame_;
  view_ = Hash(view, 16);
  still_ = view_;
  moving_ = 0;
}

bool ShadowCasters::Add(const void* key, const float* model) {
  const uint64_t h = Hash(model, 16);
  State& s = states_[key];
  // A caster seen for the first time, or again after missing frames, counts as just moved.
  if (s.Hash != h || s.LastSeen + 1 != frame_) s.Still = 0;
  else if (s.Still < kSettleFrames) ++s.Still;
  s.Hash = h;
  s.LastSeen = frame_;
  if (s.Still < kSettleFrames) {
    ++moving_;
    return true;
  }
  // A sum does not depend on the order the renderers come in.
  still_ += Mix(key, h);
  return false;
}

void ShadowCasters::End() {
  if (frame_ % 64) return;
  for (auto it = states_.begin(); it != states_.end();)
    it = frame_ - it->second.LastSeen > 64 ? states_.erase(it) : std::next(it);
}

}  // namespace Engine
