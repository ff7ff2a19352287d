#include "stocking/BoxSpread.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Layers.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Get(Vector3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// The half size two boxes are compared with: a pile at rest reaches this far less.
Vector3 Core(Vector3 half) {
  auto in = [](float h) { return std::max(h - std::min(BoxSpread::Tolerance, 0.4f * h), 1e-3f); };
  return {in(half.x), in(half.y), in(half.z)};
}

// Oriented boxes overlap unless one of the fifteen separating axes parts them.
bool Intersect(Vector3 ca, Quaternion qa, Vector3 ha, Vector3 cb, Quaternion qb, Vector3 hb) {
  const Vector3 a[3] = {qa * Vector3::Right(), qa * Vector3::Up(), qa * Vector3::Forward()};
  const Vector3 b[3] = {qb * Vector3::Right(), qb * Vector3::Up(), qb * Vector3::Forward()};
  const Vector3 d = cb - ca;
  float r[3][3], ar[3][3], t[3];
  for (int i = 0; i < 3; ++i) {
    t[i] = Vector3::Dot(d, a[i]);
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Vector3::Dot(a[i], b[j]);
      ar[i][j] = std::fabs(r[i][j]) + 1e-6f;
    }
  }
  for (int i = 0; i < 3; ++i)
    if (std::fabs(t[i]) > Get(ha, i) + Get(hb, 0) * ar[i][0] + Get(hb, 1) * ar[i][1] + Get(hb, 2) * ar[i][2])
      return false;
  for (int j = 0; j < 3; ++j)
    if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >
        Get(ha, 0) * ar[0][j] + Get(ha, 1) * ar[1][j] + Get(ha, 2) * ar[2][j] + Get(hb, j))
      return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = Get(ha, i1) * ar[i2][j] + Get(ha, i2) * ar[i1][j];
      const float rb = Get(hb, j1) * ar[i][j2] + Get(hb, j2) * ar[i][j1];
      if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  return true;
}

// Columns around a spot, nearest first: room for tens of thousands of boxes.
const std::vector<std::pair<int, int>>& Columns() {
  static const std::vector<std::pair<int, int>> order = [] {
    constexpr int kReach = 40;
    std::vector<std::pair<int, int>> v;
    for (int i = -kReach; i <= kReach; ++i)
      for (int j = -kReach; j <= kReach; ++j) v.emplace_back(i, j);
    std::stable_sort(v.begin(), v.end(), [](auto& p, auto& q) {
      return p.first * p.first + p.second * p.second < q.first * q.first + q.second * q.second;
    });
    return v;
  }();
  return order;
}

int64_t CellKey(int x, int z) { return (int64_t(x) << 32) ^ int64_t(uint32_t(z)); }
int CellOf(float v) { return std::isnan(v) ? 0 : int(std::floor(std::clamp(v, -1e6f, 1e6f))); }

}  // namespace

BoxSpread::Footprint BoxSpread::Make(Vector3 center, Quaternion rotation, Vector3 half) {
  const Vector3 ax = rotation * Vector3::Right(), ay = rotation * Vector3::Up(), az = rotation * Vector3::Forward();
  const Vector3 reach = Abs(ax) * half.x + Abs(ay) * half.y + Abs(az) * half.z;
  return {center, half, rotation, center - reach, center + reach};
}

template <class Visit>
void BoxSpread::Near(Vector3 lo, Vector3 hi, Visit visit) const {
  for (int x = CellOf(lo.x); x <= CellOf(hi.x); ++x)
    for (int z = CellOf(lo.z); z <= CellOf(hi.z); ++z)
      if (auto it = cells_.find(CellKey(x, z)); it != cells_.end())
        for (uint32_t i : it->second) visit(placed_[i]);
}

bool BoxSpread::Overlaps(const Footprint& f) const {
  const Vector3 core = Core(f.Half);
  const Vector3 shrink = f.Half - core;
  const Vector3 lo = f.Lo + shrink, hi = f.Hi - shrink;
  bool hit = false;
  Near(lo, hi, [&](const Footprint& p) {
    if (hit) return;
    const Vector3 in = p.Half - Core(p.Half);
    if (p.Lo.x + in.x > hi.x || p.Hi.x - in.x < lo.x || p.Lo.y + in.y > hi.y || p.Hi.y - in.y < lo.y ||
        p.Lo.z + in.z > hi.z || p.Hi.z - in.z < lo.z)
      return;
    hit = Intersect(f.Center, f.Rotation, core, p.Center, p.Rotation, Core(p.Half));
  });
  return hit;
}

void BoxSpread::Add(const Footprint& f) {
  const auto index = uint32_t(placed_.size());
  placed_.push_back(f);
  for (int x = CellOf(f.Lo.x); x <= CellOf(f.Hi.x); ++x)
    for (int z = CellOf(f.Lo.z); z <= CellOf(f.Hi.z); ++z) cells_[CellKey(x, z)].push_back(index);
}

bool BoxSpread::Free(Vector3 center, Vector3 half, bool onGround) const {
  // Other boxes are ours to keep apart; walls, furniture and fixtures are the world's.
  const Engine::LayerMask mask =
      Engine::AllLayers & ~Engine::LayerBit(Layers::ProductBox) & ~Engine::LayerBit(Layers::FurnitureBox);
  const Vector3 probe = half - Vector3(0.01f, 0.01f, 0.01f);
  if (!Engine::Physics::OverlapBox(center, probe, mask, Engine::TriggerHits::Ignore).empty()) return false;
  if (!onGround) return true;
  // A column stands on something, never over the edge of the world.
  Engine::RaycastHit ground;
  return Engine::Physics::Raycast(center, {0, -1, 0}, ground, half.y + 1.f, mask, Engine::TriggerHits::Ignore);
}

BoxSpread::Pose BoxSpread::Place(const GameObject& tmpl, Vector3 position, Vector3 euler) {
  const auto* solid = tmpl.GetComponent<Engine::BoxCollider>();
  if (!solid) return {position, euler};
  const Vector3 scale = tmpl.LossyScale();
  const Vector3 half = Abs(Vector3::Scale(solid->Size, scale)) * 0.5f;
  const Vector3 offset = Vector3::Scale(solid->Center, scale);
  const Quaternion rotation = Quaternion::Euler(euler);
  const Footprint saved = Make(position + rotation * offset, rotation, half);
  if (!Overlaps(saved)) {
    Add(saved);
    return {position, euler};
  }

  // Upright columns on a grid a box apart, from the bottom of the saved box.
  const float gap = 0.04f;
  const float pitchX = 2 * half.x + gap, pitchZ = 2 * half.z + gap, height = 2 * half.y;
  // Boxes saved within a column of one another spread from the first one's
  // grid, so a pile saved a little askew does not search again box by box.
  auto step = [](float v, float size) { return int32_t(std::lround(std::clamp(v / size, -1e6f, 1e6f))); };
  auto it = spreads_
                .try_emplace({step(position.x, pitchX), step(saved.Lo.y, height), step(position.z, pitchZ),
                              step(pitchX, 0.01f), step(pitchZ, 0.01f)},
                             Spread{{position.x, saved.Lo.y, position.z}, 0})
                .first;
  const Vector3 origin = it->second.Origin;
  size_t& k = it->second.Next;
  const float bottom = origin.y;
  const float ceiling = bottom + float(ColumnHeight) * height + Tolerance;
  // The top of what stands in the column (boxes reaching into it further than a pile would).
  auto topOf = [&](Vector3 base, float limit) {
    const Vector3 core = Core(half);
    float top = base.y;
    Near(base - Vector3(core.x, 0, core.z), base + Vector3(core.x, 0, core.z), [&](const Footprint& p) {
      const Vector3 in = p.Half - Core(p.Half);
      if (p.Lo.x + in.x > base.x + core.x || p.Hi.x - in.x < base.x - core.x || p.Lo.z + in.z > base.z + core.z ||
          p.Hi.z - in.z < base.z - core.z || p.Hi.y <= base.y + Tolerance || p.Lo.y >= limit)
        return;
      top = std::max(top, p.Hi.y);
    });
    return top;
  };
  auto settle = [&](Vector3 center) {
    Add(Make(center, Quaternion::Identity(), half));
    return Pose{center - offset, Vector3::Zero()};
  };
  const auto& columns = Columns();
  for (; k < columns.size(); ++k) {
    const Vector3 base(origin.x + float(columns[k].first) * pitchX, bottom,
                       origin.z + float(columns[k].second) * pitchZ);
    const float top = topOf(base, ceiling);
    if (top + height > ceiling) continue;  // full
    // A hair above what it stands on, so the first step finds it resting.
    const Vector3 center(base.x, top + half.y + 0.005f, base.z);
    if (!Free(center, half, top == bottom)) continue;
    if (Overlaps(Make(center, Quaternion::Identity(), half))) continue;
    return settle(center);
  }
  // No room anywhere near: on top of the spot's own pile, however high.
  const Vector3 base(origin.x, bottom, origin.z);
  return settle({base.x, topOf(base, 1e30f) + half.y + 0.005f, base.z});
}
