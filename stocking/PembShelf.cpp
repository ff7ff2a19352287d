/*
 * Ties a shelf unit to its rows: Awake gives each row a link back to the unit and puts a SetPrice
 * marker on its price objects, so a hit on one leads to the row. ActivateTrigger keeps at most one
 * row's toggle object showing.
 */
#include "stocking/PembShelf.h"

#include "platform/core/LiveList.h"
#include "stocking/SetPrice.h"
#include "stocking/TriggerShelf.h"

namespace {
// Every object below `root` named `name`, inactive ones included.
void Collect(Engine::GameObject* root, const std::string& name, std::vector<Engine::GameObject*>& out) {
  for (auto* c : root->Children()) {
    if (c->Name == name) out.push_back(c);
    // A match is searched below as well, so nested tags are found.
    Collect(c, name, out);
  }
}
}  // namespace

void PembShelf::Awake() {
  for (auto& row : Shelfs) {
    if (!row) continue;
    row->ShelfData = this;
    Engine::GameObject* r = row->Owner();
    if (Engine::GameObject* bg = r->Find("PriceBG")) {
      // A marker already present is reused, so an object never gets a second one from here.
      auto* marker = bg->GetComponent<SetPrice>();
      if (!marker) marker = bg->AddComponent<SetPrice>();
      marker->Shelf = row.Get();
    }
    std::vector<Engine::GameObject*> tags;
    Collect(r, "PriceTag", tags);
    for (auto* t : tags) {
      auto* marker = t->GetComponent<SetPrice>();
      if (!marker) marker = t->AddComponent<SetPrice>();
      marker->Shelf = row.Get();
    }
  }
}

void PembShelf::OnEnable() { Engine::LiveList<PembShelf>::Of().Add(this); }

void PembShelf::OnDisable() { Engine::LiveList<PembShelf>::Of().Remove(this); }

// Passing null hides the toggles of all rows and shows none.
void PembShelf::ActivateTrigger(TriggerShelf* shelf) {
  for (auto& row : Shelfs)
    if (row && row.Get() != shelf && row->ToggleShelf && row->ToggleShelf->ActiveSelf())
      row->ToggleShelf->SetActive(false);
  if (shelf && shelf->ToggleShelf) shelf->ToggleShelf->SetActive(true);
}
