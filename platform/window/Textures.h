#pragma once
// Textures made in code. A material names one by id; the window's renderer
// paints its pixels the first time it is drawn, so headless runs keep only
// these descriptions and spend nothing on pictures.
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace Engine {

enum class Surface {
  Wood,        // planks with grain
  FloorTiles,  // square tiles with grout
  Paint,       // a rolled wall
  Metal,       // brushed steel
  Cardboard,   // corrugated with darker edges
  Label,       // a pack's face: its colour, a band with the name
  Sign,        // big letters on a plate
  Screen,      // a computer screen: a title bar and a list, one line each
};

struct TextureRecipe {
  Surface Kind = Surface::Paint;
  std::string Text;  // labels and signs: the words; screens: lines split by '\n'
  Color Background{1, 1, 1, 1}, Ink{0, 0, 0, 1};
  // Width over height of the face it is shown on, so letters keep their shape when the square picture is stretched.
  float Aspect = 1;
  // Signs: a wide one is shown as `Parts` pictures side by side, this the `Part`-th from the
  // left, so each keeps its letters sharp at a distance (a squeezed picture's mip level
  // follows its squeezed side). Aspect is then a part's.
  int Part = 0, Parts = 1;
};

namespace Textures {
// The plain surfaces (near-white detail that the material's colour tints).
int Plain(Surface s);
// A pack's label or a sign; asking twice for the same one gives the same id.
int Label(std::string_view text, Color background, Color ink, float aspect = 1);
int Sign(std::string_view text, Color background, Color ink, float aspect = 1);
// Part `part` of `parts` of a sign `aspect` wide over its height, cut into equal upright strips.
int SignPart(std::string_view text, Color background, Color ink, float aspect, int part, int parts);
int Screen(std::string_view lines, Color background, Color ink, float aspect = 1);
// Every texture asked for so far has an id below Count().
int Count();
const TextureRecipe& Recipe(int id);
}  // namespace Textures

}  // namespace Engine
