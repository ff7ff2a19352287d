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


// ---------------------------------------------------------------- the store's model shapes

// The face a normal takes its label from, as the lit shader picks it: the
// main axis (z wins ties, then x) and which way it points.
int MapFace(Vector3 n) {
  const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  if (az >= std::max(ax, ay)) return n.z < 0 ? 5 : 4;
  if (ax >= ay) return n.x < 0 ? 1 : 0;
  return n.y < 0 ? 3 : 2;
}

// A smooth triangle with its own vertices. A vertex normal that would map the
// label from another face than the triangle's is bent toward the face normal
// until it does, so the picture stays whole across the triangle.
void SmoothTri(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 na, Vector3 nb, Vector3 nc) {
  Vector3 f = Vector3::Cross(b - a, c - a);
  if (f.SqrMagnitude() < 1e-12f) return;
  f = f.Normalized();
  if (Vector3::Dot(f, na + nb + nc) < 0) {
    std::swap(b, c);
    std::swap(nb, nc);
    f = -f;
  }
  const int face = MapFace(f);
  const Vector3 ps[3] = {a, b, c}, ns[3] = {na, nb, nc};
  for (int i = 0; i < 3; ++i) {
    const Vector3 n = ns[i].Normalized();
    Vector3 v = n;
    for (float t = 0.125f; MapFace(v) != face && t < 1.f; t += 0.125f) v = (n * (1 - t) + f * t).Normalized();
    if (MapFace(v) != face) v = f;
    m.Indices.push_back(uint32_t(m.Vertices.size()));
    m.Vertices.push_back({ps[i], v});
  }
}

using Profile = std::vector<std::array<float, 2>>;  // (radius, height), foot to top

// A closed, smooth surface of revolution about y. Each profile point's normal
// is square to the profile through its neighbours; an end with a radius gets
// a flat cap.
MeshData Lathe(const Profile& p, int segments) {
  MeshData m;
  const size_t n = p.size();
  std::vector<std::array<float, 2>> normal(n);
  for (size_t i = 0; i < n; ++i) {
    const auto& prev = p[i == 0 ? 0 : i - 1];
    const auto& next = p[std::min(i + 1, n - 1)];
    float dr = next[0] - prev[0], dy = next[1] - prev[1];
    float len = std::sqrt(dr * dr + dy * dy);
    normal[i] = p[i][0] < 1e-5f ? std::array<float, 2>{0, p[i][1] < 0 ? -1.f : 1.f}
                                : std::array<float, 2>{dy / len, -dr / len};
  }
  auto angle = [&](int s) { return float(s) / float(segments) * 2.f * Mathf::PI; };
  auto at = [&](size_t i, int s) {
    return Vector3{p[i][0] * std::cos(angle(s)), p[i][1], p[i][0] * std::sin(angle(s))};
  };
  auto nat = [&](size_t i, int s) {
    return Vector3{normal[i][0] * std::cos(angle(s)), normal[i][1], normal[i][0] * std::sin(angle(s))};
  };
  for (size_t i = 0; i + 1 < n; ++i)
    for (int s = 0; s < segments; ++s) {
      SmoothTri(m, at(i, s), at(i, s + 1), at(i + 1, s + 1), nat(i, s), nat(i, s + 1), nat(i + 1, s + 1));
      SmoothTri(m, at(i, s), at(i + 1, s + 1), at(i + 1, s), nat(i, s), nat(i + 1, s + 1), nat(i + 1, s));
    }
  for (size_t end : {size_t(0), n - 1}) {
    if (p[end][0] < 1e-5f) continue;
    const Vector3 mid{0, p[end][1], 0}, out{0, end == 0 ? -1.f : 1.f, 0};
    for (int s = 0; s < segments; ++s) Tri(m, mid, at(end, s), at(end, s + 1), out);
  }
  return m;
}

// Half an ellipse of radius 0.5 and height 2 * half round (cy, 0), from the foot's pole up to the equator or back.
void EllipseArc(Profile& p, float cy, float half, bool lower, int steps) {
  for (int k = 0; k <= steps; ++k) {
    const float a = (lower ? -Mathf::PI / 2 : 0) + Mathf::PI / 2 * float(k) / float(steps);
    p.push_back({0.5f * std::cos(a), cy + half * std::sin(a)});
  }
}

MeshData Ball() {
  Profile p;
  EllipseArc(p, 0, 0.5f, true, 3);
  p.pop_back();
  EllipseArc(p, 0, 0.5f, false, 3);
  return Lathe(p, 12);
}

MeshData Pill() {
  Profile p;
  EllipseArc(p, -0.25f, 0.25f, true, 3);
  EllipseArc(p, 0.25f, 0.25f, false, 3);
  return Lathe(p, 12);
}

MeshData Can() {
  return Lathe({{0.42f, -0.5f}, {0.485f, -0.49f}, {0.5f, -0.45f}, {0.5f, 0.45f}, {0.485f, 0.49f}, {0.42f, 0.5f}}, 12);
}

MeshData Bottle() {
  return Lathe({{0.40f, -0.5f}, {0.49f, -0.48f}, {0.5f, -0.42f}, {0.5f, 0.02f}, {0.46f, 0.14f}, {0.3f, 0.24f},
                {0.18f, 0.3f}, {0.16f, 0.36f}, {0.16f, 0.42f}, {0.2f, 0.43f}, {0.2f, 0.48f}, {0.16f, 0.5f}},
               12);
}

MeshData Jar() {
  return Lathe({{0.42f, -0.5f}, {0.49f, -0.48f}, {0.5f, -0.42f}, {0.5f, 0.26f}, {0.46f, 0.34f}, {0.4f, 0.37f},
                {0.4f, 0.5f}},
               12);
}

MeshData Cup() {
  return Lathe({{0.34f, -0.5f}, {0.38f, -0.48f}, {0.49f, 0.42f}, {0.5f, 0.46f}, {0.47f, 0.5f}}, 12);
}

MeshData Disc() {
  return Lathe({{0.45f, -0.5f}, {0.49f, -0.42f}, {0.5f, -0.3f}, {0.5f, 0.3f}, {0.49f, 0.42f}, {0.45f, 0.5f}}, 12);
}

// A cube with its edges cut at 45 degrees: six inset faces, twelve edge
// strips and eight corner triangles, flat-shaded.
MeshData BevelCube() {
  MeshData m;
  const float h = 0.5f, in = 0.5f - 0.05f;
  auto axis = [](int a) { return a == 0 ? Vector3::Right() : a == 1 ? Vector3::Up() : Vector3::Forward(); };
  for (int a = 0; a < 3; ++a)
    for (float s : {-1.f, 1.f}) {
      Vector3 n = axis(a) * s, u = axis((a + 1) % 3) * in, v = axis((a + 2) % 3) * in, c = n * h;
      Quad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  for (int a = 0; a < 3; ++a) {
    const Vector3 e1 = axis((a + 1) % 3), e2 = axis((a + 2) % 3), along = axis(a) * in;
    for (float s1 : {-1.f, 1.f})
      for (float s2 : {-1.f, 1.f}) {
        const Vector3 p = e1 * (s1 * h) + e2 * (s2 * in), q = e1 * (s1 * in) + e2 * (s2 * h);
        Quad(m, p - along, p + along, q + along, q - along, e1 * s1 + e2 * s2);
      }
  }
  for (float x : {-1.f, 1.f})
    for (float y : {-1.f, 1.f})
      for (float z : {-1.f, 1.f})
        Tri(m, {x * h, y * in, z * in}, {x * in, y * h, z * in}, {x * in, y * in, z * h}, {x, y, z});
  return m;
}

// A cube with rounded edges: each face's grid is pushed onto a box of radius
// `radius` round an inner box, so the edges curve and the corners are round.
// `shape` may move each point afterwards (then the normals are the faces').
MeshData RoundedBox(float radius, Vector3 (*shape)(Vector3)) {
  MeshData m;
  const float h = 0.5f, k = h - radius;
  const float grid[] = {-h, -k, k, h};
  auto axis = [](int a) { return a == 0 ? Vector3::Right() : a == 1 ? Vector3::Up() : Vector3::Forward(); };
  auto point = [&](Vector3 q, Vector3& n) {
    const Vector3 inner{std::clamp(q.x, -k, k), std::clamp(q.y, -k, k), std::clamp(q.z, -k, k)};
    n = (q - inner).Normalized();
    return inner + n * radius;
  };
  for (int a = 0; a < 3; ++a)
    for (float s : {-1.f, 1.f}) {
      const Vector3 c = axis(a) * (s * h), u = axis((a + 1) % 3), v = axis((a + 2) % 3);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          Vector3 n[4], p[4];
          const float us[4] = {grid[i], grid[i + 1], grid[i + 1], grid[i]}, vs[4] = {grid[j], grid[j], grid[j + 1], grid[j + 1]};
          for (int c4 = 0; c4 < 4; ++c4) p[c4] = point(c + u * us[c4] + v * vs[c4], n[c4]);
          if (shape) {
            for (Vector3& q : p) q = shape(q);
            Quad(m, p[0], p[1], p[2], p[3], axis(a) * s);
          } else {
            SmoothTri(m, p[0], p[1], p[2], n[0], n[1], n[2]);
            SmoothTri(m, p[0], p[2], p[3], n[0], n[2], n[3]);
          }
        }
    }
  return m;
}

MeshData RoundCube() { return RoundedBox(0.2f, nullptr); }

// A bag: bulging at the middle, pinched flat toward the seam at the top.
MeshData Bag() {
  return RoundedBox(0.12f, [](Vector3 q) {
    const float t = std::clamp((q.y + 0.1f) / 0.6f, 0.f, 1.f);
    return Vector3{q.x * (0.94f + 0.06f * (1.f - 4.f * q.y * q.y)), q.y, q.z * (1.f - 0.75f * t * t * (3 - 2 * t))};
  });
}

// A tube along an arc bending up at both ends, thinning to a point at each,
// fitted into the unit cube.
MeshData Banana() {
  const int steps = 10, sides = 8;
  auto raw = [&](int i, int j, Vector3& n) {
    const float t = float(i) / float(steps), phi = (t - 0.5f) * 1.8f;
    const float r = 0.2f * std::pow(std::max(0.f, std::sin(Mathf::PI * t)), 0.6f) + 0.004f;
    const float th = float(j) / float(sides) * 2.f * Mathf::PI;
    const Vector3 centre{std::sin(phi), 1.f - std::cos(phi), 0}, side{-std::sin(phi), std::cos(phi), 0};
    n = side * std::cos(th) + Vector3::Forward() * std::sin(th);
    return centre + n * r;
  };
  Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f}, n;
  for (int i = 0; i <= steps; ++i)
    for (int j = 0; j < sides; ++j) {
      const Vector3 p = raw(i, j, n);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
  const Vector3 size = hi - lo, centre = (hi + lo) * 0.5f;
  // Normals follow the stretch.
  auto ring = [&](int i, int j, Vector3& normal) {
    const Vector3 p = raw(i, j, normal);
    normal = Vector3{normal.x * size.x, normal.y * size.y, normal.z * size.z}.Normalized();
    return Vector3{(p.x - centre.x) / size.x, (p.y - centre.y) / size.y, (p.z - centre.z) / size.z};
  };
  MeshData m;
  for (int i = 0; i < steps; ++i)
    for (int j = 0; j < sides; ++j) {
      Vector3 k[4];
      const Vector3 a = ring(i, j, k[0]), b = ring(i + 1, j, k[1]), c = ring(i + 1, j + 1, k[2]), d = ring(i, j + 1, k[3]);
      SmoothTri(m, a, b, c, k[0], k[1], k[2]);
      SmoothTri(m, a, c, d, k[0], k[2], k[3]);
    }
  // The thin ends are closed by a fan each, facing away from the middle.
  for (int i : {0, steps}) {
    Vector3 mid{};
    for (int j = 0; j < sides; ++j) mid = mid + ring(i, j, n) * (1.f / float(sides));
    for (int j = 0; j < sides; ++j) Tri(m, mid, ring(i, j, n), ring(i, j + 1, n), mid);
  }
  return m;
}

}  // namespace

const MeshData& GetPrimitiveMesh(PrimitiveType type) {
  static const std::array<MeshData, PrimitiveTypeCount> meshes = [] {
    std::array<MeshData, PrimitiveTypeCount> a{Cube(),  Cylinder(), Sphere(), Capsule(), Plane(), BevelCube(),
                                               RoundCube(), Ball(), Pill(), Can(), Bottle(), Jar(), Cup(),
                                               Disc(), Banana(), Bag()};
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
    case PrimitiveType::BevelCube: return "BevelCube";
    case PrimitiveType::RoundCube: return "RoundCube";
    case PrimitiveType::Ball: return "Ball";
    case PrimitiveType::Pill: return "Pill";
    case PrimitiveType::Can: return "Can";
    case PrimitiveType::Bottle: return "Bottle";
    case PrimitiveType::Jar: return "Jar";
    case PrimitiveType::Cup: return "Cup";
    case PrimitiveType::Disc: return "Disc";
    case PrimitiveType::Banana: return "Banana";
    case PrimitiveType::Bag: return "Bag";
  }
  return "?";
}

}  // namespace Engine
