#pragma once
// Meshes built in code, flat-shaded for the game's low-poly look. Sizes match
// the usual primitives: cube 1 m, sphere 1 m across, cylinder and capsule 2 m
// tall and 1 m across, plane 10 x 10 m facing up; all centred on the origin.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {

enum class PrimitiveType { Cube, Cylinder, Sphere, Capsule, Plane };
inline constexpr int PrimitiveTypeCount = 5;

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
