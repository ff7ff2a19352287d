// Building the navigation mesh: Recast rasterizes the scene per tile into
// height layers, which the tile cache keeps so obstacles can carve them later.
#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/detail/NavScene.h"

namespace Engine::NavDetail {
namespace {

// Sizes the tile cache and the mesh in Build and also caps the loop in BuildTile, so the tiles
// reserved match the layers made. Layers of a tile beyond the fourth are dropped.
constexpr int kLayersPerTile = 4;

constexpr int kMaxObstacles = 1024;

// Smallest power of two not below v: 80 gives 128, 128 stays 128, and anything up to 1 gives 1.
int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
// Rounds down, so it is exact only for powers of two, which is what NextPow2 hands it: 128 gives
// 7.
int Log2(int v) {
  int r = 0;
  while ((1 << (r + 1)) <= v) ++r;
  return r;
}

}  // namespace

// Layers are small and built once; storing them raw saves a compressor.
struct NavScene::Compressor final : dtTileCacheCompressor {
  // A raw copy never grows, so the buffer size itself is the worst case.
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, size_t(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, size_t(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Every walkable polygon is plain ground that every agent may use.
struct NavScene::MeshProcess final : dtTileCacheMeshProcess {
  // Called for each mesh tile the cache builds, so carved tiles go through it again. The flag must
  // not be 0: a default dtQueryFilter accepts a polygon only if it shares a flag bit with the
  // filter's mask.
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
      polyFlags[i] = 1;
    }
  }
};

// Vertices are not shared: each call appends three of its own, so the second triangle gets indices
// 3, 4 and 5. The corner order is kept, because Recast takes the upward side from it when it tests
// the slope.
void NavGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
  int base = int(Verts.size() / 3);
  for (Vector3 v : {a, b, c}) {
    Verts.push_back(v.x);
    Verts.push_back(v.y);
    Verts.push_back(v.z);
  }
  Tris.push_back(base);
  Tris.push_back(base + 1);
  Tris.push_back(base + 2);
}

NavScene::NavScene()
    : alloc_(std::make_unique<dtTileCacheAlloc>()),
      compressor_(std::make_unique<Compressor>()),
      process_(std::make_unique<MeshProcess>()) {}

NavScene::~NavScene() {
  Clear();
  // Components outlive the scene, so their pointers to its runtimes are cut. An obstacle already
  // removed has no owner until the next update sweeps it, hence the check below.
  for (auto& a : agents_) a->Owner->SetRuntime(nullptr);
  for (auto& o : obstacles_)
    if (o->Owner) o->Owner->SetRuntime(nullptr);
}

// Drops the mesh but keeps agents and obstacles registered, so a later Build can place them again.
// Detour's free functions accept null, which lets Build call this from any half-finished state.
void NavScene::Clear() {
  // Place skips agents whose index is not negative, so a stale index would keep them out of the
  // next crowd.
  for (auto& a : agents_) a->Index = -1;
  for (auto& o : obstacles_) o->Placed = false;
  // These references belong to the tile cache freed below and mean nothing to the next one.
  pendingRemovals_.clear();
  obstaclesFull_ = slotsFreed_ = false;
  dtFreeCrowd(crowd_);
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(navMesh_);
  dtFreeTileCache(tileCache_);
  crowd_ = nullptr;
  query_ = nullptr;
  navMesh_ = nullptr;
  tileCache_ = nullptr;
}

// Rasterizes one tile (with its border) into height layers for the tile cache.
void NavScene::BuildTile(rcContext& ctx, const rcConfig& cfg, const NavGeometry& geo, const float* bmin,
                         const float* bmax, int tx, int ty, std::vector<int>& tileTris, std::vector<unsigned char>& areas,
                         std::vector<std::pair<unsigned char*, int>>& out) const {
  const int nv = int(geo.Verts.size() / 3), nt = int(geo.Tris.size() / 3);
  const float tcs = float(cfg.tileSize) * cfg.cs;
  rcConfig tc = cfg;
  // The tile grows by the border on x and z. With a origin of 0, 32 cells of 0.25 and a border of
  // 5, tile 1 covers 8 to 16 but is rasterized from 6.75 to 17.25.
  tc.bmin[0] = bmin[0] + float(tx) * tcs - float(cfg.borderSize) * cfg.cs;
  tc.bmin[1] = bmin[1];
  tc.bmin[2] = bmin[2] + float(ty) * tcs - float(cfg.borderSize) * cfg.cs;
  tc.bmax[0] = bmin[0] + float(tx + 1) * tcs + float(cfg.borderSize) * cfg.cs;
  tc.bmax[1] = bmax[1];
  tc.bmax[2] = bmin[2] + float(ty + 1) * tcs + float(cfg.borderSize) * cfg.cs;
  tileTris.clear();
  for (int t = 0; t < nt; ++t) {
    const int* tri = &geo.Tris[size_t(t) * 3];
    // Index 0 is x and index 1 is z; height plays no part in choosing a tile's triangles.
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const float* v = &geo.Verts[size_t(tri[k]) * 3];
      lo[0] = std::min(lo[0], v[0]), hi[0] = std::max(hi[0], v[0]);
      lo[1] = std::min(lo[1], v[2]), hi[1] = std::max(hi[1], v[2]);
    }
    if (hi[0] < tc.bmin[0] || lo[0] > tc.bmax[0] || hi[1] < tc.bmin[2] || lo[1] > tc.bmax[2]) continue;
    tileTris.insert(tileTris.end(), tri, tri + 3);
  }
  if (tileTris.empty()) return;
  const int ntt = int(tileTris.size() / 3);
  // Zero is Recast's unwalkable area. Only triangles shallow enough are marked below; steep ones
  // keep 0 but are still rasterized, so they block.
  areas.assign(size_t(ntt), 0);

  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
  bool ok = solid && chf && lset && rcCreateHeightfield(&ctx, *solid, tc.width, tc.height, tc.bmin, tc.bmax, tc.cs, tc.ch);
  if (ok) {
    rcMarkWalkableTriangles(&ctx, tc.walkableSlopeAngle, geo.Verts.data(), nv, tileTris.data(), ntt, areas.data());
    ok = rcRasterizeTriangles(&ctx, geo.Verts.data(), nv, tileTris.data(), areas.data(), ntt, *solid, tc.walkableClimb);
  }
  if (ok) {
    // This pass can turn spans walkable, so it runs before the two that take away ledges and spots
    // without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, tc.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, tc.walkableHeight, tc.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, tc.walkableHeight, *solid);
    ok = rcBuildCompactHeightfield(&ctx, tc.walkableHeight, tc.walkableClimb, *solid, *chf) &&
         rcErodeWalkableArea(&ctx, tc.walkableRadius, *chf) &&
         rcBuildHeightfieldLayers(&ctx, *chf, tc.borderSize, tc.walkableHeight, *lset);
  }
  // `ok` is tested first because lset may be null when it is false.
  for (int i = 0; ok && i < std::min(lset->nlayers, kLayersPerTile); ++i) {
    const rcHeightfieldLayer& layer = lset->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = ty;
    header.tlayer = i;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    header.width = (unsigned char)layer.width;
    header.height = (unsigned char)layer.height;
    header.minx = (unsigned char)layer.minx;
    header.maxx = (unsigned char)layer.maxx;
    header.miny = (unsigned char)layer.miny;
    header.maxy = (unsigned char)layer.maxy;
    header.hmin = (unsigned short)layer.hmin;
    header.hmax = (unsigned short)layer.hmax;
    unsigned char* data = nullptr;
    int size = 0;
    // The packed buffer passes to `out`, and Build hands it on or frees it. A layer that fails to
    // pack is skipped.
    if (dtStatusSucceed(
            dtBuildTileCacheLayer(compressor_.get(), &header, layer.heights, layer.areas, layer.cons, &data, &size)))
      out.emplace_back(data, size);
  }
  rcFreeHeightField(solid);
  rcFreeCompactHeightfield(chf);
  rcFreeHeightfieldLayerSet(lset);
}

// On false no mesh is left, not even the previous one, since Clear runs before any check.
bool NavScene::Build(const NavMeshSettings& s, const NavGeometry& geo) {
  Clear();
  settings_ = s;
  const int nv = int(geo.Verts.size() / 3), nt = int(geo.Tris.size() / 3);
  if (nt == 0) return false;

  float bmin[3], bmax[3];
  rcCalcBounds(geo.Verts.data(), nv, bmin, bmax);
  // The bounds can only narrow the area: geometry from -50 to 50 with bounds from -10 to 80 gives
  // -10 to 50. Height is left to the geometry.
  if (s.HasBounds) {
    bmin[0] = std::max(bmin[0], s.BoundsMin.x), bmax[0] = std::min(bmax[0], s.BoundsMax.x);
    bmin[2] = std::max(bmin[2], s.BoundsMin.z), bmax[2] = std::min(bmax[2], s.BoundsMax.z);
    if (bmin[0] >= bmax[0] || bmin[2] >= bmax[2]) return false;
  }
  rcConfig cfg{};
  cfg.cs = s.CellSize;
  cfg.ch = s.CellHeight;
  cfg.walkableSlopeAngle = s.MaxSlope;
  // Height and radius round up and climb rounds down, so the grid never grants more room than the
  // agent has. With cells 0.3 high, a height of 2 becomes 7 cells and a climb of 0.4 becomes 1.
  cfg.walkableHeight = int(std::ceil(s.AgentHeight / cfg.ch));
  cfg.walkableClimb = int(std::floor(s.AgentClimb / cfg.ch));
  cfg.walkableRadius = int(std::ceil(s.AgentRadius / cfg.cs));
  cfg.maxEdgeLen = int(12.f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = std::max(8, s.TileCells);
  // Erosion also eats in from the raster's outer edge; a border wider than the radius keeps that
  // loss outside the tile proper.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  int gw = 0, gh = 0;
  rcCalcGridSize(bmin, bmax, cfg.cs, &gw, &gh);
  // Rounds up so a partial tile still counts: 100 cells at 48 per tile make 3.
  const int tw = (gw + cfg.tileSize - 1) / cfg.tileSize, th = (gh + cfg.tileSize - 1) / cfg.tileSize;
  const float tcs = float(cfg.tileSize) * cfg.cs;

  dtTileCacheParams tcp{};
  dtVcopy(tcp.orig, bmin);
  tcp.cs = cfg.cs;
  tcp.ch = cfg.ch;
  tcp.width = cfg.tileSize;
  tcp.height = cfg.tileSize;
  // The tile cache takes these in world units, unlike the cell counts in cfg.
  tcp.walkableHeight = s.AgentHeight;
  tcp.walkableRadius = s.AgentRadius;
  tcp.walkableClimb = s.AgentClimb;
  tcp.maxSimplificationError = cfg.maxSimplificationError;
  tcp.maxTiles = tw * th * kLayersPerTile;
  tcp.maxObstacles = kMaxObstacles;
  tileCache_ = dtAllocTileCache();
  if (!tileCache_ || dtStatusFailed(tileCache_->init(&tcp, alloc_.get(), compressor_.get(), process_.get()))) {
    Log::Error("Navigation: the tile cache could not be set up.");
    Clear();
    return false;
  }

  dtNavMeshParams np{};
  dtVcopy(np.orig, bmin);
  np.tileWidth = tcs;
  np.tileHeight = tcs;
  // Tile and polygon bits share 22 bits of a 32-bit reference, leaving Detour the 10 it demands
  // for its salt. For 5 by 4 tiles, 80 layers round to 128: 7 tile bits, and 15 bits or 32768
  // polygons per tile. The cap of 14 leaves at least 256 polygons.
  const int tileBits = std::min(Log2(NextPow2(tw * th * kLayersPerTile)), 14);
  np.maxTiles = 1 << tileBits;
  np.maxPolys = 1 << (22 - tileBits);
  navMesh_ = dtAllocNavMesh();
  query_ = dtAllocNavMeshQuery();
  if (!navMesh_ || dtStatusFailed(navMesh_->init(&np)) || !query_ || dtStatusFailed(query_->init(navMesh_, 2048))) {
    Log::Error("Navigation: the mesh could not be set up.");
    Clear();
    return false;
  }

  // Tiles are independent: rasterize them on a few threads, then hand the
  // layers to the tile cache in tile order so the mesh is the same every run.
  std::vector<std::vector<std::pair<unsigned char*, int>>> layers(size_t(tw * th));
  // Each index is handed out once, so every worker writes its own slot of `layers` without a lock;
  // the geometry and config are only read.
  std::atomic<int> next{0};
  auto worker = [&] {
    rcContext ctx(false);
    std::vector<int> tileTris;
    std::vector<unsigned char> areas;
    for (int i; (i = next.fetch_add(1)) < tw * th;)
      BuildTile(ctx, cfg, geo, bmin, bmax, i % tw, i / tw, tileTris, areas, layers[size_t(i)]);
  };
#if defined(__EMSCRIPTEN__)
  const int threads = 1;  // the browser build has no threads
#else
  // hardware_concurrency may report 0, which the clamp lifts to 1.
  const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, std::min(8, tw * th));
#endif
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too.
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
  // On success the tile cache owns the buffer and frees it; on failure it is still ours to free.
  for (auto& tile : layers)
    for (auto [data, size] : tile)
      if (dtStatusFailed(tileCache_->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) dtFree(data);
  // addTile only stores layers; this turns them into mesh polygons.
  for (int ty = 0; ty < th; ++ty)
    for (int tx = 0; tx < tw; ++tx) tileCache_->buildNavMeshTilesAt(tx, ty, navMesh_);

  crowd_ = dtAllocCrowd();
  if (!crowd_ || !crowd_->init(kMaxAgents, 2.f, navMesh_)) {
    Log::Error("Navigation: the crowd could not be set up.");
    Clear();
    return false;
  }
  // Slot 0 is the one Params selects for every agent, so this tunes them all.
  dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  crowd_->setObstacleAvoidanceParams(0, &avoid);
  CarveAll();  // furniture placed at load is cut out before anyone walks
  // Comes after carving so that agents are set on the mesh as cut. One too far from it stays
  // registered with index -1.
  for (auto& a : agents_) Place(*a);
  return true;
}

}  // namespace Engine::NavDetail
