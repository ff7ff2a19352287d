/*
 * Paints square textures in code: surfaces from hashed noise, and labels, signs and screens with
 * text. PaintTexture picks a painter by the recipe's kind; the painter shades the whole float
 * canvas through Shade, and the text kinds then blend glyphs from the font atlas on top. Seeds are
 * fixed, so the same recipe, size and atlas repaint the same picture. Colours may pass 1 on the
 * way, as the last step clamps them while writing bytes.
 */
#include "platform/window/TextureArt.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {
namespace {

// Linear RGB floats, top row first; written out as bytes at the end.
struct Canvas {
  int N;
  std::vector<float> Px;
  explicit Canvas(int n) : N(n), Px(size_t(n) * size_t(n) * 3, 1.f) {}
  // No bounds check: x and y must lie in [0, N), for Set as well.
  float* At(int x, int y) { return &Px[(size_t(y) * size_t(N) + size_t(x)) * 3]; }
  void Set(int x, int y, Color c) {
    float* p = At(x, y);
    p[0] = c.r; p[1] = c.g; p[2] = c.b;
  }
  void Blend(int x, int y, Color c, float a) {
    if (x < 0 || y < 0 || x >= N || y >= N || a <= 0) return;
    float* p = At(x, y);
    p[0] += (c.r - p[0]) * a; p[1] += (c.g - p[1]) * a; p[2] += (c.b - p[2]) * a;
  }
  // Takes fractions of the canvas and leaves out the right and bottom edges, so fills that share
  // an edge do not overlap. At N = 256, 0.69 to 0.74 covers rows 176 to 188.
  void Fill(float u0, float v0, float u1, float v1, Color c) {
    const int x0 = std::max(0, int(u0 * float(N))), x1 = std::min(N, int(u1 * float(N)));
    const int y0 = std::max(0, int(v0 * float(N))), y1 = std::min(N, int(v1 * float(N)));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Set(x, y, c);
  }
};

uint32_t Hash(int x, int y, int seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
float Rand(int x, int y, int seed) { return float(Hash(x, y, seed) & 0xFFFF) / 65535.f; }

// Smooth value noise over a grid of cx by cy cells that wraps, so the texture tiles.
float Noise(float u, float v, int cx, int cy, int seed) {
  const float x = u * float(cx), y = v * float(cy);
  const int xi = int(std::floor(x)), yi = int(std::floor(y));
  float fx = x - float(xi), fy = y - float(yi);
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  // The double modulo brings negative cells into range as well. With cx = 8 the right neighbour of
  // column 7 is column 0, which is what joins the two edges.
  auto c = [&](int i, int j) { return Rand(((xi + i) % cx + cx) % cx, ((yi + j) % cy + cy) % cy, seed); };
  const float a = c(0, 0) + (c(1, 0) - c(0, 0)) * fx, b = c(0, 1) + (c(1, 1) - c(0, 1)) * fx;
  return a + (b - a) * fy;
}

// Eases from 0 at e0 to 1 at e1, flat at both ends; e0 and e1 must differ. A quarter of the way
// gives 0.156.
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

Color Grey(float v, float warm = 0) { return {v, v * (1 - 0.03f * warm), v * (1 - 0.07f * warm), 1}; }
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Each texel from its centre's (u, v) in [0, 1), v down.
template <class F>
void Shade(Canvas& c, F f) {
  for (int y = 0; y < c.N; ++y)
    for (int x = 0; x < c.N; ++x) c.Set(x, y, f((float(x) + 0.5f) / float(c.N), (float(y) + 0.5f) / float(c.N), x, y));
}

void PaintWood(Canvas& c) {
  constexpr int kPlanks = 4;
  Shade(c, [](float u, float v, int x, int y) {
    const int plank = std::min(kPlanks - 1, int(v * kPlanks));
    const float across = v * kPlanks - float(plank);
    const float tone = Rand(plank, 0, 11) - 0.5f;
    // Five waves run across each plank, and the noise shifts their phase so the lines wander; the
    // seed changes with the plank, so each has its own grain.
    const float grain = std::sin(6.2831853f * (across * 5 + 2.5f * Noise(u, v, 3, 8, 12 + plank)));
    float g = 0.84f + 0.10f * tone + 0.06f * grain + 0.03f * (Rand(x, y, 13) - 0.5f);
    // A dark seam between planks, and butt joints at different places on each plank.
    if (across < 0.025f || across > 0.975f) g *= 0.62f;
    // The joint falls where the shifted u wraps past 1: an offset of 0.3 places it at u = 0.7.
    const float joint = std::fmod(u + Rand(plank, 1, 14), 1.f);
    if (joint < 0.008f) g *= 0.7f;
    return Grey(std::min(g, 1.f), 1);
  });
}

void PaintTiles(Canvas& c) {
  constexpr int kTiles = 4;
  Shade(c, [](float u, float v, int x, int y) {
    const int tx = int(u * kTiles), ty = int(v * kTiles);
    const float fu = u * kTiles - float(tx), fv = v * kTiles - float(ty);
    const float edge = std::min({fu, fv, 1 - fu, 1 - fv});
    if (edge < 0.02f) return Grey(0.6f, 0.5f);  // grout
    float g = 0.9f + 0.07f * (Rand(tx, ty, 21) - 0.5f) + 0.05f * (Rand(x, y, 22) - 0.5f) +
              0.04f * (Noise(u, v, 8, 8, 23) - 0.5f);
    // A soft bevel: the tile's edge catches less light.
    g *= 0.9f + 0.1f * Smooth(0.02f, 0.07f, edge);
    return Grey(std::min(g, 1.f), 0.3f);
  });
}

void PaintPaint(Canvas& c) {
  Shade(c, [](float u, float v, int x, int y) {
    return Grey(0.93f + 0.05f * Noise(u, v, 16, 16, 31) + 0.02f * (Rand(x, y, 32) - 0.5f));
  });
}

void PaintMetal(Canvas& c) {
  Shade(c, [](float u, float v, int x, int y) {
    // 2 cells across but 96 down stretch the noise into thin horizontal streaks.
    const float brushed = Noise(u, v, 2, 96, 41);
    return Grey(0.85f + 0.06f * brushed + 0.04f * (Rand(x, y, 42) - 0.5f) + 0.03f * (1 - v));
  });
}

void PaintCardboard(Canvas& c) {
  Shade(c, [](float u, float v, int x, int y) {
    const float flutes = 0.03f * std::sin(v * 6.2831853f * 24);
    const float fibre = 0.05f * (Noise(u, v, 32, 6, 51) - 0.5f) + 0.03f * (Rand(x, y, 52) - 0.5f);
    const float edge = std::min({u, v, 1 - u, 1 - v});
    const float g = (0.9f + flutes + fibre) * (0.76f + 0.24f * Smooth(0.f, 0.07f, edge));
    return Grey(g, 1);
  });
}

// ---------------------------------------------------------------- text

// Next code point of UTF-8 text; bad bytes read as '?'.
unsigned NextCodePoint(std::string_view s, size_t& i) {
  // Always consumes at least one byte, so the callers' loops end even on bad text; i must be below
  // s.size().
  const unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int more = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (more < 0) return '?';
  // Keeps the payload bits of the lead byte: 0xE2 0x82 0xAC has more = 2, starts from 2 and ends
  // at 0x20AC.
  unsigned cp = c & (0x3F >> more);
  for (; more > 0; --more) {
    // The offending byte is not consumed, so it is read afresh as the start of the next character.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

const ImFontGlyph* GlyphOf(const ImFont* f, unsigned cp) {
  return f->FindGlyph(cp <= 0xFFFF ? ImWchar(cp) : ImWchar('?'));
}

float AtlasAlpha(const GlyphAtlas& g, float u, float v) {
  const float x = u * float(g.Width) - 0.5f, y = v * float(g.Height) - 0.5f;
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const float fx = x - float(x0), fy = y - float(y0);
  auto at = [&](int xx, int yy) {
    xx = std::clamp(xx, 0, g.Width - 1);
    yy = std::clamp(yy, 0, g.Height - 1);
    return float(g.Alpha[size_t(yy) * size_t(g.Width) + size_t(xx)]) / 255.f;
  };
  const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
  const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
  return a + (b - a) * fy;
}

// Draws one line centred on (cx, cy) texels, `height` texels tall, glyphs
// `xScale` times as wide as tall.
void DrawLine(Canvas& c, const GlyphAtlas& g, std::string_view text, float cx, float cy, float height, float xScale,
              Color ink) {
  if (!g.Font || !g.Alpha || text.empty()) return;
  const float k = height / g.Font->FontSize;
  float pen = cx - MeasureText(g, text) * k * xScale / 2;
  const float top = cy - height / 2;
  for (size_t i = 0; i < text.size();) {
    const ImFontGlyph* gl = GlyphOf(g.Font, NextCodePoint(text, i));
    if (!gl) continue;
    const float x0 = pen + gl->X0 * k * xScale, x1 = pen + gl->X1 * k * xScale;
    const float y0 = top + gl->Y0 * k, y1 = top + gl->Y1 * k;
    if (x1 > x0 && y1 > y0)
      for (int y = std::max(0, int(y0)); y < std::min(c.N, int(std::ceil(y1))); ++y)
        for (int x = std::max(0, int(x0)); x < std::min(c.N, int(std::ceil(x1))); ++x) {
          const float tu = (float(x) + 0.5f - x0) / (x1 - x0), tv = (float(y) + 0.5f - y0) / (y1 - y0);
          if (tu < 0 || tu > 1 || tv < 0 || tv > 1) continue;
          c.Blend(x, y, ink, AtlasAlpha(g, gl->U0 + (gl->U1 - gl->U0) * tu, gl->V0 + (gl->V1 - gl->V0) * tv));
        }
    pen += gl->AdvanceX * k * xScale;
  }
}

// The text as large as fits a box (texels), on one line or split in two at a
// space when that reads larger.
void DrawFitted(Canvas& c, const GlyphAtlas& g, std::string_view text, float cx, float cy, float boxW, float boxH,
                float aspect, Color ink) {
  // Makes up for the square canvas being shown `aspect` times as wide as tall: at 2, glyphs are
  // drawn half as wide.
  const float xScale = 1.f / aspect;
  const float fontPx = g.Font ? g.Font->FontSize : 1.f;
  auto fit = [&](std::string_view line, float maxH) {
    const float w = MeasureText(g, line) / fontPx * xScale;  // width per texel of height
    return w > 0 ? std::min(maxH, boxW / w) : maxH;
  };
  const float one = fit(text, boxH * 0.8f);
  size_t split = std::string_view::npos;
  // Finds the space nearest the middle byte; on a tie the earlier one stays. In "FRESH WHOLE MILK"
  // the spaces at 5 and 11 are both 3 away from 8, so it splits at 5.
  for (size_t i = text.find(' '); i != std::string_view::npos; i = text.find(' ', i + 1))
    if (split == std::string_view::npos ||
        std::abs(int(i) - int(text.size() / 2)) < std::abs(int(split) - int(text.size() / 2)))
      split = i;
  if (split != std::string_view::npos) {
    const std::string_view a = text.substr(0, split), b = text.substr(split + 1);
    const float two = std::min(fit(a, boxH * 0.42f), fit(b, boxH * 0.42f));
    // Two lines must come out over 15% larger to win. Their centres lie 1.1 heights apart, so at
    // the 0.42 limit the pair takes 2.1 * 0.42 = 0.88 of the box height.
    if (two > one * 1.15f) {
      DrawLine(c, g, a, cx, cy - two * 0.55f, two, xScale, ink);
      DrawLine(c, g, b, cx, cy + two * 0.55f, two, xScale, ink);
      return;
    }
  }
  DrawLine(c, g, text, cx, cy, one, xScale, ink);
}

void PaintLabel(Canvas& c, const TextureRecipe& s, const GlyphAtlas& g) {
  const float n = float(c.N);
  const Color bg = s.Background, dark = Scaled(bg, 0.68f), band{0.98f, 0.96f, 0.9f, 1};
  Shade(c, [&](float u, float v, int, int) {
    const float edge = std::min({u, v, 1 - u, 1 - v});
    Color col = v < 0.12f || v > 0.88f ? dark : (v > 0.26f && v < 0.74f ? band : bg);
    return Scaled(col, 0.82f + 0.18f * Smooth(0.f, 0.06f, edge));
  });
  // A stripe of the pack's colour through the band keeps the colour readable from afar.
  c.Fill(0.0f, 0.69f, 1.0f, 0.74f, bg);
  // 0.475 is the middle of the band left between 0.26 and the stripe at 0.69. A single line is at
  // most 0.8 * 0.5 = 0.4 tall, which stays inside those 0.43.
  DrawFitted(c, g, s.Text, n / 2, n * 0.475f, n * 0.92f, n * 0.5f, s.Aspect, s.Ink);
}

void PaintSign(Canvas& c, const TextureRecipe& s, const GlyphAtlas& g) {
  const float n = float(c.N);
  // A part paints its strip of the whole sign: across it u runs from Part / Parts to (Part + 1) / Parts.
  const float parts = float(s.Parts), first = float(s.Part), whole = s.Aspect * parts;
  Shade(c, [&](float u, float v, int, int) {
    const float su = (first + u) / parts;
    // Both distances are in sign heights, so the frame is equally thick on all sides.
    const float bu = std::min(su, 1 - su) * whole, bv = std::min(v, 1 - v);
    const float edge = std::min(bu, bv);
    if (edge > 0.05f && edge < 0.075f) return s.Ink;  // a frame line inside the edge
    return Scaled(s.Background, 0.88f + 0.12f * Smooth(0.f, 0.1f, edge));
  });
  // Every part lays out the same whole line and DrawLine clips it to the part's own canvas: with 3
  // parts the centre lies at 1.5n, 0.5n and -0.5n for parts 0, 1 and 2.
  DrawFitted(c, g, s.Text, n * (parts / 2 - first), n / 2, n * 0.8f * parts, n * 0.75f, s.Aspect, s.Ink);
}

void PaintScreen(Canvas& c, const TextureRecipe& s, const GlyphAtlas& g) {
  const float n = float(c.N);
  std::vector<std::string_view> lines;
  std::string_view rest = s.Text;
  while (!rest.empty()) {
    const size_t at = rest.find('\n');
    lines.push_back(rest.substr(0, at));
    rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
  }
  Shade(c, [&](float u, float v, int, int) { return Scaled(s.Background, 0.8f + 0.25f * (1 - v) * (1 - 0.3f * u)); });
  const float bar = 0.17f;
  c.Fill(0, 0, 1, bar, Scaled(s.Background, 0.45f));
  if (!lines.empty()) DrawFitted(c, g, lines[0], n / 2, n * bar / 2, n * 0.9f, n * bar * 1.1f, s.Aspect, s.Ink);
  // The first line is the title. Six rows are what fits: the sixth ends at 0.2 + 5 * 0.13 + 0.11 =
  // 0.96, and a seventh would end at 1.09.
  const size_t rows = std::min<size_t>(lines.size() > 1 ? lines.size() - 1 : 0, 6);
  for (size_t i = 0; i < rows; ++i) {
    const float top = bar + 0.03f + float(i) * 0.13f, h = 0.11f;
    c.Fill(0.04f, top, 0.96f, top + h, Scaled(s.Background, 1.35f));
    // A coloured chip stands for the product's picture.
    const Color chip{0.4f + 0.6f * Rand(int(i), 1, 61), 0.4f + 0.6f * Rand(int(i), 2, 61), 0.4f + 0.6f * Rand(int(i), 3, 61), 1};
    // Dividing by Aspect makes the chip square as shown: its height is 0.11 - 0.03 = 0.08 too.
    c.Fill(0.06f, top + 0.015f, 0.06f + 0.08f / s.Aspect, top + h - 0.015f, chip);
    const float textLeft = 0.09f + 0.08f / s.Aspect;
    const float w = 0.94f - textLeft;
    const std::string_view line = lines[i + 1];
    const float xScale = 1.f / s.Aspect;
    const float fontPx = g.Font ? g.Font->FontSize : 1.f;
    const float per = MeasureText(g, line) / fontPx * xScale;
    const float hText = per > 0 ? std::min(h * n * 0.7f, w * n / per) : 0;
    // DrawLine centres its text, so half the drawn width is added to make it start at textLeft.
    DrawLine(c, g, line, (textLeft * n) + per * hText / 2, (top + h / 2) * n, hText, xScale, s.Ink);
  }
}

}  // namespace

float MeasureText(const GlyphAtlas& g, std::string_view text) {
  if (!g.Font) return 0;
  float w = 0;
  for (size_t i = 0; i < text.size();)
    if (const ImFontGlyph* gl = GlyphOf(g.Font, NextCodePoint(text, i))) w += gl->AdvanceX;
  return w;
}

void PaintTexture(const TextureRecipe& recipe, int size, const GlyphAtlas& glyphs, std::vector<uint8_t>& rgba) {
  // Sizes below 4 become 4, so the buffer follows c.N and not `size`: asking for 2 returns 4 * 4 *
  // 4 = 64 bytes.
  Canvas c(std::max(size, 4));
  switch (recipe.Kind) {
    case Surface::Wood: PaintWood(c); break;
    case Surface::FloorTiles: PaintTiles(c); break;
    case Surface::Paint: PaintPaint(c); break;
    case Surface::Metal: PaintMetal(c); break;
    case Surface::Cardboard: PaintCardboard(c); break;
    case Surface::Label: PaintLabel(c, recipe, glyphs); break;
    case Surface::Sign: PaintSign(c, recipe, glyphs); break;
    case Surface::Screen: PaintScreen(c, recipe, glyphs); break;
  }
  rgba.resize(size_t(c.N) * size_t(c.N) * 4);
  for (size_t i = 0, n = size_t(c.N) * size_t(c.N); i < n; ++i) {
    // No gamma step: the bytes hold the linear values, 0.5 becoming 128.
    for (int k = 0; k < 3; ++k) rgba[i * 4 + size_t(k)] = uint8_t(std::lround(std::clamp(c.Px[i * 3 + size_t(k)], 0.f, 1.f) * 255.f));
    rgba[i * 4 + 3] = 255;
  }
}

}  // namespace Engine
