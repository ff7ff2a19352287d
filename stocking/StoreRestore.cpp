/*
 * Turns saved store records back into live objects in one pass over the list. The record's object
 * name picks one of three routes: an item box, a large box packed with furniture, or a piece of
 * furniture standing in the store. On each route the catalogue supplies the templates, prices and
 * icons that match the record, and the record supplies counts, names, tags and pose. Shelf rows
 * later build their slot keys from the record text stored on the furniture here.
 */
#include "stocking/StoreRestore.h"

#include "core/Layers.h"
#include "core/PembBackend.h"
#include "core/PembController.h"
#include "core/PembMods.h"
#include "core/StoreRecords.h"
#include "platform/core/Log.h"
#include "stocking/BoxFactory.h"
#include "stocking/PembBox.h"
#include "stocking/PembReference.h"

using Engine::GameObject;
using Kestrovanil::RecordParse;
using Kestrovanil::StoreRecord;
using Kestrovanil::StoreRecords;

namespace {

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

GameObject* Spawn(const Engine::Ref<GameObject>& tmpl) { return BoxFactory::Spawn(tmpl.Get()); }

// Activation comes last, so a copy spawned inactive goes live at its saved pose.
void Place(GameObject* obj, const StoreRecord& r) {
  obj->SetPosition(r.Position);
  obj->SetEulerAngles(r.Rotation);
  obj->SetActive(true);
}

}  // namespace

void StoreRestore::LoadAllData() {
  if (!Store) return;
  const auto catalogue = Store->Catalogue();
  PembMods* mods = Store->ModsController.Get();
  for (const auto& entry : StoreRecords::ReadRecords()) {
    // An unreadable record rebuilds nothing but stays in the list; the rest still load.
    if (entry.Status == RecordParse::BadField) {
      Engine::Log::Error("Skipping a store record that does not read: " + entry.Text);
      continue;
    }
    if (entry.Status != RecordParse::Ok) continue;
    const StoreRecord& r = entry.Record;

    if (r.ObjectName == "Interactive Box") {
      for (const ShopItem* item : catalogue) {
        // The record's item name only has to contain the catalogue name, because the same string
        // also carries the word that picks the box template below. The icon must match exactly.
        if (!Contains(r.ItemName, item->NameItem.c_str()) || item->ImageIcon != r.IconName) continue;
        GameObject* boxObj = nullptr;
        if (!mods) break;
        // "Wooden" is tested first and wins if both words occur; with neither, boxObj stays null
        // and this entry builds nothing.
        if (Contains(r.ItemName, "Wooden")) boxObj = Spawn(mods->BoxWooden);
        else if (Contains(r.ItemName, "General")) boxObj = Spawn(mods->BoxSmall);
        if (!boxObj) continue;
        boxObj->Name = "Interactive Box";
        auto* box = boxObj->GetComponent<PembBox>();
        if (!box) continue;
        box->ItemName = r.ItemName;
        box->CountItems = r.CountItems;
        box->IsUsed = r.IsUsed;
        box->IconItem = item->ImageIcon;
        box->PriceItem = item->PriceItem;
        box->RecordTag = r.Tag;
        BoxFactory::FillSlots(*box, {item->OBJ.Get(), item->NameItem, item->ImageIcon, item->PriceItem}, r.CountItems);
        Place(boxObj, r);
      }
    } else if (r.ObjectName == "BigBox") {
      // Spawned before the catalogue is searched, so the box is placed even when no entry matches;
      // it is then left unpacked.
      GameObject* boxObj = mods ? Spawn(mods->BoxLarg) : nullptr;
      if (!boxObj) continue;
      auto* box = boxObj->GetComponent<PembBox>();
      for (const ShopItem* item : catalogue) {
        if (!box || item->NameItem != r.ItemName || item->ImageIcon != r.IconName) continue;
        if (!item->OBJ) continue;
        box->ItemName = r.ItemName;
        box->CountItems = r.CountItems;
        box->IconItem = item->ImageIcon;
        box->RecordTag = r.Tag;
        BoxFactory::PackFurniture(*box, {item->OBJ.Get(), item->NameItem, item->ImageIcon, item->PriceItem});
      }
      Place(boxObj, r);
    } else {
      for (const ShopItem* item : catalogue) {
        // Furniture is matched by its template object's name, not by the catalogue name, together
        // with the icon.
        if (!item->OBJ || item->OBJ->Name != r.ObjectName || item->ImageIcon != r.IconName) continue;
        GameObject* piece = Spawn(item->OBJ);
        if (auto* ref = piece->GetComponent<PembReference>()) {
          // The whole record text is kept as the piece's identity. TriggerShelf derives its slot
          // keys from it and loads nothing while it is empty.
          ref->IDIInformation = entry.Text;
          ref->CountItems = r.CountItems;
          ref->IsUsed = r.IsUsed;
          ref->ItemName = r.ItemName;
          ref->IconItem = item->ImageIcon;
        }
        piece->Layer = Layers::Furniture;
        if (!item->ShouldPlaceInside) piece->SetLocalScale({1.4f, 1.38f, 1.35f});
        // Must follow the line above, which may have enlarged the piece: this one puts it back to
        // scale 1.
        if (piece->Name == "SideCashier") piece->SetLocalScale({1, 1, 1});
        Place(piece, r);
      }
    }
  }
}
