#pragma once
// The OpenGL 3.3 renderer: draws every MeshRenderer from Camera::Main() into an
// offscreen target at the render size, scales it to the window, then paints
// the overlay over it. Owns the window so the GL context outlives its objects.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/Matrix4.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/Window.h"

namespace Engine {

class MeshRenderer;
class Material;

class GlRenderer final : public SceneRenderer {
 public:
  // Null with `error` set when no window or GL 3.3 core context can be had.
  static std::unique_ptr<GlRenderer> Create(int width, int height, std::string& error);
  ~GlRenderer() override;

  Window& GetWindow() { return *window_; }
  bool Windowed() const override { return true; }
  int MsaaSamples() const { return samples_; }
  // Draw calls issued by the last frame (after culling).
  int LastDrawCalls() const { return drawCalls_; }
  // An overlay painter that lives as long as the window.
  void AdoptPainter(int painterId) { painters_.push_back(painterId); }

 protected:
  void Draw(int renderW, int renderH) override;

 private:
  GlRenderer() = default;
  bool Init(std::string& error);
  void EnsureTarget(int w, int h);
  void ReleaseTarget();
  // One instance's worth of per-object data, as the lit shader reads it.
  struct Instance {
    float Model[16];
    float Normal[9];
    float Color[4];
    float Emission[3];
  };
  static Instance MakeInstance(const Matrix4& model, Vector3 scale, const Material& m);
  // Uploads `n` instances and draws them as one call of mesh `type`.
  void DrawInstances(int type, const Instance* data, size_t n);
  void DrawOutlines(const Matrix4& viewProj, Vector3 camPos, float widthScale);

  std::unique_ptr<Window> window_;  // first member: destroyed last
  unsigned lit_ = 0, outline_ = 0, vao_ = 0, vbo_ = 0;
  struct LitUniforms {
    int ViewProj, Ambient, LightDir, LightColor;
  } lu_{};
  unsigned instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;  // in instances
  std::array<std::vector<Instance>, 5> opaque_;  // by mesh type; kept between frames
  struct OutlineUniforms {
    int Model, ViewProj, CamPos, Width, Color;
  } ou_{};
  std::array<int, 5> first_{}, count_{};
  std::array<float, 5> radius_{};
  unsigned msFbo_ = 0, msColor_ = 0, msDepth_ = 0, fbo_ = 0, color_ = 0, depth_ = 0;
  int targetW_ = 0, targetH_ = 0, samples_ = 0;
  int drawCalls_ = 0;

  struct Transparent {
    float Distance;
    int Mesh;
    Instance Data;
  };
  std::vector<Transparent> transparent_;
  std::vector<MeshRenderer*> scratch_;
  std::vector<int> painters_;
};

}  // namespace Engine
