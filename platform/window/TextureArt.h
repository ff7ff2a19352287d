#pragma once
// The pixels of the textures made in code (see Textures.h). Surfaces tile
// seamlessly; labels, signs and screens are drawn with the UI's font.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/window/Textures.h"

struct ImFont;

namespace Engine {

// The baked font the texts are drawn from: its glyphs and the atlas's coverage.
struct GlyphAtlas {
  const ImFont* Font = nullptr;
  const unsigned char* Alpha = nullptr;
  int Width = 0, Height = 0;
};

// `size` x `size` RGBA pixels, top row first. Without a font texts are left out.
void PaintTexture(const TextureRecipe& recipe, int size, const GlyphAtlas& glyphs, std::vector<uint8_t>& rgba);

// Width of `text` in font pixels at the font's baked size; 0 without a font.
float MeasureText(const GlyphAtlas& glyphs, std::string_view text);

}  // namespace Engine
