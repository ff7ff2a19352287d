// Delivered goods: one box per ordered line at the door, filled with its units.
#include "core/Layers.h"
#include "core/PembController.h"
#include "core/PembMods.h"
#include "core/PembTransform.h"
#include "core/StoreRecords.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "purchasing/DeliveryItems.h"
#include "stocking/BoxFactory.h"
#include "stocking/PembBox.h"
#include "stocking/PembReference.h"

using Engine::GameObject;

namespace {
// An index past the end uses the last point: with 3 points, index 4 gives the third. An empty list
// or a missing point gives the origin.
Engine::Vector3 PointAt(const std::vector<Engine::Ref<GameObject>>& points, size_t i) {
  if (points.empty()) return {};
  const auto& p = points[std::min(i, points.size() - 1)];
  return p ? p->Position() : Engine::Vector3{};
}
}  // namespace

// Builds the goods of one order line; i is its place in the order and picks the point at the door.
// StartDelivery calls this for each line before it marks the stored order delivered, so the
// records made here must be complete on return.
void DeliveryItems::DeliverLine(const ManagerSpawning& line, size_t i) {
  PembMods* mods = Store ? Store->ModsController.Get() : nullptr;
  PembTransform* points = Store ? Store->TransformController.Get() : nullptr;
  if (!mods || !points || !line.ModelPemb) return;
  GameObject* boxObj = nullptr;
  int bigCount = 0;
  if (!line.ShouldPlaceInside) {
    const Engine::Ref<GameObject>* tmpl = &mods->BoxSmall;
    Engine::Vector3 at = PointAt(points->ListSmallBox, i);
    // The big box is tested first and wins if both flags are set. A wooden box changes the
    // template but keeps the small box's point.
    if (line.IsBigBox) {
      bigCount = PembBox::CountOf(line.NameItem);
      tmpl = &mods->BoxLarg;
      at = PointAt(points->ListBigBox, i);
    } else if (line.IsWoodenBox) {
      tmpl = &mods->BoxWooden;
    }
    if (!*tmpl) return;
    boxObj = Engine::Instantiate(tmpl->Get(), at, (*tmpl)->Rotation());
    // Waits inactive until it is filled, so it wakes with its units in place.
    boxObj->SetActive(false);
  }
  PembBox* box = boxObj ? boxObj->GetComponent<PembBox>() : nullptr;
  if (box) {
    box->RecordTag = Kestrovanil::StoreRecords::NewTag();  // equal boxes keep records of their own
    box->ItemName = line.NameItem;
    box->IconItem = line.IconItem;
    box->PriceItem = line.PriceValue;
    box->SetCount(line.IsBigBox ? bigCount : line.ItemsToSpawn);
    const BoxFactory::Goods goods{line.ModelPemb.Get(), line.NameItem, line.IconItem, line.PriceValue};
    // Furniture is packed one unit per call, while other goods fill the slots in a single call.
    if (line.IsBigBox) {
      for (int k = 0; k < line.ItemsToSpawn; ++k) BoxFactory::PackFurniture(*box, goods);
    } else {
      BoxFactory::FillSlots(*box, goods, line.ItemsToSpawn);
    }
  }
  // These goods come without a box. Each unit is set at a randomly picked point in the room and
  // recorded by itself.
  if (line.ShouldPlaceInside) {
    for (int k = 0; k < line.ItemsToSpawn; ++k) {
      GameObject* unit = BoxFactory::Spawn(line.ModelPemb.Get());
      const int n = PembReference::CountOf(line.IconItem);
      const auto& inside = points->ListInsideRoom;
      // The empty case is handled before the draw, so Range is not asked for a number from an
      // empty span.
      unit->SetPosition(PointAt(inside, inside.empty() ? 0 : size_t(Engine::Random::Range(0, int(inside.size())))));
      unit->SetRotation(Engine::Quaternion::Identity());
      unit->Layer = Layers::Furniture;
      if (auto* ref = unit->GetComponent<PembReference>()) {
        ref->IconItem = line.IconItem;
        ref->CountItems = n;
        ref->ItemName = line.NameItem;
        ref->RecordNow();
      }
    }
  }
  if (!boxObj) return;
  boxObj->SetActive(true);
  // Recorded last, once the tag, count and contents are all in place.
  if (box) box->RecordNow();
}
