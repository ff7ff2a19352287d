#include "platform/window/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Overlay.h"
#include "platform/window/Camera.h"
#include "platform/window/Lighting.h"
#include "platform/window/MeshRenderer.h"
#include "platform/window/Outline.h"

namespace Engine {
namespace {

// Per-object data comes as instance attributes: one draw call per mesh type.
const char* kLitVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormal;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec3 iEmission;
uniform mat4 uViewProj;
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
const char* kLitFs = R"(#version 330 core
in vec3 vNormal;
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

// The outline hull: every vertex pushed away from the mesh centre by a width
// that grows with distance, so the line keeps its size on screen.
const char* kOutlineVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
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

const char* kOutlineFs = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; })";

GLuint Compile(GLenum kind, const char* src, std::string& error) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const char* vs, const char* fs, std::string& error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error), f = v ? Compile(GL_FRAGMENT_SHADER, fs, error) : 0;
  if (!v || !f) {
    if (v) glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("program: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

void SetColor(int loc, Color c) { glUniform4f(loc, c.r, c.g, c.b, c.a); }
void SetVec3(int loc, Vector3 v) { glUniform3f(loc, v.x, v.y, v.z); }

struct Plane {
  float A, B, C, D;
};

// The six frustum planes of a view-projection matrix, pointing inwards.
void FrustumPlanes(const Matrix4& m, Plane out[6]) {
  for (int i = 0; i < 6; ++i) {
    int row = i / 2;
    float s = (i % 2) ? -1.f : 1.f;
    Plane p{m.At(3, 0) + s * m.At(row, 0), m.At(3, 1) + s * m.At(row, 1), m.At(3, 2) + s * m.At(row, 2),
            m.At(3, 3) + s * m.At(row, 3)};
    float n = std::sqrt(p.A * p.A + p.B * p.B + p.C * p.C);
    out[i] = {p.A / n, p.B / n, p.C / n, p.D / n};
  }
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(int width, int height, std::string& error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  r->window_ = Window::Open(width, height, error);
  if (!r->window_ || !r->Init(error)) return nullptr;
  return r;
}

bool GlRenderer::Init(std::string& error) {
  lit_ = Link(kLitVs, kLitFs, error);
  outline_ = lit_ ? Link(kOutlineVs, kOutlineFs, error) : 0;
  if (!lit_ || !outline_) return false;
  lu_ = {glGetUniformLocation(lit_, "uViewProj"), glGetUniformLocation(lit_, "uAmbient"),
         glGetUniformLocation(lit_, "uLightDir"), glGetUniformLocation(lit_, "uLightColor")};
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
  for (GLuint loc = 2; loc <= 10; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);

  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples_ = std::min(4, int(maxSamples));
  if (samples_ < 2) samples_ = 0;
  return glGetError() == GL_NO_ERROR;
}

GlRenderer::~GlRenderer() {
  for (int id : painters_) Overlay::RemovePainter(id);
  if (!window_) return;
  ReleaseTarget();
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (lit_) glDeleteProgram(lit_);
  if (outline_) glDeleteProgram(outline_);
}

void GlRenderer::ReleaseTarget() {
  GLuint fbos[2] = {msFbo_, fbo_}, rbs[4] = {msColor_, msDepth_, color_, depth_};
  glDeleteFramebuffers(2, fbos);
  glDeleteRenderbuffers(4, rbs);
  msFbo_ = msColor_ = msDepth_ = fbo_ = color_ = depth_ = 0;
  targetW_ = targetH_ = 0;
}

void GlRenderer::EnsureTarget(int w, int h) {
  if (w == targetW_ && h == targetH_) return;
  ReleaseTarget();
  targetW_ = w;
  targetH_ = h;
  auto storage = [&](GLuint& rb, GLenum format, int samples) {
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
    else glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
  };
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  storage(color_, GL_RGBA8, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  if (samples_) {
    glGenFramebuffers(1, &msFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    storage(msColor_, GL_RGBA8, samples_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    storage(msDepth_, GL_DEPTH24_STENCIL8, samples_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
  } else {
    storage(depth_, GL_DEPTH24_STENCIL8, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
}

GlRenderer::Instance GlRenderer::MakeInstance(const Matrix4& model, Vector3 s, const Material& m) {
  Instance in;
  std::copy_n(model.M, 16, in.Model);
  // Normals take the inverse scale: each rotation column divided by its scale.
  auto inv2 = [](float v) { return std::fabs(v) > 1e-6f ? 1.f / (v * v) : 0.f; };
  const float k[3] = {inv2(s.x), inv2(s.y), inv2(s.z)};
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) in.Normal[c * 3 + r] = model.At(r, c) * k[c];
  Color c = m.MainColor();
  Color e = m.EffectiveEmission();
  in.Color[0] = c.r; in.Color[1] = c.g; in.Color[2] = c.b; in.Color[3] = m.Transparent ? c.a : 1.f;
  in.Emission[0] = e.r; in.Emission[1] = e.g; in.Emission[2] = e.b;
  return in;
}

void GlRenderer::DrawInstances(int type, const Instance* data, size_t n) {
  if (!n) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  if (n > instanceCapacity_) {
    instanceCapacity_ = std::max(n, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for the last draw.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(n * sizeof(Instance)), data);
  const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, Model) + c * 16));
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, Normal) + c * 12));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, Color)));
  glVertexAttribPointer(10, 3, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, Emission)));
  glDrawArraysInstanced(GL_TRIANGLES, first_[size_t(type)], count_[size_t(type)], GLsizei(n));
  ++drawCalls_;
}

void GlRenderer::Draw(int rw, int rh) {
  int ww, wh;
  window_->DrawableSize(ww, wh);
  EnsureTarget(rw, rh);
  drawCalls_ = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ ? msFbo_ : fbo_);
  glViewport(0, 0, rw, rh);
  Camera* cam = Camera::Main();
  Color bg = cam ? cam->BackgroundColor : Color{0.1f, 0.1f, 0.12f, 1};
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClearStencil(0);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  if (cam) {
    const Vector3 camPos = cam->Owner()->Position();
    const Quaternion camRot = cam->Owner()->Rotation();
    const Matrix4 viewProj =
        Matrix4::Perspective(cam->FieldOfView, cam->Aspect(), cam->NearClipPlane, cam->FarClipPlane) *
        Matrix4::View(camPos, camRot);
    Plane planes[6];
    FrustumPlanes(viewProj, planes);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glUseProgram(lit_);
    glBindVertexArray(vao_);
    glUniformMatrix4fv(lu_.ViewProj, 1, GL_FALSE, viewProj.M);
    Color amb = RenderSettings::AmbientLight();
    glUniform3f(lu_.Ambient, amb.r, amb.g, amb.b);
    Light* sun = Light::Main();
    Vector3 toLight = sun ? -sun->Owner()->Forward() : -(Quaternion::Euler(50, -30, 0) * Vector3::Forward());
    SetVec3(lu_.LightDir, toLight.Normalized());
    Color lc = sun ? sun->LightColor * sun->Intensity : Color{1, 0.96f, 0.88f, 1};
    glUniform3f(lu_.LightColor, lc.r, lc.g, lc.b);

    transparent_.clear();
    for (auto& list : opaque_) list.clear();
    for (const MeshRenderer* r : MeshRenderer::AllEnabled()) {
      const GameObject* o = r->Owner();
      if (!o || r->Materials.empty()) continue;
      const Vector3 s = o->LossyScale();
      const Matrix4 model = Matrix4::TRS(o->Position(), o->Rotation(), s);
      const Vector3 c{model.At(0, 3), model.At(1, 3), model.At(2, 3)};
      const float radius =
          radius_[size_t(r->Mesh)] * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
      bool visible = true;
      for (const Plane& p : planes)
        if (p.A * c.x + p.B * c.y + p.C * c.z + p.D < -radius) { visible = false; break; }
      if (!visible) continue;
      for (size_t i = 0; i < r->Materials.size(); ++i) {
        const Material& m = r->Materials[i];
        if (m.Transparent) transparent_.push_back({(c - camPos).SqrMagnitude(), int(r->Mesh), MakeInstance(model, s, m)});
        else opaque_[size_t(r->Mesh)].push_back(MakeInstance(model, s, m));
      }
    }
    for (int t = 0; t < PrimitiveTypeCount; ++t) DrawInstances(t, opaque_[size_t(t)].data(), opaque_[size_t(t)].size());
    if (!transparent_.empty()) {
      std::sort(transparent_.begin(), transparent_.end(),
                [](const Transparent& a, const Transparent& b) { return a.Distance > b.Distance; });
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      for (auto& t : transparent_) DrawInstances(t.Mesh, &t.Data, 1);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }
    if (!Outline::AllEnabled().empty())
      DrawOutlines(viewProj, camPos, 2.f * std::tan(cam->FieldOfView * 0.5f * Mathf::Deg2Rad) / float(rh));
    glBindVertexArray(0);
  }

  if (samples_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, rw, rh, 0, 0, rw, rh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, rw, rh, 0, 0, ww, wh, GL_COLOR_BUFFER_BIT, rw == ww && rh == wh ? GL_NEAREST : GL_LINEAR);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  window_->PaintOverlay();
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
    glClear(GL_STENCIL_BUFFER_BIT);
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 0) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glUniform1f(ou_.Width, 0);
      } else {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilMask(0);
        glUniform1f(ou_.Width, o->OutlineWidth * widthScale);
        SetColor(ou_.Color, o->OutlineColor);
      }
      for (const MeshRenderer* r : scratch_) {
        const GameObject* g = r->Owner();
        const Matrix4 model = Matrix4::TRS(g->Position(), g->Rotation(), g->LossyScale());
        glUniformMatrix4fv(ou_.Model, 1, GL_FALSE, model.M);
        glDrawArrays(GL_TRIANGLES, first_[size_t(r->Mesh)], count_[size_t(r->Mesh)]);
        ++drawCalls_;
      }
    }
  }
  glStencilMask(0xFF);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glUseProgram(lit_);
}

}  // namespace Engine
