#pragma once
// Sorts the sun's shadow casters into those that stand still and those that
// move. The still ones are drawn into a shadow map kept until one of them
// changes; the moving ones (walking customers, a carried box) into a second,
// small pass every frame, so a customer's swinging arm does not redraw the
// whole store's shadows. No GL here: the renderer asks, then draws.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

// The part of a shadow map that some casters fall on, as the tiles of a
// 32 x 32 grid over the map they touch: the moving casters are drawn into a
// copy of the kept map, and next frame only their tiles are copied back
// (casters spread over the store, as a delivery's packs, touch a few tiles,
// not the whole box around them).
struct ShadowArea {
  static constexpr int kTiles = 32;
  std::array<uint32_t, kTiles> Rows{};  // bit x of row y: tile (x, y) touched
  // A caster's bounding sphere (centre in world space, radius in metres) seen
  // through the light's view-projection (16 floats, column-major, orthographic).
  void Add(const float* viewProj, const float centre[3], float radius);
  // The touched tiles of a `size`-texel map, each row's neighbours joined:
  // x0, y0, x1, y1 in texels, four ints a rectangle. `rects` is replaced.
  void Runs(int size, std::vector<int>& rects) const;
};

class ShadowCasters {
 public:
  // Frames a caster must keep still before it joins the kept map (two seconds
  // at 60 frames a second): a customer pausing at a shelf or the counter stays
  // in the small moving pass, instead of drawing the whole map again twice.
  static constexpr uint32_t kSettleFrames = 120;

  // Starts a frame; `view` is the light's view-projection (16 floats): when it
  // changes every still shadow is drawn again.
  void Begin(const float* view);
  // Where a caster's shadow goes this frame: the moving pass, the kept map
  // as it is, or the kept map, drawn into it this frame (it just settled).
  enum class Pass { Moving, Kept, Joins };
  // One caster's placement this frame (16 floats).
  Pass Sort(const void* key, const float* model);
  // As Sort: true when it moves (the moving pass), false for the kept map.
  bool Add(const void* key, const float* model) { return Sort(key, model) == Pass::Moving; }
  // Ends the frame: decides whether the kept map is drawn whole, forgets
  // casters not seen for a while.
  void End();

  // After End: true when the kept map must be cleared and drawn whole (a
  // caster in it moved or went, the light moved). Otherwise only the casters
  // that joined this frame are drawn into it: a shadow added to a depth map
  // needs nothing else redrawn, so a delivery's settling boxes cost a few
  // draws, not a whole map.
  bool RedrawAll() const { return redrawAll_; }
  int Joined() const { return joined_; }

  // Changes whenever the kept map must be drawn again (a still caster came,
  // went, started moving or settled; the light moved).
  uint64_t StillSignature() const { return still_; }
  int MovingCount() const { return moving_; }

 private:
  struct State {
    uint64_t Hash = 0;
    uint32_t Still = 0;     // frames since it last moved
    uint32_t LastSeen = 0;  // frame number
    uint32_t Kept = 0;      // the kept map's drawing it is in (0: none)
  };
  std::unordered_map<const void*, State> states_;
  uint64_t still_ = 0, view_ = 0, lastView_ = 0;
  uint32_t frame_ = 0;
  uint32_t drawing_ = 1;  // counts the kept map's whole redraws
  int moving_ = 0, joined_ = 0, inMap_ = 0, seenInMap_ = 0;
  bool redrawAll_ = true, loading_ = true;
};

}  // namespace Engine
