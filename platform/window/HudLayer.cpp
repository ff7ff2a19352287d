#include "platform/window/HudLayer.h"

#include "platform/window/Gl.h"
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace Engine {
namespace {

constexpr int kTile = 32;

// Each pixel takes the kept one as it is: the texture holds colours already
// multiplied by their alpha, which is what ImGui's blending leaves over a
// transparent start.
const char* kCompositeVs = R"(layout(location = 0) in vec2 aPos;
uniform vec2 uSize;
void main() { gl_Position = vec4(aPos / uSize * 2.0 - 1.0, 0.0, 1.0); })";
const char* kCompositeFs = R"(uniform sampler2D uHud;
out vec4 fragColor;
void main() { fragColor = texelFetch(uHud, ivec2(gl_FragCoord.xy), 0); })";
// The tiles only a backdrop covers: its shade, no texture read.
const char* kShadeFs = R"(uniform vec4 uShade;
out vec4 fragColor;
void main() { fragColor = uShade; })";

// The GL state the layer changes, put back as it found it.
struct SavedState {
  GLint fbo, program, vao, buffer, texture, active, viewport[4];
  GLfloat clear[4];
  GLboolean blend, scissor;
  GLint srcRgb, dstRgb, srcA, dstA;
  SavedState() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    blend = glIsEnabled(GL_BLEND);
    scissor = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcA);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &dstA);
  }
  ~SavedState() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(fbo));
    glUseProgram(GLuint(program));
    glBindVertexArray(GLuint(vao));
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(buffer));
    glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    glActiveTexture(GLenum(active));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    if (blend) glEnable(GL_BLEND); else glDisable(GL_BLEND);
    if (scissor) glEnable(GL_SCISSOR_TEST); else glDisable(GL_SCISSOR_TEST);
    glBlendFuncSeparate(GLenum(srcRgb), GLenum(dstRgb), GLenum(srcA), GLenum(dstA));
  }
};

}  // namespace

bool DrawListCopy::Same(const ImDrawCmd& c, const Cmd& k) {
  return c.ClipRect.x == k.Clip.x && c.ClipRect.y == k.Clip.y && c.ClipRect.z == k.Clip.z &&
         c.ClipRect.w == k.Clip.w && c.TextureId == k.Texture && c.VtxOffset == k.VtxOffset &&
         c.IdxOffset == k.IdxOffset && c.ElemCount == k.Count && !c.UserCallback;
}

bool DrawListCopy::Matches(const ImDrawList& list) const {
  if (size_t(list.VtxBuffer.Size) != vtx_.size() || size_t(list.IdxBuffer.Size) != idx_.size() ||
      size_t(list.CmdBuffer.Size) != cmds_.size())
    return false;
  if (!vtx_.empty() && std::memcmp(vtx_.data(), list.VtxBuffer.Data, vtx_.size() * sizeof(ImDrawVert)) != 0)
    return false;
  if (!idx_.empty() && std::memcmp(idx_.data(), list.IdxBuffer.Data, idx_.size() * sizeof(ImDrawIdx)) != 0)
    return false;
  for (size_t i = 0; i < cmds_.size(); ++i)
    if (!Same(list.CmdBuffer[int(i)], cmds_[i])) return false;
  return true;
}

bool DrawListCopy::ChangedArea(const ImDrawList& list, ImVec4& area) const {
  if (size_t(list.VtxBuffer.Size) != vtx_.size() || size_t(list.IdxBuffer.Size) != idx_.size() ||
      size_t(list.CmdBuffer.Size) != cmds_.size())
    return false;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (size_t i = 0; i < cmds_.size(); ++i) {
    const ImDrawCmd& c = list.CmdBuffer[int(i)];
    if (!Same(c, cmds_[i])) return false;
    float cx0 = 1e30f, cy0 = 1e30f, cx1 = -1e30f, cy1 = -1e30f;
    for (unsigned t = c.IdxOffset; t + 2 < c.IdxOffset + c.ElemCount && size_t(t + 2) < idx_.size(); t += 3) {
      const ImDrawVert* was[3];
      const ImDrawVert* now[3];
      bool same = true;
      for (unsigned n = 0; n < 3; ++n) {
        const size_t a = c.VtxOffset + idx_[t + n], b = c.VtxOffset + list.IdxBuffer[int(t + n)];
        if (a >= vtx_.size() || b >= vtx_.size()) return false;
        was[n] = &vtx_[a];
        now[n] = &list.VtxBuffer[int(b)];
        same = same && std::memcmp(was[n], now[n], sizeof(ImDrawVert)) == 0;
      }
      if (same) continue;
      // Both where it was and where it is now.
      for (const ImDrawVert* v : {was[0], was[1], was[2], now[0], now[1], now[2]})
        cx0 = std::min(cx0, v->pos.x), cy0 = std::min(cy0, v->pos.y), cx1 = std::max(cx1, v->pos.x),
        cy1 = std::max(cy1, v->pos.y);
    }
    cx0 = std::max(cx0, c.ClipRect.x), cy0 = std::max(cy0, c.ClipRect.y);
    cx1 = std::min(cx1, c.ClipRect.z), cy1 = std::min(cy1, c.ClipRect.w);
    if (cx0 < cx1 && cy0 < cy1) x0 = std::min(x0, cx0), y0 = std::min(y0, cy0), x1 = std::max(x1, cx1), y1 = std::max(y1, cy1);
  }
  area = x0 < x1 ? ImVec4(x0, y0, x1, y1) : ImVec4(0, 0, 0, 0);
  return true;
}

void DrawListCopy::Take(const ImDrawList& list) {
  vtx_.assign(list.VtxBuffer.begin(), list.VtxBuffer.end());
  idx_.assign(list.IdxBuffer.begin(), list.IdxBuffer.end());
  cmds_.clear();
  for (const ImDrawCmd& c : list.CmdBuffer)
    cmds_.push_back({c.ClipRect, c.TextureId, c.VtxOffset, c.IdxOffset, c.ElemCount});
}

namespace {

// Whether the triangles at idx[i..i+5] are one plain rectangle (one colour,
// the font's white texel) over the whole framebuffer, within its command's
// clip: an open panel's backdrop.
bool IsBackdrop(const ImDrawList& list, const ImDrawCmd& c, unsigned i, ImVec2 scale, int fbW, int fbH) {
  if (i + 5 >= c.IdxOffset + c.ElemCount || int(i + 5) >= list.IdxBuffer.Size) return false;
  if (c.TextureId != ImGui::GetIO().Fonts->TexID) return false;
  const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
  const ImDrawVert* v[6];
  for (unsigned k = 0; k < 6; ++k) {
    const unsigned at = c.VtxOffset + list.IdxBuffer[int(i + k)];
    if (int(at) >= list.VtxBuffer.Size) return false;
    v[k] = &list.VtxBuffer[int(at)];
    if (v[k]->col != v[0]->col || v[k]->uv.x != white.x || v[k]->uv.y != white.y) return false;
  }
  float x0 = v[0]->pos.x, y0 = v[0]->pos.y, x1 = x0, y1 = y0;
  for (const ImDrawVert* p : v)
    x0 = std::min(x0, p->pos.x), y0 = std::min(y0, p->pos.y), x1 = std::max(x1, p->pos.x), y1 = std::max(y1, p->pos.y);
  // Each triangle three different corners of the box, the two sharing one side (the diagonal): the whole box.
  auto corner = [&](const ImDrawVert* p) {
    if ((p->pos.x != x0 && p->pos.x != x1) || (p->pos.y != y0 && p->pos.y != y1)) return -1;
    return (p->pos.x == x1 ? 1 : 0) + (p->pos.y == y1 ? 2 : 0);
  };
  int seen[2] = {0, 0};
  for (int t = 0; t < 2; ++t)
    for (int k = 0; k < 3; ++k) {
      const int n = corner(v[t * 3 + k]);
      if (n < 0 || (seen[t] & (1 << n))) return false;
      seen[t] |= 1 << n;
    }
  if ((seen[0] | seen[1]) != 15) return false;
  x0 = std::max(x0, c.ClipRect.x), y0 = std::max(y0, c.ClipRect.y);
  x1 = std::min(x1, c.ClipRect.z), y1 = std::min(y1, c.ClipRect.w);
  return x0 * scale.x <= 0 && y0 * scale.y <= 0 && x1 * scale.x >= float(fbW) && y1 * scale.y >= float(fbH);
}

// Each row's runs of tiles marked `mark` as rectangles.
void TileRuns(const std::vector<uint8_t>& tiles, int cols, int rows, int tile, int fbW, int fbH, uint8_t mark,
              std::vector<float>& rects) {
  rects.clear();
  for (int ty = 0; ty < rows; ++ty)
    for (int tx = 0; tx < cols;) {
      if (tiles[size_t(ty) * size_t(cols) + size_t(tx)] != mark) {
        ++tx;
        continue;
      }
      const int start = tx;
      while (tx < cols && tiles[size_t(ty) * size_t(cols) + size_t(tx)] == mark) ++tx;
      rects.insert(rects.end(), {float(start * tile), float(ty * tile), float(std::min(tx * tile, fbW)),
                                 float(std::min((ty + 1) * tile, fbH))});
    }
}

// Marks the tiles the list draws on (1); with `backdrop`, an open panel's
// backdrop marks nothing, its rectangles' shade is folded in list order, and
// the tiles nothing else covers are marked 2.
void MarkTiles(const ImDrawList& list, ImVec2 scale, int fbW, int fbH, int tile, std::vector<uint8_t>& tiles,
               float* backdrop) {
  const int cols = (fbW + tile - 1) / tile, rows = (fbH + tile - 1) / tile;
  tiles.assign(size_t(cols) * size_t(rows), 0);
  bool anyBackdrop = false;
  for (const ImDrawCmd& c : list.CmdBuffer) {
    if (c.UserCallback || c.ElemCount == 0) continue;
    for (unsigned i = c.IdxOffset; i + 2 < c.IdxOffset + c.ElemCount && int(i + 2) < list.IdxBuffer.Size; i += 3) {
      if (backdrop && IsBackdrop(list, c, i, scale, fbW, fbH)) {
        const ImU32 col = list.VtxBuffer[int(c.VtxOffset + list.IdxBuffer[int(i)])].col;
        const float a = float((col >> IM_COL32_A_SHIFT) & 0xFF) / 255.f;
        for (int k = 0; k < 3; ++k) {
          const float v = float((col >> (k == 0 ? IM_COL32_R_SHIFT : k == 1 ? IM_COL32_G_SHIFT : IM_COL32_B_SHIFT)) & 0xFF);
          backdrop[k] = v / 255.f * a + (1 - a) * backdrop[k];
        }
        backdrop[3] = a + (1 - a) * backdrop[3];
        anyBackdrop = true;
        i += 3;  // both of its triangles
        continue;
      }
      float x0 = c.ClipRect.z, y0 = c.ClipRect.w, x1 = c.ClipRect.x, y1 = c.ClipRect.y;
      for (unsigned k = 0; k < 3; ++k) {
        const unsigned v = c.VtxOffset + list.IdxBuffer[int(i + k)];
        if (int(v) >= list.VtxBuffer.Size) continue;
        const ImVec2 p = list.VtxBuffer[int(v)].pos;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
      }
      // Within the command's clip; list points have y down, tiles y up.
      x0 = std::max(x0, c.ClipRect.x), y0 = std::max(y0, c.ClipRect.y);
      x1 = std::min(x1, c.ClipRect.z), y1 = std::min(y1, c.ClipRect.w);
      if (!(x0 < x1 && y0 < y1)) continue;
      const float px0 = x0 * scale.x, px1 = x1 * scale.x;
      const float py0 = float(fbH) - y1 * scale.y, py1 = float(fbH) - y0 * scale.y;
      const int tx0 = std::clamp(int(std::floor(px0)) / tile, 0, cols - 1);
      const int tx1 = std::clamp(int(std::ceil(px1) - 1) / tile, 0, cols - 1);
      const int ty0 = std::clamp(int(std::floor(std::max(py0, 0.f))) / tile, 0, rows - 1);
      const int ty1 = std::clamp(int(std::ceil(py1) - 1) / tile, 0, rows - 1);
      if (px1 <= 0 || py1 <= 0 || px0 >= float(fbW) || py0 >= float(fbH)) continue;
      for (int ty = ty0; ty <= ty1; ++ty)
        std::fill_n(tiles.begin() + ptrdiff_t(ty) * cols + tx0, tx1 - tx0 + 1, uint8_t(1));
    }
  }
  if (anyBackdrop)
    for (uint8_t& t : tiles)
      if (!t) t = 2;
}

}  // namespace

void CoveredTiles(const ImDrawList& list, ImVec2 scale, int fbW, int fbH, int tile, std::vector<uint8_t>& tiles,
                  std::vector<float>& rects) {
  rects.clear();
  if (fbW <= 0 || fbH <= 0 || tile <= 0) return;
  MarkTiles(list, scale, fbW, fbH, tile, tiles, nullptr);
  TileRuns(tiles, (fbW + tile - 1) / tile, (fbH + tile - 1) / tile, tile, fbW, fbH, 1, rects);
}

void CoveredTiles(const ImDrawList& list, ImVec2 scale, int fbW, int fbH, int tile, std::vector<uint8_t>& tiles,
                  std::vector<float>& rects, std::vector<float>& backdrop, float shade[4]) {
  rects.clear();
  backdrop.clear();
  std::fill_n(shade, 4, 0.f);
  if (fbW <= 0 || fbH <= 0 || tile <= 0) return;
  MarkTiles(list, scale, fbW, fbH, tile, tiles, shade);
  const int cols = (fbW + tile - 1) / tile, rows = (fbH + tile - 1) / tile;
  TileRuns(tiles, cols, rows, tile, fbW, fbH, 1, rects);
  TileRuns(tiles, cols, rows, tile, fbW, fbH, 2, backdrop);
}

HudLayer::HudLayer() = default;

HudLayer::~HudLayer() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (tex_) glDeleteTextures(1, &tex_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  for (unsigned p : {program_, solid_})
    if (p) glDeleteProgram(p);
}

ImDrawList* HudLayer::Begin() {
  if (!list_) list_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
  // As ImGui starts its own lists each frame: its font and the whole screen.
  list_->_ResetForNewFrame();
  list_->PushTextureID(ImGui::GetIO().Fonts->TexID);
  list_->PushClipRect(ImVec2(0, 0), ImGui::GetIO().DisplaySize, false);
  return list_.get();
}

bool HudLayer::EnsureGl(int fbW, int fbH) {
  if (failed_) return false;
  if (!program_) {
    std::string error;
    program_ = Gl::LinkProgram(kCompositeVs, kCompositeFs, error);
    solid_ = program_ ? Gl::LinkProgram(kCompositeVs, kShadeFs, error) : 0;
    if (!program_ || !solid_) {
      Log::Error("HUD layer: " + error + "; the UI is drawn straight into the frame");
      failed_ = true;
      return false;
    }
    sizeUniform_ = glGetUniformLocation(program_, "uSize");
    solidSize_ = glGetUniformLocation(solid_, "uSize");
    solidColor_ = glGetUniformLocation(solid_, "uShade");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uHud"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenFramebuffers(1, &fbo_);
  }
  if (texW_ != fbW || texH_ != fbH) {
    if (!tex_) glGenTextures(1, &tex_);
    glBindTexture(GL_TEXTURE_2D, tex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, fbW, fbH, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex_, 0);
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("HUD layer: its target is incomplete; the UI is drawn straight into the frame");
      failed_ = true;
      return false;
    }
    texW_ = fbW;
    texH_ = fbH;
    valid_ = false;
  }
  return true;
}

void HudLayer::RenderList(int fbW, int fbH, const ImVec4* clip) {
  ImGuiIO& io = ImGui::GetIO();
  // The renderer scissors each command to its clip: narrowed here for the draw, then put back.
  clips_.clear();
  if (clip)
    for (ImDrawCmd& c : list_->CmdBuffer) {
      clips_.push_back(c.ClipRect);
      c.ClipRect = ImVec4(std::max(c.ClipRect.x, clip->x), std::max(c.ClipRect.y, clip->y),
                          std::min(c.ClipRect.z, clip->z), std::min(c.ClipRect.w, clip->w));
    }
  ImDrawList* lists[] = {list_.get()};
  ImDrawData data;
  data.Valid = true;
  data.CmdListsCount = 1;
  data.CmdLists = lists;
  data.TotalVtxCount = list_->VtxBuffer.Size;
  data.TotalIdxCount = list_->IdxBuffer.Size;
  data.DisplayPos = ImVec2(0, 0);
  data.DisplaySize = io.DisplaySize;
  data.FramebufferScale = io.DisplayFramebufferScale;
  glViewport(0, 0, fbW, fbH);
  ImGui_ImplOpenGL3_RenderDrawData(&data);
  for (size_t i = 0; i < clips_.size(); ++i) list_->CmdBuffer[int(i)].ClipRect = clips_[i];
}

void HudLayer::Draw(int fbW, int fbH) {
  if (!list_ || fbW <= 0 || fbH <= 0) return;
  list_->_PopUnusedDrawCmd();
  SavedState saved;
  if (!caching_ || !EnsureGl(fbW, fbH)) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    RenderList(fbW, fbH);
    return;
  }
  if (!valid_ || !kept_.Matches(*list_)) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glViewport(0, 0, fbW, fbH);
    glClearColor(0, 0, 0, 0);
    // Only what changed is drawn again when the layout is the same: a ticking clock costs its digits.
    ImVec4 area;
    if (valid_ && kept_.ChangedArea(*list_, area)) {
      const ImVec2 k = ImGui::GetIO().DisplayFramebufferScale;
      // Out to whole pixels, one more each way for the smoothed edges.
      area = ImVec4(std::floor(area.x * k.x - 1) / k.x, std::floor(area.y * k.y - 1) / k.y,
                    std::ceil(area.z * k.x + 1) / k.x, std::ceil(area.w * k.y + 1) / k.y);
      const int x0 = std::max(0, int(area.x * k.x)), x1 = std::min(fbW, int(area.z * k.x));
      const int y0 = std::max(0, fbH - int(area.w * k.y)), y1 = std::min(fbH, fbH - int(area.y * k.y));
      glEnable(GL_SCISSOR_TEST);
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
      glClear(GL_COLOR_BUFFER_BIT);
      glDisable(GL_SCISSOR_TEST);
      if (x1 > x0 && y1 > y0) RenderList(fbW, fbH, &area);
      ++partialRedraws_;
    } else {
      glDisable(GL_SCISSOR_TEST);
      glClear(GL_COLOR_BUFFER_BIT);
      RenderList(fbW, fbH);
    }
    kept_.Take(*list_);
    CoveredTiles(*list_, ImGui::GetIO().DisplayFramebufferScale, fbW, fbH, kTile, tiles_, rects_, backdrop_, shade_);
    quads_.clear();
    for (const std::vector<float>* rects : {&rects_, &backdrop_})
      for (size_t i = 0; i + 3 < rects->size(); i += 4) {
        const float x0 = (*rects)[i], y0 = (*rects)[i + 1], x1 = (*rects)[i + 2], y1 = (*rects)[i + 3];
        quads_.insert(quads_.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
      }
    backdropCount_ = int(backdrop_.size() / 4 * 6);
    quadCount_ = int(quads_.size() / 2) - backdropCount_;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads_.size() * sizeof(float)), quads_.data(), GL_DYNAMIC_DRAW);
    valid_ = true;
    ++redraws_;
  }
  if (quadCount_ == 0 && backdropCount_ == 0) return;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, fbW, fbH);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  if (backdropCount_) {
    glUseProgram(solid_);
    glUniform2f(solidSize_, float(fbW), float(fbH));
    glUniform4fv(solidColor_, 1, shade_);
    glDrawArrays(GL_TRIANGLES, quadCount_, backdropCount_);
  }
  if (quadCount_) {
    glUseProgram(program_);
    glUniform2f(sizeUniform_, float(fbW), float(fbH));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex_);
    glDrawArrays(GL_TRIANGLES, 0, quadCount_);
  }
}

}  // namespace Engine
