// Delivered goods: one box per ordered line at the door, filled with its units.
#include "core/Layers.h"
#include "core/PembController.h"
#include "core/PembMods.h"
#include "core/PembTransform.h"
#include "core/StoreRecords.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "purchasing/DeliveryItems.h"
#include "stocking/ItemInfo.h"
#include "stocking/PembBox.h"
#include "stocking/PembReference.h"

using Engine::GameObject;

namespace {
Engine::Vector3 PointAt(const std::vector<Engine::Ref<GameObject>>& points, size_t i) {
  if (points.empty()) return {};
  const auto& p = points[std::min(i, points.size() - 1)];
  return p ? p->Position() : Engine::Vector3{};
}
}  // namespace

void DeliveryItems::DeliverLine(const ManagerSpawning& line, size_t i) {
  PembMods* mods = Store ? Store->ModsController.Get() : nullptr;
  PembTransform* points = Store ? Store->TransformController.Get() : nullptr;
  if (!mods || !points || !line.ModelPemb) return;
  GameObject* boxObj = nullptr;
  int bigCount = 0;
  if (!line.ShouldPlaceInside) {
    const Engine::Ref<GameObject>* tmpl = &mods->BoxSmall;
    Engine::Vector3 at = PointAt(points->ListSmallBox, i);
    if (line.IsBigBox) {
      for (auto* b : Engine::FindObjectsOfType<PembBox>()) bigCount += b->ItemName == line.NameItem;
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
  if (box) box->RecordTag = Kestrovanil::StoreRecords::NewTag();  // equal boxes keep records of their own
  for (int k = 0; k < line.ItemsToSpawn; ++k) {
    GameObject* unit = Engine::Instantiate(line.ModelPemb.Get());
    unit->Name = line.ModelPemb->Name;
    if (line.ShouldPlaceInside) {
      int n = 0;
      for (auto* r : Engine::FindObjectsOfType<PembReference>()) n += r->IconItem == line.IconItem;
      const auto& inside = points->ListInsideRoom;
      unit->SetPosition(PointAt(inside, inside.empty() ? 0 : size_t(Engine::Random::Range(0, int(inside.size())))));
      unit->SetRotation(Engine::Quaternion::Identity());
      unit->Layer = Layers::Furniture;
      if (auto* ref = unit->GetComponent<PembReference>()) {
        ref->IconItem = line.IconItem;
        ref->CountItems = n;
        ref->ItemName = line.NameItem;
        ref->RecordNow();
      }
      continue;
    }
    if (!box) continue;
    box->ItemName = line.NameItem;
    box->IconItem = line.IconItem;
    box->PriceItem = line.PriceValue;
    box->CountItems = line.IsBigBox ? bigCount : line.ItemsToSpawn;
    box->Items.push_back(unit);
    if (line.IsBigBox) {
      if (GameObject* canvas = boxObj->Find("Canvas"))
        if (GameObject* first = canvas->GetChild(0))
          if (auto* icon = first->GetComponent<Engine::Image>()) icon->Sprite = line.IconItem;
    } else {
      auto* info = unit->GetComponent<ItemInfo>();
      if (!info) info = unit->AddComponent<ItemInfo>();
      info->Priceitem = line.PriceValue;
      info->IconItem = line.IconItem;
      info->ItemName = line.NameItem;
      if (k < int(box->Slots.size()) && box->Slots[size_t(k)]) unit->SetParent(box->Slots[size_t(k)].Get(), false);
      unit->SetActive(true);
    }
    unit->SetLocalPosition({0, 0, 0});
    unit->SetRotation(Engine::Quaternion::Identity());
    unit->SetLocalScale({0.37f, 0.37f, 0.37f});
  }
  if (!boxObj) return;
  boxObj->SetActive(true);
  if (box) box->RecordNow();
}
