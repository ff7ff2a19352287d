/*
 * Turns the saved records back into objects, choosing by object name between product boxes,
 * furniture boxes and placed furniture. Each record is matched to the catalogue for its model,
 * icon and price, then a template is copied, filled in and placed. Both kinds of box share one
 * limit and one BoxSpread, while furniture has its own limit and stands exactly where it was
 * saved. Records past a limit are counted and reported once at the end.
 */
#include "stocking/StoreRestore.h"

#include <iostream>

#include "core/Layers.h"
#include "core/PembBackend.h"
#include "core/PembController.h"
#include "core/PembMods.h"
#include "core/StoreRecords.h"
#include "platform/core/Log.h"
#include "stocking/BoxFactory.h"
#include "stocking/BoxSpread.h"
#include "stocking/PembBox.h"
#include "stocking/PembReference.h"

using Engine::GameObject;
using Kestrovanil::RecordParse;
using Kestrovanil::StoreRecord;
using Kestrovanil::StoreRecords;

namespace {

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

GameObject* Spawn(const Engine::Ref<GameObject>& tmpl) { return BoxFactory::Spawn(tmpl.Get()); }

// Called last for each object, so one that was spawned inactive wakes with its fields and pose
// already set.
void Place(GameObject* obj, const BoxSpread::Pose& where) {
  obj->SetPosition(where.Position);
  obj->SetEulerAngles(where.Euler);
  obj->SetActive(true);
}

// Says on stderr and to the player what a restore left unloaded.
void ReportLeft(PembController& store, int boxes, int furniture) {
  if (boxes == 0 && furniture == 0) return;
  // With 3 boxes and 1 piece left over, the line names "3 box records" and "1 furniture record",
  // each with its own limit, while the player's message gives only the sum, 4.
  auto part = [](int n, int limit, const char* what) {
    return std::to_string(n) + " " + what + " record" + (n == 1 ? "" : "s") + " beyond the first " +
           std::to_string(limit);
  };
  std::string parts;
  if (boxes) parts = part(boxes, StoreRecords::MaxBoxes, "box");
  if (furniture) parts += (parts.empty() ? "" : " and ") + part(furniture, StoreRecords::MaxFurniture, "furniture");
  const std::string line = "the save holds more than a store can load: " + parts + " left in the save, not loaded";
  std::cerr << "shopfront: " << line << "\n";  // the game's log is off in play
  store.SpawnNotification({"TOO MANY SAVED OBJECTS: " + std::to_string(boxes + furniture) + " NOT LOADED"});
}

}  // namespace

void StoreRestore::LoadAllData() {
  if (!Store) return;
  const auto catalogue = Store->Catalogue();
  PembMods* mods = Store->ModsController.Get();
  BoxSpread spread;
  // Objects rebuilt so far, and records left unloaded past the limits.
  int boxes = 0, furniture = 0, leftBoxes = 0, leftFurniture = 0;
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
        // The saved item name also holds the word for the box kind, so the catalogue name is
        // looked for inside it. The icon must match exactly, which tells apart items whose names
        // contain one another.
        if (!Contains(r.ItemName, item->NameItem.c_str()) || item->ImageIcon != r.IconName) continue;
        if (!mods) break;
        const Engine::Ref<GameObject>* tmpl = Contains(r.ItemName, "Wooden")    ? &mods->BoxWooden
                                              : Contains(r.ItemName, "General") ? &mods->BoxSmall
                                                                                : nullptr;
        if (!tmpl || !*tmpl) continue;
        // Tested only after an item and a template are found, so a record that matches nothing is
        // not reported as left over. The break counts a record once even if further items would
        // match.
        if (boxes >= StoreRecords::MaxBoxes) {
          ++leftBoxes;
          break;
        }
        // Boxes never stand inside one another (see BoxSpread).
        const BoxSpread::Pose where = spread.Place(*tmpl->Get(), r.Position, r.Rotation);
        GameObject* boxObj = Spawn(*tmpl);
        ++boxes;
        boxObj->Name = "Interactive Box";
        auto* box = boxObj->GetComponent<PembBox>();
        if (!box) continue;
        box->ItemName = r.ItemName;
        box->SetCount(r.CountItems);
        box->IsUsed = r.IsUsed;
        box->IconItem = item->ImageIcon;
        box->PriceItem = item->PriceItem;
        // Put back so that boxes with otherwise equal records stay distinct when they are recorded
        // again.
        box->RecordTag = r.Tag;
        BoxFactory::FillSlots(*box, {item->OBJ.Get(), item->NameItem, item->ImageIcon, item->PriceItem}, r.CountItems);
        Place(boxObj, where);
      }
    } else if (r.ObjectName == "BigBox") {
      if (!mods || !mods->BoxLarg) continue;
      // Unlike for product boxes, the limit is tested before the catalogue, so an unmatched
      // furniture box counts towards it too.
      if (boxes >= StoreRecords::MaxBoxes) {
        ++leftBoxes;
        continue;
      }
      const BoxSpread::Pose where = spread.Place(*mods->BoxLarg, r.Position, r.Rotation);
      GameObject* boxObj = Spawn(mods->BoxLarg);
      if (!boxObj) continue;
      ++boxes;
      auto* box = boxObj->GetComponent<PembBox>();
      for (const ShopItem* item : catalogue) {
        // Here the names must be equal, as a furniture box's item name carries no box kind. With
        // no match the box is still placed, but nothing is packed into it.
        if (!box || item->NameItem != r.ItemName || item->ImageIcon != r.IconName) continue;
        if (!item->OBJ) continue;
        box->ItemName = r.ItemName;
        box->SetCount(r.CountItems);
        box->IconItem = item->ImageIcon;
        box->RecordTag = r.Tag;
        BoxFactory::PackFurniture(*box, {item->OBJ.Get(), item->NameItem, item->ImageIcon, item->PriceItem});
      }
      Place(boxObj, where);
    } else {
      for (const ShopItem* item : catalogue) {
        if (!item->OBJ || item->OBJ->Name != r.ObjectName || item->ImageIcon != r.IconName) continue;
        if (furniture >= StoreRecords::MaxFurniture) {
          ++leftFurniture;
          break;
        }
        ++furniture;
        GameObject* piece = Spawn(item->OBJ);
        if (auto* ref = piece->GetComponent<PembReference>()) {
          // The piece keeps its saved text and IsAdded stays false, so PembReference::RecordNow
          // later adds this very text instead of composing a new one, and has a shelf's rows load
          // their data then.
          ref->IDIInformation = entry.Text;
          ref->CountItems = r.CountItems;
          ref->IsUsed = r.IsUsed;
          ref->ItemName = r.ItemName;
          ref->IconItem = item->ImageIcon;
        }
        piece->Layer = Layers::Furniture;
        if (!item->ShouldPlaceInside) piece->SetLocalScale({1.4f, 1.38f, 1.35f});
        // Comes after the general scaling so that it wins: this piece ends at scale 1 whatever
        // ShouldPlaceInside says.
        if (piece->Name == "SideCashier") piece->SetLocalScale({1, 1, 1});
        Place(piece, {r.Position, r.Rotation});
      }
    }
  }
  ReportLeft(*Store, leftBoxes, leftFurniture);
}
