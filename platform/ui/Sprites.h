#pragma once
// Named sprites. Besides the few shapes the toolkit draws with ("UISprite",
// "Background", "Knob", "Circle", "White"), every other name gets an icon made
// in code the first time it is asked for: a colour of its own (from the name)
// and a pictogram picked from words in the name ("single_shelf" is a shelf,
// "milk_bottle" a bottle). So product and furniture icons need no image files.
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace Engine {

enum class Pictogram {
  Plain,   // the sprite's colour over its rectangle
  Rounded, // a rounded rectangle
  Circle,
  Shelf, Fridge, Table, Counter, Crate, Bin, Box, Bottle, Can, Jar, Bag, Fruit, Bread, Card, Coin
};

struct SpriteDef {
  std::string Name;
  Vector2 Size{64, 64};  // native size in canvas units
  Pictogram Shape = Pictogram::Plain;
  Color Base = Color::White();    // background, tinted by the image's colour
  Color Accent = Color::White();  // the pictogram over it
  bool IsIcon() const { return Shape > Pictogram::Circle; }
};

namespace Sprites {
// Adds or replaces a sprite.
void Register(SpriteDef sprite);
// The sprite of that name; null only for an empty name.
const SpriteDef* Find(std::string_view name);
// The pictogram words in a name suggest (Box when none does).
Pictogram PictogramFor(std::string_view name);
}  // namespace Sprites

}  // namespace Engine
