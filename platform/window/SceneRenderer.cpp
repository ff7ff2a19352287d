/*
 * Keeps the process-wide look settings and the size of the 3D pass. The sample and detail setters
 * bring a value into range before storing it, so readers need no checks. Each AfterLateUpdate
 * works out the size anew, counts the frame and calls Draw; from then on the size getters report
 * that stored size.
 */
#include "platform/window/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Input.h"

namespace Engine {

namespace Graphics {
namespace {
ShadowQuality g_shadows = ShadowQuality::High;
int g_samples = kAutoMultisampling;
bool g_flat = false;
float g_softwareDetail = kDefaultSoftwareDetail;
}  // namespace
float SoftwareDetail() { return g_softwareDetail; }
// std::clamp would let NaN through, so it becomes 1 here, as do infinities.
void SetSoftwareDetail(float share) { g_softwareDetail = std::isfinite(share) ? std::clamp(share, 0.25f, 1.f) : 1.f; }
ShadowQuality Shadows() { return g_shadows; }
void SetShadows(ShadowQuality q) { g_shadows = q; }
bool ParseShadows(std::string_view t, ShadowQuality& out) {
  for (ShadowQuality q : {ShadowQuality::Off, ShadowQuality::Low, ShadowQuality::High})
    if (t == ShadowsName(q)) { out = q; return true; }
  return false;
}
const char* ShadowsName(ShadowQuality q) {
  return q == ShadowQuality::Off ? "off" : q == ShadowQuality::Low ? "low" : "high";
}
int Multisampling() { return g_samples; }
void SetMultisampling(int samples) {
  // Rounds down to a supported count: 7 gives 4, 1 gives 0, 16 gives 8.
  g_samples = samples < 0 ? kAutoMultisampling : samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}
bool FlatLook() { return g_flat; }
void SetFlatLook(bool flat) { g_flat = flat; }
}  // namespace Graphics

void SceneRenderer::ComputeRenderSize(int screenW, int screenH, float scale, int& w, int& h) {
  if (!std::isfinite(scale)) scale = 1;
  scale = std::clamp(scale, 0.1f, 2.f);
  w = std::max(1, int(std::lround(float(screenW) * scale)));
  h = std::max(1, int(std::lround(float(screenH) * scale)));
}

int SceneRenderer::RenderWidth() const {
  if (frames_) return w_;
  int w, h;
  ComputeRenderSize(Screen::Width(), Screen::Height(), Screen::ResolutionScale(), w, h);
  return w;
}

int SceneRenderer::RenderHeight() const {
  if (frames_) return h_;
  int w, h;
  ComputeRenderSize(Screen::Width(), Screen::Height(), Screen::ResolutionScale(), w, h);
  return h;
}

void SceneRenderer::AfterLateUpdate() {
  ComputeRenderSize(Screen::Width(), Screen::Height(), Screen::ResolutionScale(), w_, h_);
  // Counted before Draw, so inside it the getters already return this frame's size.
  ++frames_;
  Draw(w_, h_);
}

}  // namespace Engine
