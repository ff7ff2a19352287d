#include "platform/window/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Input.h"

namespace Engine {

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
  ++frames_;
  Draw(w_, h_);
}

}  // namespace Engine
