#pragma once
// Sorts the sun's shadow casters into those that stand still and those that
// move. The still ones are drawn into a shadow map kept until one of them
// changes; the moving ones (walking customers, a carried box) into a second,
// small pass every frame, so a customer's swinging arm does not redraw the
// whole store's shadows. No GL here: the renderer asks, then draws.
#include <cstdint>
#include <unordered_map>

namespace Engine {

class ShadowCasters {
 public:
  // Frames a caster must keep still before it joins the kept map (two seconds
  // at 60 frames a second): a customer pausing at a shelf or the counter stays
  // in the small moving pass, instead of drawing the whole map again twice.
  static constexpr uint32_t kSettleFrames = 120;

  // Starts a frame; `view` is the light's view-projection (16 floats): when it
  // changes every still shadow is drawn again.
  void Begin(const float* view);
  // One caster's placement this frame (16 floats). True: it moves, draw it in
  // the moving pass; false: it belongs to the kept map.
  bool Add(const void* key, const float* model);
  // Ends the frame: forgets casters not seen for a while.
  void End();

  // Changes whenever the kept map must be drawn again (a still caster came,
  // went, started moving or settled; the light moved).
  uint64_t StillSignature() const { return still_; }
  int MovingCount() const { return moving_; }

 private:
  struct State {
    uint64_t Hash = 0;
    uint32_t Still = 0;     // frames since it last moved
    uint32_t LastSeen = 0;  // frame number
  };
  std::unordered_map<const void*, State> states_;
  uint64_t still_ = 0, view_ = 0;
  uint32_t frame_ = 0;
  int moving_ = 0;
};

}  // namespace Engine
