#pragma once
// One way to fill a box with goods, for the delivery at the door and the
// restore at start-up, so a restored box is the box that was delivered.
#include <string>

#include "platform/core/GameObject.h"

class PembBox;

namespace BoxFactory {

// What a box holds: the unit model and the labels every unit carries.
struct Goods {
  const Engine::GameObject* Model = nullptr;
  std::string Name, Icon;
  float Price = 0;
};

// A copy of `tmpl` under the template's own name; null without a template.
Engine::GameObject* Spawn(const Engine::GameObject* tmpl);
// Puts `count` units in the product box's slots, one a slot, each labelled with the goods.
void FillSlots(PembBox& box, const Goods& goods, int count);
// Packs one furniture piece in a furniture box (it stays hidden until placed) and shows its icon on the label.
void PackFurniture(PembBox& box, const Goods& goods);

}  // namespace BoxFactory
