#pragma once
// The OpenGL 3.3 renderer: draws every MeshRenderer from Camera::Main() into an
// offscreen target at the render size, scales it to the window, then paints
// the overlay over it. Owns the window so the GL context outlives its objects.
//
// The store's look: textures made in code (one array, so every mesh type is
// still one instanced draw call), per-pixel sun and point lamps, the sun's
// shadow map (what stands still is kept, drawn again only when that changes or
// the shadowed area moves; each frame the moving casters are drawn into a copy
// of it, where they are), a sky
// behind everything, filmic tone mapping and darkening toward the floor. Graphics::FlatLook() draws the plain
// flat-coloured pass instead.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/Matrix4.h"
#include "platform/window/Mesh.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/ShadowCasters.h"
#include "platform/window/Window.h"

namespace Engine {

class Camera;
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
  // True on a software rasteriser (llvmpipe and the like).
  bool SoftwareRenderer() const { return software_; }
  // Draw calls issued by the last frame (after culling).
  int LastDrawCalls() const { return drawCalls_; }
  // Times the map of still shadows has been drawn (it is kept while they stay still).
  uint64_t ShadowPasses() const { return shadowPasses_; }
  // Frames that drew moving casters' shadows, and how many casters the last frame had moving.
  uint64_t MovingShadowPasses() const { return movingPasses_; }
  int MovingCasters() const { return casters_.MovingCount(); }
  // An overlay painter that lives as long as the window.
  void AdoptPainter(int painterId) { painters_.push_back(painterId); }

 protected:
  void Draw(int renderW, int renderH) override;

 private:
  GlRenderer() = default;
  bool Init(std::string& error);
  void EnsureTarget(int w, int h);
  void ReleaseTarget();
  int WantedSamples() const;
  // One instance's worth of per-object data, as the shaders read it.
  struct Instance {
    float Model[16];
    float Normal[9];
    float Color[4];
    float Emission[3];
    float Tex[2];  // texture layer (-1: none), repeats per metre (0: each face once)
  };
  static Instance MakeInstance(const Matrix4& model, Vector3 scale, const Material& m);
  // Uploads `n` instances and draws them as one call of mesh `type`.
  void DrawInstances(int type, const Instance* data, size_t n);
  void DrawOutlines(const Matrix4& viewProj, Vector3 camPos, float widthScale);
  // Paints the textures asked for since the last frame into the array.
  void UpdateTextures();
  void EnsureShadowMap(int size);
  static void MakeDepthTarget(unsigned& fbo, unsigned& tex, int size);
  // The sun's view over the area around `focus`; returns the texel size in metres.
  Matrix4 ShadowViewProj(Vector3 toLight, Vector3 focus, float& texel) const;
  void DrawShadowMaps(const Matrix4& lightViewProj);
  // The lists' depth into `fbo`, cleared first unless they are added to what it holds.
  void DrawDepth(unsigned fbo, int size, const std::array<std::vector<Instance>, PrimitiveTypeCount>& lists,
                 bool clear = true);
  void DrawSky(const Camera& cam, Quaternion rot);
  void SetLights(Vector3 camPos);
  // The `rw` x `rh` 3D image over the whole `ww` x `wh` window.
  void Present(int rw, int rh, int ww, int wh);
  // Makes lit_ the lit program for `q`, linked on first use; false if it would not link.
  bool UseLitVariant(ShadowQuality q, std::string& error);

  std::unique_ptr<Window> window_;  // first member: destroyed last
  unsigned lit_ = 0, flat_ = 0, depth_ = 0, outline_ = 0, sky_ = 0, present_ = 0, vao_ = 0, vbo_ = 0;
  static constexpr int kPresentUnit = 2;  // apart from the units the lit pass samples
  struct LitUniforms {
    int ViewProj, ShadowMat, MeshHalf, Ambient, LightDir, LightColor, ShadowTexel, PointCount, PointPos, PointColor,
        FloorY, Textures, ShadowMap, NormalBias, Exposure;
  } lu_{};  // of lit_
  // One lit program per shadow quality, the quality compiled in: a software
  // rasteriser runs both sides of a branch, so a uniform choice costs as if taken.
  std::array<unsigned, 3> lits_{};
  std::array<LitUniforms, 3> litUniforms_{};
  std::array<bool, 3> litRefused_{};
  struct FlatUniforms {
    int ViewProj, Ambient, LightDir, LightColor;
  } fu_{};
  int depthViewProj_ = -1;
  struct SkyUniforms {
    int Forward, Right, Up, Zenith, Horizon, Ground;
  } su_{};
  unsigned instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;  // in instances
  struct Keyed {
    float Distance;
    Instance Data;
  };
  std::array<std::vector<Keyed>, PrimitiveTypeCount> opaque_;  // by mesh type; kept between frames
  std::vector<Instance> sorted_;              // one type's, nearest first, so hidden pixels are skipped
  std::array<std::vector<Instance>, PrimitiveTypeCount> still_, moving_;  // what the two shadow maps draw
  std::array<std::vector<Instance>, PrimitiveTypeCount> joining_;  // still ones new to the kept map this frame
  ShadowCasters casters_;
  ShadowArea movingArea_;  // where this frame's moving casters fall on the maps
  struct OutlineUniforms {
    int Model, ViewProj, CamPos, Width, Color;
  } ou_{};
  std::array<int, PrimitiveTypeCount> first_{}, count_{};
  std::array<float, PrimitiveTypeCount> radius_{};
  std::array<Vector3, PrimitiveTypeCount> half_{};
  unsigned msFbo_ = 0, msColor_ = 0, msDepth_ = 0, fbo_ = 0, color_ = 0 /* a texture */, depth_rb_ = 0;
  int targetW_ = 0, targetH_ = 0, samples_ = 0, maxSamples_ = 0;
  bool software_ = false;
  int drawCalls_ = 0;

  unsigned textures_ = 0;  // GL_TEXTURE_2D_ARRAY, one layer per texture
  int textureLayers_ = 0, texturesPainted_ = 0;

  // The kept map of still shadows, and the one the lit pass reads: a copy with this frame's moving casters drawn in.
  unsigned shadowFbo_ = 0, shadowTex_ = 0, frameFbo_ = 0, frameTex_ = 0;
  bool frameStale_ = true;                 // the copy must be taken whole
  std::vector<int> movedRects_;            // where last frame's moving casters were drawn into it (ShadowArea::Runs)

  int shadowSize_ = 0;
  uint64_t shadowSignature_ = 0, shadowPasses_ = 0, movingPasses_ = 0;

  struct PointLight {
    float Pos[4];
    float Color[3];
    float Distance;
  };
  std::vector<PointLight> points_;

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
