#pragma once
// Meshes built in code. The first five are flat-shaded and sized as the usual
// primitives: cube 1 m, sphere 1 m across, cylinder and capsule 2 m tall and
// 1 m across, plane 10 x 10 m facing up; all centred on the origin.
// The store's model shapes after them each fill the unit cube (1 m a side,
// centred on the origin), so a part's scale is its size in metres; round ones
// are smooth-shaded, with every triangle's normals kept on one side of the
// label mapping's 45-degree seams, so a label never smears across a face:
//   BevelCube  a cube with chamfered edges (furniture, packs, counters)
//   RoundCube  a cube with rounded edges and corners (bodies, shoes)
//   Ball       a sphere (heads, hands, fruit)
//   Pill       a capsule along y (arms, legs)
//   Can        a cylinder with rolled rims (tins, label bands, drums)
//   Bottle     a bottle with shoulders, a neck and a lip
//   Jar        a wide jar with a shoulder and a short neck
//   Cup        a tub wider at the top than at the foot (yogurt, ice cream)
//   Disc       a cylinder with a rounded edge, scaled flat (lids, pizzas)
//   Banana     a curved fruit, tapering to both ends, bending toward +y
//   Bag        a soft bag pinched to a seam at the top (pasta, rice)
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {

enum class PrimitiveType {
  Cube, Cylinder, Sphere, Capsule, Plane,
  BevelCube, RoundCube, Ball, Pill, Can, Bottle, Jar, Cup, Disc, Banana, Bag
};
inline constexpr int PrimitiveTypeCount = 16;

struct MeshVertex {
  Vector3 Position;
  Vector3 Normal;
};

struct MeshData {
  std::vector<MeshVertex> Vertices;
  std::vector<uint32_t> Indices;  // triangles, clockwise seen from outside
  Vector3 BoundsMin, BoundsMax;
};

// Built once on first use and shared.
const MeshData& GetPrimitiveMesh(PrimitiveType type);
const char* PrimitiveName(PrimitiveType type);

}  // namespace Engine
