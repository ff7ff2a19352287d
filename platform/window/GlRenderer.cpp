#include "platform/window/GlRenderer.h"

#include "platform/window/Gl.h"

#include <imgui.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/core/Overlay.h"
#include "platform/window/Camera.h"
#include "platform/window/Lighting.h"
#include "platform/window/MeshRenderer.h"
#include "platform/window/Outline.h"
#include "platform/window/Presentation.h"
#include "platform/window/TextureArt.h"
#include "platform/window/Textures.h"

namespace Engine {
namespace {

// Per-object data comes as instance attributes: one draw call per mesh type.
#define SHOPFRONT_INSTANCE_INPUTS \
  "layout(location = 0) in vec3 aPos;\n" \
  "layout(location = 1) in vec3 aNormal;\n" \
  "layout(location = 2) in mat4 iModel;\n" \
  "layout(location = 6) in mat3 iNormal;\n" \
  "layout(location = 9) in vec4 iColor;\n" \
  "layout(location = 10) in vec3 iEmission;\n"

// The plain look.
const char* kFlatVs = SHOPFRONT_INSTANCE_INPUTS R"(uniform mat4 uViewProj;
out vec3 vNormal;
flat out vec4 vColor;
flat out vec3 vEmission;
void main() {
  vNormal = iNormal * aNormal;
  vColor = iColor;
  vEmission = iEmission;
  gl_Position = uViewProj * (iModel * vec4(aPos, 1.0));
})";

// Lambert sun plus a sky/ground tint on the ambient, so faces turned away still read.
const char* kFlatFs = R"(in vec3 vNormal;
flat in vec4 vColor;
flat in vec3 vEmission;
uniform vec3 uAmbient, uLightDir, uLightColor;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float sun = max(dot(n, uLightDir), 0.0);
  float sky = 0.8 + 0.2 * n.y;
  vec3 c = vColor.rgb * (uAmbient * sky + uLightColor * sun) + vEmission;
  fragColor = vec4(c, vColor.a);
})";

// The store's look. Texture coordinates come from the position: in world
// metres along the face's main axes for tiled surfaces, or spread once over
// each face of the mesh (labels read the right way round from outside).
const char* kLitVs = SHOPFRONT_INSTANCE_INPUTS R"(layout(location = 11) in vec2 iTex;
uniform mat4 uViewProj, uShadowMat;
uniform vec3 uMeshHalf, uLightDir;
uniform float uNormalBias;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vShadow;
flat out vec4 vColor;
flat out vec3 vEmission;
flat out float vLayer;
invariant gl_Position;
void main() {
  vec4 w = iModel * vec4(aPos, 1.0);
  vec3 n = normalize(iNormal * aNormal);
  vWorld = w.xyz;
  vNormal = n;
  vColor = iColor;
  vEmission = iEmission;
  vLayer = iTex.x;
  if (iTex.y > 0.0) {
    vec3 a = abs(n);
    vUv = (a.y >= max(a.x, a.z) ? w.xz : (a.x >= a.z ? w.zy : w.xy)) * iTex.y;
  } else {
    vec3 p = aPos / uMeshHalf * 0.5;
    vec3 a = abs(aNormal);
    if (a.z >= max(a.x, a.y)) vUv = vec2(0.5 - sign(aNormal.z) * p.x, 0.5 + p.y);
    else if (a.x >= a.y) vUv = vec2(0.5 + sign(aNormal.x) * p.z, 0.5 + p.y);
    else vUv = vec2(0.5 + p.x, 0.5 - sign(aNormal.y) * p.z);
  }
  // Looked up off the surface by a texel or a few, more on faces slanted to
  // the sun, so the filter's wider taps do not find the face itself (acne).
  float slant = 1.0 - clamp(dot(n, uLightDir), 0.0, 1.0);
  vShadow = (uShadowMat * vec4(w.xyz + n * (uNormalBias * (1.0 + 2.0 * slant)), 1.0)).xyz;
  gl_Position = uViewProj * w;
})";

// Lit in linear light (colours squared in, square root out: a cheap gamma 2)
// and tone mapped with a filmic curve, so bright patches roll off instead of
// clipping and shade keeps its colour.
const char* kLitFs = R"(in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vShadow;
flat in vec4 vColor;
flat in vec3 vEmission;
flat in float vLayer;
uniform sampler2DArray uTextures;
uniform sampler2DShadow uShadowMap;  // what stands still, with this frame's moving casters drawn in
uniform float uShadowTexel, uExposure;
uniform vec3 uAmbient, uLightDir, uLightColor;
uniform int uPointCount;
uniform vec4 uPointPos[4];
uniform vec3 uPointColor[4];
uniform float uFloorY;
out vec4 fragColor;
// SHADOW_TAPS (0, 1 or 4) is defined ahead of this source, one program each.
float Sunlit() {
#if SHADOW_TAPS == 0
  return 1.0;
#else
  if (any(lessThan(vShadow, vec3(0.0))) || any(greaterThan(vShadow, vec3(1.0)))) return 1.0;
#if SHADOW_TAPS == 1
  return texture(uShadowMap, vShadow);
#else
  // Four filtered taps on a rotated square, each itself a 2 x 2 compare: a soft edge with no stair steps.
  vec2 a = vec2(0.5, 1.2) * uShadowTexel, b = vec2(1.2, -0.5) * uShadowTexel;
  return 0.25 * (texture(uShadowMap, vShadow + vec3(a, 0.0)) + texture(uShadowMap, vShadow - vec3(a, 0.0)) +
                 texture(uShadowMap, vShadow + vec3(b, 0.0)) + texture(uShadowMap, vShadow - vec3(b, 0.0)));
#endif
#endif
}
vec3 Filmic(vec3 x) {
  x *= uExposure;
  return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
void main() {
  vec3 n = normalize(vNormal);
  vec3 tex = vLayer >= 0.0 ? texture(uTextures, vec3(vUv, vLayer)).rgb : vec3(1.0);
  vec3 albedo = vColor.rgb * tex;
  albedo *= albedo;
  float ndl = dot(n, uLightDir);
  float sun = ndl > 0.0 ? ndl * Sunlit() : 0.0;
  // Upright faces darken toward the floor and the floor a little everywhere: the look of ambient occlusion.
  float ao = mix(mix(0.55, 1.0, smoothstep(0.0, 0.7, vWorld.y - uFloorY)), 0.9, max(n.y, 0.0));
  // The sky lights faces turned up, the ground bounces a little onto those turned down.
  vec3 hemi = mix(vec3(0.62, 0.6, 0.58), vec3(1.0), 0.5 + 0.5 * n.y);
  vec3 light = uAmbient * hemi * ao + uLightColor * sun;
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPos[i].xyz - vWorld;
    float d2 = dot(d, d);
    float fade = max(1.0 - d2 * uPointPos[i].w, 0.0);
    light += uPointColor[i] * (fade * fade * max(dot(n, d * inversesqrt(d2)), 0.0) * ao);
  }
  // A textured face glows with its picture (the computer's screen).
  vec3 glow = vEmission * tex;
  fragColor = vec4(sqrt(Filmic(albedo * light + glow * glow)), vColor.a);
})";

// Behind everything: the sky's gradient down to the horizon, then the ground's
// colour. One triangle over the screen at the far plane, so only pixels left
// empty run it.
const char* kSkyVs = R"(uniform vec3 uForward, uRight, uUp;
out vec3 vDir;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vDir = uForward + p.x * uRight + p.y * uUp;
  gl_Position = vec4(p, 1.0, 1.0);
})";

const char* kSkyFs = R"(in vec3 vDir;
uniform vec3 uZenith, uHorizon, uGround;
out vec4 fragColor;
void main() {
  float y = normalize(vDir).y;
  vec3 c = y > 0.0 ? mix(uHorizon, uZenith, sqrt(y)) : mix(uHorizon, uGround, min(-y * 6.0, 1.0));
  fragColor = vec4(c, 1.0);
})";

// The 3D image onto the window, filtered when it was drawn smaller: one
// triangle over the screen, cheaper for a software rasteriser than a blit.
const char* kPresentVs = R"(out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
})";

const char* kPresentFs = R"(in vec2 vUv;
uniform sampler2D uImage;
out vec4 fragColor;
void main() { fragColor = texture(uImage, vUv); })";

// The shadow map: depth alone, from the sun.
// Its positions match the lit pass's to the bit (invariant, the same sums),
// so the depth drawn first is the depth the lit pass finds.
const char* kDepthVs = R"(layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 iModel;
uniform mat4 uViewProj;
invariant gl_Position;
void main() {
  vec4 w = iModel * vec4(aPos, 1.0);
  gl_Position = uViewProj * w;
})";

const char* kDepthFs = R"(void main() {})";

// The outline hull: every vertex pushed away from the mesh centre by a width
// that grows with distance, so the line keeps its size on screen.
const char* kOutlineVs = R"(layout(location = 0) in vec3 aPos;
uniform mat4 uModel, uViewProj;
uniform vec3 uCamPos;
uniform float uWidth;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vec3 d = w.xyz - uModel[3].xyz;
  float len = length(d);
  if (len > 1e-5) d /= len;
  w.xyz += d * uWidth * max(length(w.xyz - uCamPos), 0.01);
  gl_Position = uViewProj * w;
})";

const char* kOutlineFs = R"(uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; })";

void SetColor(int loc, Color c) { glUniform4f(loc, c.r, c.g, c.b, c.a); }
// The lit look works in linear light: colours as set are squared (gamma 2) first.
Color Linear(Color c) { return {c.r * c.r, c.g * c.g, c.b * c.b, c.a}; }
void SetVec3(int loc, Vector3 v) { glUniform3f(loc, v.x, v.y, v.z); }

// With (A, B, C) of length 1, A x + B y + C z + D is the distance from the plane, positive on the
// inner side.
struct Plane {
  float A, B, C, D;
};

// The six frustum planes of a view-projection matrix, pointing inwards.
void FrustumPlanes(const Matrix4& m, Plane out[6]) {
  for (int i = 0; i < 6; ++i) {
    // A point is inside when -w <= x, y, z <= w in clip space, and each bound is row 3 plus or
    // minus one other row. For i = 3 that is row 3 minus row 1: w - y >= 0, the top plane.
    int row = i / 2;
    float s = (i % 2) ? -1.f : 1.f;
    Plane p{m.At(3, 0) + s * m.At(row, 0), m.At(3, 1) + s * m.At(row, 1), m.At(3, 2) + s * m.At(row, 2),
            m.At(3, 3) + s * m.At(row, 3)};
    // Scaled to unit normals so that Visible can compare distances with a radius in world units.
    float n = std::sqrt(p.A * p.A + p.B * p.B + p.C * p.C);
    out[i] = {p.A / n, p.B / n, p.C / n, p.D / n};
  }
}

// Errs on the side of drawing: a sphere outside near a corner may pass, but one that reaches into
// the frustum is not rejected.
bool Visible(const Plane planes[6], Vector3 c, float radius) {
  for (int i = 0; i < 6; ++i)
    if (planes[i].A * c.x + planes[i].B * c.y + planes[i].C * c.z + planes[i].D < -radius) return false;
  return true;
}

constexpr int kTextureSize = 256;

// Bytes of a square RGBA picture and all its halvings down to 1 x 1.
size_t MipChainBytes(int size) {
  size_t bytes = 0;
  for (; size >= 1; size /= 2) bytes += size_t(size) * size_t(size) * 4;
  return bytes;
}

// The next mipmap level: each texel the mean of the 2 x 2 above it.
void HalveRgba(const uint8_t* src, int size, uint8_t* dst) {
  const int half = size / 2;
  const size_t row = size_t(size) * 4;
  for (int y = 0; y < half; ++y)
    for (int x = 0; x < half; ++x)
      for (int c = 0; c < 4; ++c) {
        const uint8_t* p = src + size_t(2 * y) * row + size_t(2 * x) * 4 + size_t(c);
        dst[(size_t(y) * size_t(half) + size_t(x)) * 4 + size_t(c)] = uint8_t((p[0] + p[4] + p[row] + p[row + 4] + 2) / 4);
      }
}
// The bound 2D texture filters linearly and clamps at its edges.
void LinearClamped() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
constexpr int kMaxPointLights = 4;
constexpr float kShadowHalfExtent = 20.f;  // metres either side of the shadowed area's centre
constexpr float kShadowSnap = 4.f;         // the area moves in steps, so the map is kept while walking about

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(int width, int height, std::string& error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  // The window comes first because Init's GL calls need its context. On failure the partly built
  // renderer is destroyed on return.
  r->window_ = Window::Open(width, height, error);
  if (!r->window_ || !r->Init(error)) return nullptr;
  return r;
}

bool GlRenderer::Init(std::string& error) {
  if (!UseLitVariant(Graphics::Shadows(), error)) return false;
  flat_ = Gl::LinkProgram(kFlatVs, kFlatFs, error);
  depth_ = flat_ ? Gl::LinkProgram(kDepthVs, kDepthFs, error) : 0;
  outline_ = depth_ ? Gl::LinkProgram(kOutlineVs, kOutlineFs, error) : 0;
  sky_ = outline_ ? Gl::LinkProgram(kSkyVs, kSkyFs, error) : 0;
  present_ = sky_ ? Gl::LinkProgram(kPresentVs, kPresentFs, error) : 0;
  if (!flat_ || !depth_ || !outline_ || !sky_ || !present_) return false;
  glUseProgram(present_);
  glUniform1i(glGetUniformLocation(present_, "uImage"), kPresentUnit);
  glUseProgram(0);
  auto sky = [&](const char* name) { return glGetUniformLocation(sky_, name); };
  su_ = {sky("uForward"), sky("uRight"), sky("uUp"), sky("uZenith"), sky("uHorizon"), sky("uGround")};
  fu_ = {glGetUniformLocation(flat_, "uViewProj"), glGetUniformLocation(flat_, "uAmbient"),
         glGetUniformLocation(flat_, "uLightDir"), glGetUniformLocation(flat_, "uLightColor")};
  depthViewProj_ = glGetUniformLocation(depth_, "uViewProj");
  ou_ = {glGetUniformLocation(outline_, "uModel"), glGetUniformLocation(outline_, "uViewProj"),
         glGetUniformLocation(outline_, "uCamPos"), glGetUniformLocation(outline_, "uWidth"),
         glGetUniformLocation(outline_, "uColor")};

  // Every primitive in one buffer: one vertex array for the whole frame.
  std::vector<MeshVertex> all;
  for (int t = 0; t < PrimitiveTypeCount; ++t) {
    const MeshData& m = GetPrimitiveMesh(PrimitiveType(t));
    first_[size_t(t)] = int(all.size());
    count_[size_t(t)] = int(m.Vertices.size());
    Vector3 ext = (m.BoundsMax - m.BoundsMin) * 0.5f;
    radius_[size_t(t)] = ext.Magnitude();
    half_[size_t(t)] = {std::max(ext.x, 1e-3f), std::max(ext.y, 1e-3f), std::max(ext.z, 1e-3f)};
    all.insert(all.end(), m.Vertices.begin(), m.Vertices.end());
  }
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(all.size() * sizeof(MeshVertex)), all.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, Normal)));
  glGenBuffers(1, &instanceVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  for (GLuint loc = 2; loc <= 11; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);

  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  maxSamples_ = int(maxSamples);
  const char* who = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string name = who ? who : "";
  software_ = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
              name.find("Software") != std::string::npos || name.find("swrast") != std::string::npos;
  samples_ = WantedSamples();
  EnsureShadowMap(1);  // a valid depth texture is bound even with shadows off
  return glGetError() == GL_NO_ERROR;
}

bool GlRenderer::UseLitVariant(ShadowQuality q, std::string& error) {
  const size_t v = size_t(q);
  if (!lits_[v] && !litRefused_[v]) {
    static constexpr const char* kTaps[] = {"#define SHADOW_TAPS 0\n", "#define SHADOW_TAPS 1\n",
                                            "#define SHADOW_TAPS 4\n"};
    const std::string fs = std::string(kTaps[v]) + kLitFs;
    const unsigned p = Gl::LinkProgram(kLitVs, fs.c_str(), error);
    litRefused_[v] = !p;  // not tried again every frame
    if (!p) return false;
    auto at = [&](const char* name) { return glGetUniformLocation(p, name); };
    LitUniforms& u = litUniforms_[v];
    u = {at("uViewProj"),    at("uShadowMat"),  at("uMeshHalf"), at("uAmbient"),  at("uLightDir"),
         at("uLightColor"),  at("uShadowTexel"), at("uPointCount"), at("uPointPos"), at("uPointColor"),
         at("uFloorY"),      at("uTextures"),   at("uShadowMap"), at("uNormalBias"), at("uExposure")};
    glUseProgram(p);
    glUniform1i(u.Textures, 0);
    glUniform1i(u.ShadowMap, 1);
    glUseProgram(0);
    lits_[v] = p;
  }
  if (!lits_[v]) return false;
  lit_ = lits_[v];
  lu_ = litUniforms_[v];
  return true;
}

// The result is 0 or at least 2: automatic is 4 unless rendering in software, the driver's limit
// caps any wish, and a single sample counts as none. Asking for 8 where the limit is 4 gives 4.
int GlRenderer::WantedSamples() const {
  int want = Graphics::Multisampling();
  if (want == Graphics::kAutoMultisampling) want = software_ ? 0 : 4;
  want = std::min(want, maxSamples_);
  return want < 2 ? 0 : want;
}

GlRenderer::~GlRenderer() {
  for (int id : painters_) Overlay::RemovePainter(id);
  if (!window_) return;
  ReleaseTarget();
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (textures_) glDeleteTextures(1, &textures_);
  for (unsigned t : {shadowTex_, frameTex_})
    if (t) glDeleteTextures(1, &t);
  for (unsigned f : {shadowFbo_, frameFbo_})
    if (f) glDeleteFramebuffers(1, &f);
  for (unsigned p : lits_)
    if (p) glDeleteProgram(p);
  for (unsigned p : {flat_, depth_, outline_, sky_, present_})
    if (p) glDeleteProgram(p);
}

void GlRenderer::ReleaseTarget() {
  GLuint fbos[2] = {msFbo_, fbo_}, rbs[3] = {msColor_, msDepth_, depth_rb_};
  glDeleteFramebuffers(2, fbos);
  glDeleteRenderbuffers(3, rbs);
  if (color_) glDeleteTextures(1, &color_);
  msFbo_ = msColor_ = msDepth_ = fbo_ = color_ = depth_rb_ = 0;
  targetW_ = targetH_ = 0;
}

void GlRenderer::EnsureTarget(int w, int h) {
  const int samples = WantedSamples();
  if (w == targetW_ && h == targetH_ && samples == samples_) return;
  ReleaseTarget();
  samples_ = samples;
  targetW_ = w;
  targetH_ = h;
  auto storage = [&](GLuint& rb, GLenum format, int n) {
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (n) glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, format, w, h);
    else glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
  };
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // A texture, so the present pass can sample it.
  glGenTextures(1, &color_);
  glActiveTexture(GL_TEXTURE0 + kPresentUnit);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  LinearClamped();
  glActiveTexture(GL_TEXTURE0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  if (samples_) {
    glGenFramebuffers(1, &msFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    storage(msColor_, GL_RGBA8, samples_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    storage(msDepth_, GL_DEPTH24_STENCIL8, samples_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
  } else {
    storage(depth_rb_, GL_DEPTH24_STENCIL8, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_rb_);
  }
}

void GlRenderer::MakeDepthTarget(unsigned& fbo, unsigned& tex, int size) {
  if (!tex) glGenTextures(1, &tex);
  if (!fbo) glGenFramebuffers(1, &fbo);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Linear with a compare: each lookup is a filtered 2 x 2 test.
  LinearClamped();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

void GlRenderer::EnsureShadowMap(int size) {
  if (size == shadowSize_) return;
  shadowSize_ = size;
  shadowSignature_ = 0;
  glActiveTexture(GL_TEXTURE1);
  MakeDepthTarget(shadowFbo_, shadowTex_, size);
  MakeDepthTarget(frameFbo_, frameTex_, size);
  glActiveTexture(GL_TEXTURE0);
  frameStale_ = true;
}

void GlRenderer::UpdateTextures() {
  const int wanted = Textures::Count();
  if (wanted <= texturesPainted_ && textures_) return;
  if (!textures_) glGenTextures(1, &textures_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D_ARRAY, textures_);
  // A bigger array: every texture is painted again into it.
  const bool grow = wanted > textureLayers_ || !textureLayers_;
  if (grow) texturesPainted_ = 0;
  auto allocate = [&] {
    int layers = std::max(textureLayers_, 32);
    while (layers < wanted) layers *= 2;
    int levels = 1;
    while ((kTextureSize >> levels) > 0) ++levels;
    for (int l = 0; l < levels; ++l)
      glTexImage3D(GL_TEXTURE_2D_ARRAY, l, GL_RGBA8, std::max(1, kTextureSize >> l), std::max(1, kTextureSize >> l),
                   layers, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    textureLayers_ = layers;
  };
  GlyphAtlas glyphs;
  if (ImGui::GetCurrentContext()) {
    unsigned char* alpha = nullptr;
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&alpha, &glyphs.Width, &glyphs.Height);
    glyphs.Alpha = alpha;
    glyphs.Font = Presentation::UiFont();
  }
  // Painting is most of a first frame's wait: the pictures and their smaller
  // levels are made side by side (each only reads its recipe and the font),
  // then uploaded in turn. The levels are made here, for the new pictures
  // only: the driver's mipmapping would redo the whole array (a stall each
  // time a new label comes, at a delivery).
  const int first = texturesPainted_, n = wanted - first;
  std::vector<std::vector<uint8_t>> painted(static_cast<size_t>(n));  // every level, bottom row first
  std::atomic<int> next{0};
  auto worker = [&] {
    std::vector<uint8_t> topDown;
    for (int i; (i = next.fetch_add(1)) < n;) {
      PaintTexture(Textures::Recipe(first + i), kTextureSize, glyphs, topDown);
      std::vector<uint8_t>& levels = painted[size_t(i)];
      levels.resize(MipChainBytes(kTextureSize));
      // GL's first row is the bottom one (v = 0).
      const size_t row = size_t(kTextureSize) * 4;
      for (int y = 0; y < kTextureSize; ++y)
        std::copy_n(topDown.data() + size_t(kTextureSize - 1 - y) * row, row, levels.data() + size_t(y) * row);
      uint8_t* level = levels.data();
      for (int size = kTextureSize; size > 1; size /= 2) {
        uint8_t* smaller = level + size_t(size) * size_t(size) * 4;
        HalveRgba(level, size, smaller);
        level = smaller;
      }
    }
  };
#if defined(__EMSCRIPTEN__)
  const int threads = 1;  // the browser build has no threads
#else
  const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, std::min(8, n));
#endif
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  // The driver clears a new array's storage (a few milliseconds), here while the pictures are painted.
  if (grow) allocate();
  worker();
  for (auto& t : pool) t.join();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int i = 0; i < n; ++i) {
    const uint8_t* level = painted[size_t(i)].data();
    for (int l = 0, size = kTextureSize; size >= 1; ++l, size /= 2) {
      glTexSubImage3D(GL_TEXTURE_2D_ARRAY, l, 0, 0, first + i, size, size, 1, GL_RGBA, GL_UNSIGNED_BYTE, level);
      level += size_t(size) * size_t(size) * 4;
    }
  }
  texturesPainted_ = wanted;
}

GlRenderer::Instance GlRenderer::MakeInstance(const Matrix4& model, Vector3 s, const Material& m) {
  Instance in;
  std::copy_n(model.M, 16, in.Model);
  // Normals take the inverse scale: each rotation column divided by its scale.
  auto inv2 = [](float v) { return std::fabs(v) > 1e-6f ? 1.f / (v * v) : 0.f; };
  // A model column is a rotation column times its scale, so dividing by the scale squared leaves
  // rotation / scale: at scale 2 the length goes from 2 to 0.5. A zero scale gives a zero column
  // instead of infinity.
  const float k[3] = {inv2(s.x), inv2(s.y), inv2(s.z)};
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) in.Normal[c * 3 + r] = model.At(r, c) * k[c];
  Color c = m.MainColor();
  Color e = m.EffectiveEmission();
  in.Color[0] = c.r; in.Color[1] = c.g; in.Color[2] = c.b; in.Color[3] = m.Transparent ? c.a : 1.f;
  in.Emission[0] = e.r; in.Emission[1] = e.g; in.Emission[2] = e.b;
  // An id outside the known textures becomes -1, which kLitFs draws as plain colour.
  in.Tex[0] = m.Texture >= 0 && m.Texture < Textures::Count() ? float(m.Texture) : -1.f;
  // 0 makes kLitVs spread the picture once over each face; a negative tiling is treated the same.
  in.Tex[1] = std::max(m.TextureTiling, 0.f);
  return in;
}

// Draws n copies of one mesh in a single call. The caller must have vao_ bound and its program in
// use.
void GlRenderer::DrawInstances(int type, const Instance* data, size_t n) {
  if (!n) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Doubling keeps growth rare: a capacity of 100 and 101 instances give 200.
  if (n > instanceCapacity_) instanceCapacity_ = std::max(n, instanceCapacity_ * 2);
  // Orphan the old storage so the driver need not wait for the last draw.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(n * sizeof(Instance)), data);
  const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, Model) + c * 16));
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, Normal) + c * 12));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, Color)));
  glVertexAttribPointer(10, 3, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, Emission)));
  glVertexAttribPointer(11, 2, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, Tex)));
  glDrawArraysInstanced(GL_TRIANGLES, first_[size_t(type)], count_[size_t(type)], GLsizei(n));
  ++drawCalls_;
}

Matrix4 GlRenderer::ShadowViewProj(Vector3 toLight, Vector3 focus, float& texel) const {
  // Rounded to 4 m steps, so small moves leave the matrix, and with it the signature, unchanged: x
  // = 9 gives 8, and x = 11 gives 12.
  const Vector3 centre{std::round(focus.x / kShadowSnap) * kShadowSnap, 0,
                       std::round(focus.z / kShadowSnap) * kShadowSnap};
  const Vector3 forward = -toLight;
  // LookRotation needs an up vector that is not parallel to the view, so a sun almost overhead
  // uses Forward.
  const Quaternion look = Quaternion::LookRotation(forward, std::fabs(forward.y) > 0.99f ? Vector3::Forward() : Vector3::Up());
  // The light's eye stands 80 m back with a depth range to 160 m, which puts the centre halfway
  // and keeps tall casters between sun and area in the map.
  constexpr float back = 80.f;
  texel = 2.f * kShadowHalfExtent / float(std::max(shadowSize_, 1));
  return Matrix4::Orthographic(kShadowHalfExtent, kShadowHalfExtent, 0.5f, 2 * back) *
         Matrix4::View(centre - forward * back, look);
}

void GlRenderer::DrawDepth(unsigned fbo, int size, const std::array<std::vector<Instance>, PrimitiveTypeCount>& lists,
                           bool clear) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, size, size);
  glDepthMask(GL_TRUE);
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
  // Faces turned from the sun are left out: every mesh is closed, and it halves the work.
  for (int t = 0; t < PrimitiveTypeCount; ++t) DrawInstances(t, lists[size_t(t)].data(), lists[size_t(t)].size());
}

void GlRenderer::DrawShadowMaps(const Matrix4& lightViewProj) {
  const bool still = casters_.StillSignature() != shadowSignature_;
  const bool moving = casters_.MovingCount() > 0;
  if (!still && !moving && !frameStale_ && movedRects_.empty()) return;
  glDisable(GL_SCISSOR_TEST);  // it would clip the copies too
  glUseProgram(depth_);
  glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, lightViewProj.M);
  // Depth pushed back by the faces' slope as well as a constant: slanted faces need more.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.f);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  if (still) {
    // A fresh map, or one that lost a shadow, is drawn whole; settled casters are only added to it.
    const bool whole = casters_.RedrawAll() || shadowSignature_ == 0;
    shadowSignature_ = casters_.StillSignature();
    if (whole) {
      ++shadowPasses_;
      DrawDepth(shadowFbo_, shadowSize_, still_);
      frameStale_ = true;
    } else {
      DrawDepth(shadowFbo_, shadowSize_, joining_, false);
      if (!frameStale_) DrawDepth(frameFbo_, shadowSize_, joining_, false);
    }
  }
  // The lit pass reads one map: the kept one, with the moving casters drawn
  // into a copy of it where they are. Where they were last frame is copied
  // back from the kept map first, so only those texels are touched.
  auto copy = [&](int x0, int y0, int x1, int y1) {
    if (x1 <= x0 || y1 <= y0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, shadowFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo_);
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  };
  if (frameStale_) copy(0, 0, shadowSize_, shadowSize_);
  else
    for (size_t i = 0; i + 3 < movedRects_.size(); i += 4)
      copy(movedRects_[i], movedRects_[i + 1], movedRects_[i + 2], movedRects_[i + 3]);
  frameStale_ = false;
  movingArea_.Runs(shadowSize_, movedRects_);
  if (moving) {
    ++movingPasses_;
    DrawDepth(frameFbo_, shadowSize_, moving_, false);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::DrawSky(const Camera& cam, Quaternion rot) {
  const float ty = std::tan(cam.FieldOfView * 0.5f * Mathf::Deg2Rad), tx = ty * cam.Aspect();
  const SkyColors sky = RenderSettings::Sky();
  glUseProgram(sky_);
  SetVec3(su_.Forward, rot * Vector3::Forward());
  SetVec3(su_.Right, rot * Vector3::Right() * tx);
  SetVec3(su_.Up, rot * Vector3::Up() * ty);
  glUniform3f(su_.Zenith, sky.Zenith.r, sky.Zenith.g, sky.Zenith.b);
  glUniform3f(su_.Horizon, sky.Horizon.r, sky.Horizon.g, sky.Horizon.b);
  glUniform3f(su_.Ground, sky.Ground.r, sky.Ground.g, sky.Ground.b);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glUseProgram(lit_);
  ++drawCalls_;
}

void GlRenderer::SetLights(Vector3 camPos) {
  // The lamps nearest the eye light the frame; the shader takes a few.
  points_.clear();
  for (const Light* l : Light::AllEnabled()) {
    if (l->Type != LightType::Point || !l->Owner() || l->Range <= 0) continue;
    const Vector3 p = l->Owner()->Position();
    const Color c = Linear(l->LightColor * l->Intensity);
    points_.push_back({{p.x, p.y, p.z, 1.f / (l->Range * l->Range)}, {c.r, c.g, c.b}, (p - camPos).SqrMagnitude()});
  }
  const size_t n = std::min<size_t>(points_.size(), kMaxPointLights);
  std::partial_sort(points_.begin(), points_.begin() + ptrdiff_t(n), points_.end(),
                    [](const PointLight& a, const PointLight& b) { return a.Distance < b.Distance; });
  float pos[kMaxPointLights * 4] = {}, col[kMaxPointLights * 3] = {};
  for (size_t i = 0; i < n; ++i) {
    std::copy_n(points_[i].Pos, 4, pos + i * 4);
    std::copy_n(points_[i].Color, 3, col + i * 3);
  }
  glUniform1i(lu_.PointCount, int(n));
  glUniform4fv(lu_.PointPos, kMaxPointLights, pos);
  glUniform3fv(lu_.PointColor, kMaxPointLights, col);
}

void GlRenderer::Draw(int rw, int rh) {
  int ww, wh;
  window_->DrawableSize(ww, wh);
  const int fullH = rh;  // outlines keep their width on screen whatever the detail
  if (software_) {
    const float k = Graphics::SoftwareDetail();
    rw = std::max(1, int(std::lround(float(rw) * k)));
    rh = std::max(1, int(std::lround(float(rh) * k)));
  }
  EnsureTarget(rw, rh);
  drawCalls_ = 0;
  const bool flat = Graphics::FlatLook();
  const ShadowQuality shadows = flat ? ShadowQuality::Off : Graphics::Shadows();
  if (!flat) UpdateTextures();

  Camera* cam = Camera::Main();
  if (cam) {
    const Vector3 camPos = cam->Owner()->Position();
    const Quaternion camRot = cam->Owner()->Rotation();
    const Matrix4 viewProj =
        Matrix4::Perspective(cam->FieldOfView, cam->Aspect(), cam->NearClipPlane, cam->FarClipPlane) *
        Matrix4::View(camPos, camRot);
    Plane planes[6];
    FrustumPlanes(viewProj, planes);
    Light* sun = Light::Main();
    const Vector3 toLight =
        (sun ? -sun->Owner()->Forward() : -(Quaternion::Euler(50, -30, 0) * Vector3::Forward())).Normalized();

    // The shadowed area: around the eye, a little ahead of it.
    if (shadows != ShadowQuality::Off) EnsureShadowMap(shadows == ShadowQuality::High ? 2048 : 1024);
    float texel = 0;
    const Vector3 ahead = camRot * Vector3::Forward();
    const Matrix4 lightViewProj =
        ShadowViewProj(toLight, camPos + Vector3{ahead.x, 0, ahead.z} * (kShadowHalfExtent * 0.4f), texel);
    Plane lightPlanes[6];
    FrustumPlanes(lightViewProj, lightPlanes);
    casters_.Begin(lightViewProj.M);

    transparent_.clear();
    for (auto& list : opaque_) list.clear();
    for (auto& list : still_) list.clear();
    for (auto& list : moving_) list.clear();
    for (auto& list : joining_) list.clear();
    movingArea_ = {};
    for (const MeshRenderer* r : MeshRenderer::AllEnabled()) {
      const GameObject* o = r->Owner();
      if (!o || r->Materials.empty()) continue;
      const Vector3 s = o->LossyScale();
      const Matrix4 model = Matrix4::TRS(o->Position(), o->Rotation(), s);
      const Vector3 c{model.At(0, 3), model.At(1, 3), model.At(2, 3)};
      const float radius =
          radius_[size_t(r->Mesh)] * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
      const bool seen = Visible(planes, c, radius);
      const bool casts = shadows != ShadowQuality::Off && r->CastShadows && !r->Materials[0].Transparent &&
                         Visible(lightPlanes, c, radius);
      if (!seen && !casts) continue;
      for (size_t i = 0; i < r->Materials.size(); ++i) {
        const Material& m = r->Materials[i];
        const Instance in = MakeInstance(model, s, m);
        if (seen && m.Transparent) transparent_.push_back({(c - camPos).SqrMagnitude(), int(r->Mesh), in});
        else if (seen) opaque_[size_t(r->Mesh)].push_back({(c - camPos).SqrMagnitude(), in});
        if (casts && i == 0) {
          const ShadowCasters::Pass pass = casters_.Sort(r, in.Model);
          (pass == ShadowCasters::Pass::Moving ? moving_ : still_)[size_t(r->Mesh)].push_back(in);
          if (pass == ShadowCasters::Pass::Joins) joining_[size_t(r->Mesh)].push_back(in);
          const float centre[3] = {c.x, c.y, c.z};
          if (pass == ShadowCasters::Pass::Moving) movingArea_.Add(lightViewProj.M, centre, radius);
        }
      }
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glBindVertexArray(vao_);
    casters_.End();
    if (shadows != ShadowQuality::Off) DrawShadowMaps(lightViewProj);
    else shadowSignature_ = 0;  // the casters' sorting went on without the maps: drawn whole when back

    glBindFramebuffer(GL_FRAMEBUFFER, samples_ ? msFbo_ : fbo_);
    glViewport(0, 0, rw, rh);
    const Color bg = cam->BackgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClearStencil(0);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    const Color amb = RenderSettings::AmbientLight();
    const Color lc = sun ? sun->LightColor * sun->Intensity : Color{1, 0.96f, 0.88f, 1};
    if (flat) {
      glUseProgram(flat_);
      glUniformMatrix4fv(fu_.ViewProj, 1, GL_FALSE, viewProj.M);
      glUniform3f(fu_.Ambient, amb.r, amb.g, amb.b);
      SetVec3(fu_.LightDir, toLight);
      glUniform3f(fu_.LightColor, lc.r, lc.g, lc.b);
    } else {
      // A variant that will not link keeps the one that did.
      std::string error;
      UseLitVariant(shadows, error);
      glUseProgram(lit_);
      glUniformMatrix4fv(lu_.ViewProj, 1, GL_FALSE, viewProj.M);
      // Clip space to the map's [0, 1] texture and depth range.
      Matrix4 bias;
      bias.At(0, 0) = bias.At(1, 1) = bias.At(2, 2) = 0.5f;
      bias.At(0, 3) = bias.At(1, 3) = bias.At(2, 3) = 0.5f;
      const Matrix4 shadowMat = bias * lightViewProj;
      glUniformMatrix4fv(lu_.ShadowMat, 1, GL_FALSE, shadowMat.M);
      glUniform1f(lu_.ShadowTexel, 1.f / float(std::max(shadowSize_, 1)));
      glUniform1f(lu_.NormalBias, texel);
      glUniform1f(lu_.Exposure, RenderSettings::Exposure());
      const Color ambLin = Linear(amb), lcLin = Linear(lc);
      glUniform3f(lu_.Ambient, ambLin.r, ambLin.g, ambLin.b);
      SetVec3(lu_.LightDir, toLight);
      glUniform3f(lu_.LightColor, lcLin.r, lcLin.g, lcLin.b);
      glUniform1f(lu_.FloorY, RenderSettings::FloorHeight());
      SetLights(camPos);
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, frameTex_);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D_ARRAY, textures_);
    }
    auto meshHalf = [&](int t) {
      if (!flat) SetVec3(lu_.MeshHalf, half_[size_t(t)]);
    };
    for (auto& list : opaque_)
      std::sort(list.begin(), list.end(), [](const Keyed& a, const Keyed& b) { return a.Distance < b.Distance; });
    auto drawOpaque = [&](bool half) {
      for (int t = 0; t < PrimitiveTypeCount; ++t) {
        const auto& list = opaque_[size_t(t)];
        if (list.empty()) continue;
        sorted_.clear();
        for (const Keyed& k : list) sorted_.push_back(k.Data);
        if (half) meshHalf(t);
        DrawInstances(t, sorted_.data(), sorted_.size());
      }
    };
    // A software rasteriser pays for every pixel it lights: depth first, then
    // each pixel is lit once, by the face that shows.
    const bool depthFirst = software_ && !flat;
    if (depthFirst) {
      glUseProgram(depth_);
      glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, viewProj.M);
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      drawOpaque(false);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glUseProgram(lit_);
      glDepthMask(GL_FALSE);
    }
    drawOpaque(true);
    glDepthMask(GL_TRUE);
    // After the opaque meshes, so the depth test leaves it only the pixels they left empty.
    if (!flat && RenderSettings::Sky().Shown) DrawSky(*cam, camRot);
    if (!transparent_.empty()) {
      std::sort(transparent_.begin(), transparent_.end(),
                [](const Transparent& a, const Transparent& b) { return a.Distance > b.Distance; });
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      // Far to near; neighbours of one mesh type go in one call (instances are drawn in order).
      for (size_t i = 0; i < transparent_.size();) {
        const int mesh = transparent_[i].Mesh;
        sorted_.clear();
        for (; i < transparent_.size() && transparent_[i].Mesh == mesh; ++i) sorted_.push_back(transparent_[i].Data);
        meshHalf(mesh);
        DrawInstances(mesh, sorted_.data(), sorted_.size());
      }
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }
    if (!Outline::AllEnabled().empty())
      DrawOutlines(viewProj, camPos, 2.f * std::tan(cam->FieldOfView * 0.5f * Mathf::Deg2Rad) / float(fullH));
    glBindVertexArray(0);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ ? msFbo_ : fbo_);
    glViewport(0, 0, rw, rh);
    glClearColor(0.1f, 0.1f, 0.12f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }

  if (samples_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, rw, rh, 0, 0, rw, rh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  Present(rw, rh, ww, wh);
  window_->PaintOverlay();
}

void GlRenderer::Present(int rw, int rh, int ww, int wh) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, ww, wh);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glUseProgram(present_);
  glActiveTexture(GL_TEXTURE0 + kPresentUnit);
  glBindTexture(GL_TEXTURE_2D, color_);
  // Pixel for pixel when the sizes match, as a copy would be.
  const GLint filter = rw == ww && rh == wh ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

// Stencil marks the object's own pixels, then the widened hull fills only
// around them. No depth test: a highlight shows through shelves and walls.
void GlRenderer::DrawOutlines(const Matrix4& viewProj, Vector3 camPos, float widthScale) {
  glUseProgram(outline_);
  glUniformMatrix4fv(ou_.ViewProj, 1, GL_FALSE, viewProj.M);
  SetVec3(ou_.CamPos, camPos);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_STENCIL_TEST);
  for (const Outline* o : Outline::AllEnabled()) {
    if (!o->Owner()) continue;
    scratch_.clear();
    CollectRenderers(*o->Owner(), scratch_);
    if (scratch_.empty()) continue;
    glStencilMask(0xFF);
    // Cleared for each object, so that one object's marks do not blank out its neighbour's
    // outline. The mask is opened first because the previous object's second pass left it at 0.
    glClear(GL_STENCIL_BUFFER_BIT);
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 0) {
        // First pass: no colour, just a 1 in the stencil wherever the object covers. Width 0 keeps
        // the hull at the object's true shape.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glUniform1f(ou_.Width, 0);
      } else {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Second pass: colour only where the stencil is not 1. The marks are locked, so
        // overlapping hulls leave them as they are.
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilMask(0);
        glUniform1f(ou_.Width, o->OutlineWidth * widthScale);
        SetColor(ou_.Color, o->OutlineColor);
      }
      for (const MeshRenderer* r : scratch_) {
        const GameObject* g = r->Owner();
        const Matrix4 model = Matrix4::TRS(g->Position(), g->Rotation(), g->LossyScale());
        glUniformMatrix4fv(ou_.Model, 1, GL_FALSE, model.M);
        // Drawn one at a time, because this program takes its model matrix as a uniform and not
        // per instance.
        glDrawArrays(GL_TRIANGLES, first_[size_t(r->Mesh)], count_[size_t(r->Mesh)]);
        ++drawCalls_;
      }
    }
  }
  // Puts back the depth, cull and stencil state that the outline passes changed.
  glStencilMask(0xFF);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glUseProgram(Graphics::FlatLook() ? flat_ : lit_);
}

}  // namespace Engine
