/*
 * Draws the stock list from a template row and turns low rows into basket lines. Refresh and
 * Reorder both ask StockGlance for fresh rows from the controller's catalogue, so a reorder does
 * not depend on what the list last showed. Labels are looked up by node name, and a missing one is
 * skipped.
 */
#include "purchasing/StockPanel.h"

#include <algorithm>

#include "core/PembRef.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"
#include "purchasing/ComputerController.h"
#include "purchasing/StockGlance.h"

using Engine::GameObject;

namespace {

const Engine::Color kLow{1, 0.6f, 0.3f, 1};
const Engine::Color kPlain{1, 1, 1, 1};

// Null when the row, the node or its Text is missing, so callers test the result before writing.
Engine::Text* LabelIn(GameObject* row, const char* name) {
  GameObject* o = row ? row->FindDeep(name) : nullptr;
  return o ? o->GetComponent<Engine::Text>() : nullptr;
}

}  // namespace

void StockPanel::OnEnable() { Refresh(); }

void StockPanel::Refresh() {
  GameObject* content = Content.Get();
  ComputerController* pc = Computer.Get();
  if (!content || !pc || content->ChildCount() == 0) return;
  GameObject* tmpl = content->GetChild(0);
  tmpl->SetActive(false);
  // Starts at 1 because child 0 is the template the new rows are copied from.
  for (int c = 1; c < content->ChildCount(); ++c) Engine::Destroy(content->GetChild(c));
  for (const StockGlance::RowSummary& r : StockGlance::Rows(pc->Catalogue())) {
    GameObject* row = Engine::Instantiate(tmpl, content);
    row->SetLocalScale(tmpl->LocalScale());
    if (auto* t = LabelIn(row, "Product")) t->SetText(r.Product.empty() ? "(never stocked)" : r.Product);
    if (auto* t = LabelIn(row, "Units")) {
      t->SetText(std::to_string(r.Units) + " of " + std::to_string(r.Slots) + " left");
      t->Color = StockGlance::Low(r) ? kLow : kPlain;
    }
    if (auto* t = LabelIn(row, "Furniture")) t->SetText(r.Furniture + ", " + r.RowName);
    // The template was switched off above, so the copy is switched on once its labels are filled.
    row->SetActive(true);
  }
}

void StockPanel::Reorder() {
  ComputerController* pc = Computer.Get();
  if (!pc) return;
  const std::vector<StockGlance::RowSummary> rows = StockGlance::Rows(pc->Catalogue());
  // A negative stored value counts as no licences.
  const int licences = std::max(0, Engine::Prefs::GetInt(PembRef::Liscense));
  const std::vector<const ShopItem*> plan = StockGlance::ReorderPlan(rows, pc->Basket(), licences);
  if (plan.empty()) {
    // Looks for a low row whose Item is set (true) or unset (false).
    auto any = [&](bool known) {
      return std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return StockGlance::Low(r) && bool(r.Item) == known; });
    };
    pc->Hint(any(true)    ? "The basket already holds what is low."
             : any(false) ? "No low row has a product to reorder."
                          : "Nothing on the shelves is low.");
    return;
  }
  size_t added = 0;
  // The basket's size is the test of success: if it has not grown, the loop ends, boxes already
  // added stay, and the closing hint is skipped so that the refusal's own message remains.
  for (const ShopItem* item : plan) {
    const size_t before = pc->Basket().size();
    pc->AddItemToBasket(ComputerController::LineFor(*item));
    // A refusal has said why on the hint line (the basket is full, a delivery is on its way).
    if (pc->Basket().size() == before) return;
    ++added;
  }
  pc->Hint("Added " + std::to_string(added) + (added == 1 ? " box" : " boxes") + " for the low rows.");
}

void StockPanel::DressCatalogueRow(GameObject* row, const ShopItem& item, const std::vector<const ShopItem*>& catalogue) {
  if (auto* t = LabelIn(row, "GoesOn")) {
    t->SetText(StockGlance::GoesOn(item, catalogue));
    // Pale blue when PlacedHolds is true, otherwise the orange used for low stock.
    t->Color = StockGlance::PlacedHolds(item) ? Engine::Color{0.75f, 0.8f, 0.9f, 1} : kLow;
  }
  if (auto* t = LabelIn(row, "BoxProfit")) t->SetText(StockGlance::BoxProfitText(item));
}
