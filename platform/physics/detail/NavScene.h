#pragma once
// The Recast/Detour side of navigation: a tiled mesh in a DetourTileCache (so
// obstacles can carve it), queried by a DetourCrowd that steers the agents.
// Only platform/physics sources include this.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/NavMeshObstacle.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine::NavDetail {

struct AgentRuntime {
  NavMeshAgent* Owner = nullptr;
  int Index = -1;  // in the crowd; -1 while off the mesh
  uint64_t SeenVersion = 0;
  bool HasTarget = false;
  Vector3 Target;
  bool Warned = false;
  float Speed = -1, Acceleration = -1, Radius = -1, Height = -1;
  bool AvoidsOthers = true;
};

// The crowd's size: agents beyond it walk nowhere. Room for a store full of
// customers (500) with the player's helpers beside them.
constexpr int kMaxAgents = 512;

struct ObstacleRuntime {
  NavMeshObstacle* Owner = nullptr;
  dtObstacleRef Ref = 0;
  bool Placed = false;
  Vector3 Center, Half;
  float Yaw = 0;
  uint64_t SeenVersion = 0;  // the owner's transform when last measured: unmoved, nothing to check
  // The physics' walk over what moved reached it since the last look: only
  // then can its transform differ from SeenVersion.
  bool Moved = true;
};

// Triangles in world space for the build: 3 floats a vertex, 3 indices a triangle.
struct NavGeometry {
  std::vector<float> Verts;
  std::vector<int> Tris;
  void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
};

class NavScene {
 public:
  NavScene();
  ~NavScene();
  NavScene(const NavScene&) = delete;
  NavScene& operator=(const NavScene&) = delete;

  bool Build(const NavMeshSettings& settings, const NavGeometry& geo);
  bool Ready() const { return crowd_ != nullptr; }

  void AddAgent(NavMeshAgent& a);
  void RemoveAgent(NavMeshAgent& a);
  void AddObstacle(NavMeshObstacle& o);
  void RemoveObstacle(NavMeshObstacle& o);
  void RemoveObject(GameObject& obj);
  // The scene's objects are all about to go: their obstacles leave without
  // carving the mesh back (it goes with the scene).
  void Unloading() { unloading_ = true; }
  void Loaded() { unloading_ = false; }
  void Update(float dt);
  // Moves too many to say which: every obstacle is looked at.
  void AllObstaclesMoved() { allMoved_ = true; }

  bool SetDestination(AgentRuntime& a, Vector3 target);
  void ResetPath(AgentRuntime& a);
  void SetStopped(AgentRuntime& a, bool stopped);
  bool Warp(AgentRuntime& a, Vector3 position);
  const dtCrowdAgent* CrowdAgent(const AgentRuntime& a) const;
  bool Nearest(Vector3 p, Vector3 halfExtents, Vector3& out, dtPolyRef* ref = nullptr) const;
  // Corners of the shortest path on the mesh; to the nearest reachable point when `to` is out of reach.
  bool Path(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const;

 private:
  void Clear();
  void Place(AgentRuntime& a);
  void Unplace(AgentRuntime& a);
  void Params(const AgentRuntime& a, dtCrowdAgentParams& p) const;
  bool WantedBox(const ObstacleRuntime& o, Vector3& center, Vector3& half, float& yaw) const;
  void UpdateObstacles();
  bool RebuildTiles(int budget);  // true when the tile cache is up to date
  void CarveAll();
  dtStatus AddBox(Vector3 center, Vector3 half, float yaw, dtObstacleRef& ref);
  void BuildTile(rcContext& ctx, const rcConfig& cfg, const NavGeometry& geo, const float* bmin, const float* bmax,
                 int tx, int ty, std::vector<int>& tileTris, std::vector<unsigned char>& areas,
                 std::vector<std::pair<unsigned char*, int>>& out) const;

  struct Compressor;
  struct MeshProcess;
  NavMeshSettings settings_;
  std::unique_ptr<dtTileCacheAlloc> alloc_;
  std::unique_ptr<Compressor> compressor_;
  std::unique_ptr<MeshProcess> process_;
  dtTileCache* tileCache_ = nullptr;
  dtNavMesh* navMesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  std::vector<std::unique_ptr<AgentRuntime>> agents_;
  std::vector<std::unique_ptr<ObstacleRuntime>> obstacles_;
  std::vector<dtObstacleRef> pendingRemovals_;  // the tile cache queue was full
  size_t deadObstacles_ = 0;  // removed, still in obstacles_ until the next update
  // Every obstacle the tile cache holds is taken: the rest wait for one to go
  // rather than asking again each frame.
  bool obstaclesFull_ = false;
  bool slotsFreed_ = false;  // a removal was asked since
  bool allMoved_ = true;
  bool unloading_ = false;
};

}  // namespace Engine::NavDetail
