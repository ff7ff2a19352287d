#pragma once
// The render pass as a service. Headless runs install this base, which draws
// nothing but keeps the size the 3D pass would render at; the window installs
// the OpenGL renderer in its place (GetService<SceneRenderer>() finds either).
#include <cstdint>
#include <string_view>

#include "platform/core/Runtime.h"

namespace Engine {

enum class ShadowQuality { Off, Low, High };

// How the window draws the store; read by the renderer every frame.
namespace Graphics {
ShadowQuality Shadows();
void SetShadows(ShadowQuality q);
// "off", "low" or "high"; false for anything else.
bool ParseShadows(std::string_view text, ShadowQuality& out);
const char* ShadowsName(ShadowQuality q);
// Samples per pixel of the 3D pass (0, 2, 4 or 8). Auto: 4 on a graphics
// card, none on a software renderer, where it would halve the frame rate.
inline constexpr int kAutoMultisampling = -1;
int Multisampling();
void SetMultisampling(int samples);
// Share of each side of the window the 3D pass draws on a software rasteriser
// (the picture is scaled up to the window): the store's pixels are most of its
// frame there. 1 draws every pixel; kept within [0.25, 1].
inline constexpr float kDefaultSoftwareDetail = 0.5f;
float SoftwareDetail();
void SetSoftwareDetail(float share);
// The plain look: flat colours, the sun alone, no textures, shadows nor lamps.
bool FlatLook();
void SetFlatLook(bool flat);
}  // namespace Graphics

class SceneRenderer : public Service {
 public:
  // Screen size times the resolution scale (clamped to [0.1, 2]), at least 1 x 1.
  static void ComputeRenderSize(int screenW, int screenH, float scale, int& w, int& h);

  // The size used by the last frame (before any frame: the size it would use now).
  int RenderWidth() const;
  int RenderHeight() const;
  uint64_t FramesRendered() const { return frames_; }
  virtual bool Windowed() const { return false; }

  void AfterLateUpdate() final;

 protected:
  virtual void Draw(int renderW, int renderH) { (void)renderW; (void)renderH; }

 private:
  int w_ = 0, h_ = 0;
  uint64_t frames_ = 0;
};

}  // namespace Engine
