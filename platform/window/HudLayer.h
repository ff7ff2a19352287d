#pragma once
// The UI's own 2D layer. The UI draws into a draw list of its own; what it
// drew is kept in a texture and put over the frame with one draw of the
// screen tiles it covers. The texture is drawn again only when the list
// differs from the one it was drawn from, so a still HUD costs a software
// rasteriser one cheap pass over its pixels instead of every panel and glyph.
// The painters below the UI (world labels, the joystick) stay drawn live.
#include <cstdint>
#include <memory>
#include <vector>

#include <imgui.h>

namespace Engine {

// A copy of a draw list's vertices, indices and commands, to tell whether the
// next frame's list would draw anything different.
class DrawListCopy {
 public:
  bool Matches(const ImDrawList& list) const;
  void Take(const ImDrawList& list);
  // Where `list` draws differently from the copy (x0, y0, x1, y1 in list
  // points, within the commands' clips), when it has the same commands and
  // counts, so only that part need be drawn again (a clock's digits, a
  // price); false when it is laid out anew.
  bool ChangedArea(const ImDrawList& list, ImVec4& area) const;

 private:
  std::vector<ImDrawVert> vtx_;
  std::vector<ImDrawIdx> idx_;
  struct Cmd {
    ImVec4 Clip;
    ImTextureID Texture;
    unsigned VtxOffset, IdxOffset, Count;
  };
  static bool Same(const ImDrawCmd& c, const Cmd& k);
  std::vector<Cmd> cmds_;
};

// The rectangles (x0, y0, x1, y1 in framebuffer pixels, y up) made of the
// `tile`-pixel tiles that the list's triangles (within their clip) may touch;
// a row's neighbouring tiles join into one rectangle. `scale` turns the list's
// points into pixels. `tiles` is scratch. Both vectors are replaced.
void CoveredTiles(const ImDrawList& list, ImVec2 scale, int fbW, int fbH, int tile, std::vector<uint8_t>& tiles,
                  std::vector<float>& rects);

// As above, but the tiles that only an open panel's backdrop covers (plain
// rectangles over the whole framebuffer) go to `backdrop` instead, and
// `shade` is what those rectangles leave there, its colour already
// multiplied by its alpha: a software rasteriser lays a constant colour over
// them far cheaper than it reads the kept texture.
void CoveredTiles(const ImDrawList& list, ImVec2 scale, int fbW, int fbH, int tile, std::vector<uint8_t>& tiles,
                  std::vector<float>& rects, std::vector<float>& backdrop, float shade[4]);

class HudLayer {
 public:
  HudLayer();
  ~HudLayer();
  HudLayer(const HudLayer&) = delete;
  HudLayer& operator=(const HudLayer&) = delete;

  // Empties the list for this frame's UI (after ImGui::NewFrame).
  ImDrawList* Begin();
  // Redraws the kept texture if the list changed or the framebuffer did, then
  // puts it over framebuffer 0.
  void Draw(int fbW, int fbH);
  // Off: the list is drawn straight into the frame every time (to compare).
  void SetCaching(bool on) { caching_ = on; }
  // Times the kept texture has been drawn, and of those only in part.
  uint64_t Redraws() const { return redraws_; }
  uint64_t PartialRedraws() const { return partialRedraws_; }

 private:
  // Draws the list, only within `clip` (list points) when given.
  void RenderList(int fbW, int fbH, const ImVec4* clip = nullptr);
  bool EnsureGl(int fbW, int fbH);
  std::unique_ptr<ImDrawList> list_;
  DrawListCopy kept_;
  std::vector<uint8_t> tiles_;
  std::vector<float> rects_, backdrop_, quads_;
  std::vector<ImVec4> clips_;
  float shade_[4] = {};
  unsigned fbo_ = 0, tex_ = 0, program_ = 0, solid_ = 0, vao_ = 0, vbo_ = 0;
  int sizeUniform_ = -1, solidSize_ = -1, solidColor_ = -1, texW_ = 0, texH_ = 0, quadCount_ = 0, backdropCount_ = 0;
  bool caching_ = true, failed_ = false, valid_ = false;
  uint64_t redraws_ = 0, partialRedraws_ = 0;
};

}  // namespace Engine
