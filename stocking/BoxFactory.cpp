/*
 * Turns a goods description into live objects in a box: product units are copied from the model,
 * parented to slots and labelled, while a furniture piece is only listed in Items and its icon
 * shown on the box's canvas.
 */
#include "stocking/BoxFactory.h"

#include "platform/ui/Image.h"
#include "stocking/ItemInfo.h"
#include "stocking/PembBox.h"

using Engine::GameObject;

namespace BoxFactory {
namespace {

// Units sit square in their slot at box scale.
void Seat(GameObject& unit) {
  unit.SetLocalPosition({0, 0, 0});
  unit.SetLocalRotation(Engine::Quaternion::Identity());
  unit.SetLocalScale({0.37f, 0.37f, 0.37f});
}

}  // namespace

GameObject* Spawn(const GameObject* tmpl) {
  if (!tmpl) return nullptr;
  GameObject* copy = Engine::Instantiate(tmpl);
  // Records are built from object names, so the copy must carry the template's name rather than
  // whatever Instantiate gives it.
  copy->Name = tmpl->Name;
  return copy;
}

void FillSlots(PembBox& box, const Goods& goods, int count) {
  // The smaller of count and slot number wins: 12 units for 8 slots makes 8, and a count of zero
  // or less makes none.
  for (int k = 0; k < count && k < int(box.Slots.size()); ++k) {
    GameObject* unit = Spawn(goods.Model);
    if (!unit) return;
    box.Items.push_back(unit);
    if (GameObject* slot = box.Slots[size_t(k)].Get()) unit->SetParent(slot, false);
    Seat(*unit);
    auto* info = unit->GetComponent<ItemInfo>();
    if (!info) info = unit->AddComponent<ItemInfo>();
    info->Priceitem = goods.Price;
    info->ItemName = goods.Name;
    info->IconItem = goods.Icon;
    unit->SetActive(true);
  }
}

void PackFurniture(PembBox& box, const Goods& goods) {
  GameObject* piece = Spawn(goods.Model);
  if (!piece) return;
  box.Items.push_back(piece);
  Seat(*piece);
  if (GameObject* canvas = box.Owner()->Find("Canvas"))
    if (GameObject* first = canvas->GetChild(0))
      if (auto* icon = first->GetComponent<Engine::Image>()) icon->Sprite = goods.Icon;
}

}  // namespace BoxFactory
