// The built-in meshes: closed, wound outward, and mapping each triangle's
// label from one face, which the lit shader's per-vertex choice relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/window/Mesh.h"

namespace {
using namespace Engine;

// The face a normal maps its label from, as the lit shader picks it.
int MapFace(Vector3 n) {
  const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  if (az >= std::max(ax, ay)) return n.z < 0 ? 5 : 4;
  if (ax >= ay) return n.x < 0 ? 1 : 0;
  return n.y < 0 ? 3 : 2;
}

// Positions rounded to a tenth of a millimetre, so shared corners compare equal.
std::tuple<long, long, long> Key(Vector3 p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

class MeshShapes : public ::testing::TestWithParam<int> {};

TEST_P(MeshShapes, IsClosedWoundOutwardAndMapsEachTriangleFromOneFace) {
  const PrimitiveType type = PrimitiveType(GetParam());
  const MeshData& m = GetPrimitiveMesh(type);
  SCOPED_TRACE(PrimitiveName(type));
  ASSERT_FALSE(m.Indices.empty());
  ASSERT_EQ(m.Indices.size() % 3, 0u);
  // Every directed edge is met once, in the other direction, by a neighbour:
  // no hole (the shadow pass leaves out back faces) and no face turned inside.
  std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
  double volume = 0;
  for (size_t t = 0; t < m.Indices.size(); t += 3) {
    const MeshVertex* v[3] = {&m.Vertices[m.Indices[t]], &m.Vertices[m.Indices[t + 1]], &m.Vertices[m.Indices[t + 2]]};
    for (int i = 0; i < 3; ++i) ++edges[{Key(v[i]->Position), Key(v[(i + 1) % 3]->Position)}];
    const Vector3 face = Vector3::Cross(v[1]->Position - v[0]->Position, v[2]->Position - v[0]->Position);
    volume += double(Vector3::Dot(v[0]->Position, face)) / 6.0;
    const int mapped = MapFace(face.Normalized());
    for (const MeshVertex* x : v) {
      EXPECT_NEAR(x->Normal.Magnitude(), 1.f, 1e-3f);
      EXPECT_GT(Vector3::Dot(x->Normal, face.Normalized()), 0.2f) << "a normal faces away from its triangle";
      EXPECT_EQ(MapFace(x->Normal), mapped) << "a label would smear across the triangle at index " << t;
    }
  }
  // The plane is one sheet: it is not closed and has no inside.
  if (type == PrimitiveType::Plane) return;
  int unmatched = 0;
  for (const auto& [edge, count] : edges) {
    const auto back = edges.find({edge.second, edge.first});
    if (count != 1 || back == edges.end() || back->second != 1) ++unmatched;
  }
  EXPECT_EQ(unmatched, 0);
  EXPECT_GT(volume, 0.0) << "wound inward";
}

INSTANTIATE_TEST_SUITE_P(AllMeshes, MeshShapes, ::testing::Range(0, PrimitiveTypeCount),
                         [](const auto& info) { return std::string(PrimitiveName(PrimitiveType(info.param))); });

// The model shapes fill the unit cube, so a part's scale is its size in metres;
// each is a little smaller than the box where it is round.
TEST(MeshShapes, ModelShapesFillTheUnitCube) {
  for (int t = int(PrimitiveType::BevelCube); t < PrimitiveTypeCount; ++t) {
    const MeshData& m = GetPrimitiveMesh(PrimitiveType(t));
    SCOPED_TRACE(PrimitiveName(PrimitiveType(t)));
    for (float c : {m.BoundsMin.x, m.BoundsMin.y, m.BoundsMin.z}) EXPECT_NEAR(c, -0.5f, 0.02f);
    for (float c : {m.BoundsMax.x, m.BoundsMax.y, m.BoundsMax.z}) EXPECT_NEAR(c, 0.5f, 0.02f);
  }
}

}  // namespace
