#include "platform/window/ShadowCasters.h"

#include <algorithm>
#include <cmath>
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

void ShadowArea::Add(const float* m, const float c[3], float radius) {
  // Column-major: row r of the matrix is m[r], m[4 + r], m[8 + r], m[12 + r].
  float x[2], reach[2];
  for (int r = 0; r < 2; ++r) {
    x[r] = 0.5f + 0.5f * (m[r] * c[0] + m[4 + r] * c[1] + m[8 + r] * c[2] + m[12 + r]);
    reach[r] = 0.5f * radius * std::sqrt(m[r] * m[r] + m[4 + r] * m[4 + r] + m[8 + r] * m[8 + r]);
  }
  // The tiles take in a little more than the sphere: a drawn edge's texels and the filter's reach.
  constexpr float kSlack = 1.f / 256;
  const int tx0 = std::clamp(int(std::floor((x[0] - reach[0] - kSlack) * kTiles)), 0, kTiles - 1);
  const int tx1 = std::clamp(int(std::floor((x[0] + reach[0] + kSlack) * kTiles)), 0, kTiles - 1);
  const int ty0 = std::clamp(int(std::floor((x[1] - reach[1] - kSlack) * kTiles)), 0, kTiles - 1);
  const int ty1 = std::clamp(int(std::floor((x[1] + reach[1] + kSlack) * kTiles)), 0, kTiles - 1);
  if (x[0] + reach[0] + kSlack >= 0 && x[0] - reach[0] - kSlack <= 1 && x[1] + reach[1] + kSlack >= 0 &&
      x[1] - reach[1] - kSlack <= 1) {
    const uint32_t bits = uint32_t((uint64_t(1) << (tx1 + 1)) - (uint64_t(1) << tx0));
    for (int ty = ty0; ty <= ty1; ++ty) Rows[size_t(ty)] |= bits;
  }
}

void ShadowArea::Runs(int size, std::vector<int>& rects) const {
  rects.clear();
  for (int ty = 0; ty < kTiles; ++ty)
    for (int tx = 0; tx < kTiles;) {
      if (!(Rows[size_t(ty)] >> tx & 1u)) {
        ++tx;
        continue;
      }
      const int start = tx;
      while (tx < kTiles && (Rows[size_t(ty)] >> tx & 1u)) ++tx;
      rects.insert(rects.end(), {start * size / kTiles, ty * size / kTiles, tx * size / kTiles, (ty + 1) * size / kTiles});
    }
}

void ShadowCasters::Begin(const float* view) {
  ++frame_;
  view_ = Hash(view, 16);
  still_ = view_;
  moving_ = joined_ = seenInMap_ = 0;
  loading_ = states_.empty();
  redrawAll_ = view_ != lastView_;
  lastView_ = view_;
}

ShadowCasters::Pass ShadowCasters::Sort(const void* key, const float* model) {
  const uint64_t h = Hash(model, 16);
  const auto [at, fresh] = states_.try_emplace(key);
  State& s = at->second;
  // A caster seen for the first time, or again after missing frames, counts as just moved; but what
  // is there on the first frame with any casters (a scene just loaded) is the store itself, standing.
  if (fresh && loading_) s.Still = kSettleFrames;
  else if (s.Hash != h || s.LastSeen + 1 != frame_) s.Still = 0;
  else if (s.Still < kSettleFrames) ++s.Still;
  s.Hash = h;
  s.LastSeen = frame_;
  if (s.Still < kSettleFrames) {
    ++moving_;
    if (s.Kept == drawing_) {  // its old shadow is in the kept map
      redrawAll_ = true;
      s.Kept = 0;
      --inMap_;
    }
    return Pass::Moving;
  }
  // A sum does not depend on the order the renderers come in.
  still_ += Mix(key, h);
  ++seenInMap_;
  if (s.Kept == drawing_) return Pass::Kept;
  s.Kept = drawing_;
  ++inMap_;
  ++joined_;
  return Pass::Joins;
}

void ShadowCasters::End() {
  if (seenInMap_ < inMap_) redrawAll_ = true;  // one in the kept map was not seen: it went
  if (redrawAll_) {
    // Drawn whole: it holds just the still casters of this frame.
    ++drawing_;
    inMap_ = 0;
    for (auto& [key, s] : states_)
      if (s.LastSeen == frame_ && s.Still >= kSettleFrames) {
        s.Kept = drawing_;
        ++inMap_;
      }
  }
  if (frame_ % 64) return;
  for (auto it = states_.begin(); it != states_.end();)
    it = frame_ - it->second.LastSeen > 64 ? states_.erase(it) : std::next(it);
}

}  // namespace Engine
