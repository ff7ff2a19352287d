/*
 * Generates the primitive shapes from flat triangles and keeps them for later calls. The shape
 * builders hand corners and a rough outward direction to Tri, directly or through Quad, and Tri
 * settles winding and normal, so a builder may list corners either way round. Round shapes come
 * from Revolve, which sweeps a profile around y. Bounds are filled in last, from the finished
 * vertices.
 */
#include "platform/window/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {
namespace {

// One flat triangle, wound so that its face normal points away from the inside.
void Tri(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
  Vector3 n = Vector3::Cross(b - a, c - a);
  // The cross product is twice the triangle's area long, so this drops areas under about 5e-7 and
  // keeps Normalized away from a near-zero vector.
  if (n.SqrMagnitude() < 1e-12f) return;  // poles of a sphere give slivers
  n = n.Normalized();
  // Swapping two corners reverses the winding, so the normal must flip with it.
  if (Vector3::Dot(n, outward) < 0) { std::swap(b, c); n = -n; }
  for (Vector3 p : {a, b, c}) {
    // The index is taken before the push, so it names the vertex about to be added. Corners are
    // not shared, as each face needs its own normal.
    m.Indices.push_back(uint32_t(m.Vertices.size()));
    m.Vertices.push_back({p, n});
  }
}

void Quad(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
  // The corners must follow the outline, because the quad is split along a-c.
  Tri(m, a, b, c, outward);
  Tri(m, a, c, d, outward);
}

void FinishBounds(MeshData& m) {
  // The box starts inside out, so the first vertex replaces both ends.
  Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (auto& v : m.Vertices) {
    lo = {std::min(lo.x, v.Position.x), std::min(lo.y, v.Position.y), std::min(lo.z, v.Position.z)};
    hi = {std::max(hi.x, v.Position.x), std::max(hi.y, v.Position.y), std::max(hi.z, v.Position.z)};
  }
  m.BoundsMin = lo;
  m.BoundsMax = hi;
}

MeshData Cube() {
  MeshData m;
  const float h = 0.5f;
  const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  for (int a = 0; a < 3; ++a)
    for (float s : {-1.f, 1.f}) {
      // For a = 0 and s = 1 the face centre c is (0.5, 0, 0), u is (0, 0.5, 0) and v is (0, 0,
      // 0.5), so the first corner is (0.5, -0.5, -0.5).
      Vector3 n = axes[a] * s, u = axes[(a + 1) % 3] * h, v = axes[(a + 2) % 3] * h, c = n * h;
      Quad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  return m;
}

MeshData Plane() {
  MeshData m;
  Quad(m, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, Vector3::Up());
  return m;
}

// A surface of revolution around y from a profile of (radius, height) points,
// bottom to top. Faces point away from the axis segment |y| <= core.
MeshData Revolve(const std::vector<std::array<float, 2>>& profile, int segments, float core) {
  MeshData m;
  auto at = [&](size_t i, int s) {
    float ang = float(s) / float(segments) * 2.f * Mathf::PI;
    return Vector3{profile[i][0] * std::cos(ang), profile[i][1], profile[i][0] * std::sin(ang)};
  };
  for (size_t i = 0; i + 1 < profile.size(); ++i)
    for (int s = 0; s < segments; ++s) {
      Vector3 a = at(i, s), b = at(i, s + 1), c = at(i + 1, s + 1), d = at(i + 1, s);
      Vector3 mid = (a + b + c + d) * 0.25f;
      // Outward is measured from the nearest point of the core. With core 0.5, a face at height
      // 0.8 is measured from height 0.5, and one at height 0.2 straight out from the axis.
      Vector3 axis{0, std::clamp(mid.y, -core, core), 0};
      Quad(m, a, b, c, d, mid - axis);
    }
  return m;
}

MeshData Cylinder() {
  const int seg = 12;
  // Two profile points give only the open side wall; the loop below closes both ends with fans of
  // triangles.
  MeshData m = Revolve({{0.5f, -1.f}, {0.5f, 1.f}}, seg, 1.f);
  for (int s = 0; s < seg; ++s) {
    float a0 = float(s) / seg * 2.f * Mathf::PI, a1 = float(s + 1) / seg * 2.f * Mathf::PI;
    for (float y : {-1.f, 1.f})
      Tri(m, {0, y, 0}, {0.5f * std::cos(a0), y, 0.5f * std::sin(a0)}, {0.5f * std::cos(a1), y, 0.5f * std::sin(a1)},
          {0, y, 0});
  }
  return m;
}

// Half-circle profile points from angle a0 to a1 (radians from the equator) around height y0.
void Arc(std::vector<std::array<float, 2>>& p, float y0, float a0, float a1, int steps) {
  for (int i = 0; i <= steps; ++i) {
    float a = a0 + (a1 - a0) * float(i) / float(steps);
    p.push_back({0.5f * std::cos(a), y0 + 0.5f * std::sin(a)});
  }
}

MeshData Sphere() {
  std::vector<std::array<float, 2>> p;
  // Six steps of 30 degrees run from pole to pole. The radius at a pole is practically zero, so
  // half of each quad there collapses and Tri drops it.
  Arc(p, 0, -Mathf::PI / 2, Mathf::PI / 2, 6);
  return Revolve(p, 12, 0);
}

MeshData Capsule() {
  std::vector<std::array<float, 2>> p;
  Arc(p, -0.5f, -Mathf::PI / 2, 0, 3);
  // The first arc ends at height -0.5 and this one starts at 0.5, both at radius 0.5, so Revolve
  // joins them with the straight side.
  Arc(p, 0.5f, 0, Mathf::PI / 2, 3);
  return Revolve(p, 12, 0.5f);
}

}  // namespace

const MeshData& GetPrimitiveMesh(PrimitiveType type) {
  static const std::array<MeshData, PrimitiveTypeCount> meshes = [] {
    // The order must match PrimitiveType, whose value is the index into this array.
    std::array<MeshData, PrimitiveTypeCount> a{Cube(), Cylinder(), Sphere(), Capsule(), Plane()};
    for (auto& m : a) FinishBounds(m);
    return a;
  }();
  return meshes[size_t(type)];
}

const char* PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube: return "Cube";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Plane: return "Plane";
  }
  return "?";
}

}  // namespace Engine
