/*
 * Adds two views of the stock: a mark on a shelf row in the store, and a list screen on the shop
 * computer. AddRowGlance attaches the mark to a row, and ShowEmptyMarksFar installs the rule that
 * lets such marks be seen from further away than other labels. AddStockScreen needs the computer
 * and its catalogue panel to exist already, since it hangs its screen and its STOCK button on
 * them.
 */
#include "scenes/StockScreen.h"

#include "core/PembUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/window/WorldLabels.h"
#include "purchasing/ComputerController.h"
#include "purchasing/StockGlance.h"
#include "purchasing/StockPanel.h"
#include "scenes/ComputerScreen.h"
#include "scenes/SceneKit.h"
#include "stocking/TriggerShelf.h"

namespace Scenes {
using namespace Engine;
using Kit::At;

namespace {

// The name is what links a mark to its longer reach: AddRowGlance sets it and MarkReach compares
// it, so both must use this constant.
constexpr const char* kMarkName = "EmptyMark";
// About the store's length: an empty row is seen from the counter.
constexpr float kMarkReach = 30.f;

// Labels with another name, such as price tags, keep the usual distance.
float MarkReach(const GameObject& label) {
  return label.Name == kMarkName ? kMarkReach : WorldLabels::MaxDistance;
}

// Makes a hidden pattern row inside the list's content. Product spans 12 to 232 and Units 240 to
// 390 from the left, while Furniture is held to the right edge.
GameObject* StockRowTemplate(GameObject* content) {
  GameObject* row = Ui::MakeElement(content, "StockRow", {0, 44});
  row->AddComponent<Image>()->Color = {0.2f, 0.22f, 0.27f, 1};
  At(Ui::MakeLabel(row, "Product", "", 18, {220, 30}), {0, 0.5f}, {12, 0});
  At(Ui::MakeLabel(row, "Units", "", 16, {150, 30}), {0, 0.5f}, {240, 0});
  At(Ui::MakeLabel(row, "Furniture", "", 16, {240, 30}, TextAnchor::MiddleRight), {1, 0.5f}, {-12, 0});
  row->SetActive(false);
  return row;
}

}  // namespace

void AddRowGlance(TriggerShelf& row) {
  GameObject* mark = GameObject::Create(kMarkName, row.Owner());
  // Just above the price tag, so a tag that still shows a price is not covered.
  mark->SetLocalPosition({0, 0.05f, 0.25f});
  auto* text = mark->AddComponent<Text>();
  text->FontSize = 16;
  text->Color = {1, 0.15f, 0.1f, 1};
  auto* glance = row.Owner()->AddComponent<RowGlance>();
  glance->Row = &row;
  glance->Mark = text;
}

void ShowEmptyMarksFar() { WorldLabels::SetReach(MarkReach); }

StockPanel* AddStockScreen(PembUI& ui) {
  GameObject* panel = ui.PanelComputer.Get();
  auto* computer = panel ? panel->GetComponent<ComputerController>() : nullptr;
  // Nothing has been built at this point, so a null result leaves the computer as it was.
  if (!computer || !computer->PanelShop) return nullptr;

  // Sits where the catalogue does and takes its place while open.
  GameObject* screen = Ui::MakeElement(panel, "PanelStock", {660, 500});
  At(screen, {0, 1}, {20, -60});
  screen->AddComponent<Image>()->Color = {0.1f, 0.12f, 0.16f, 1};
  At(Ui::MakeLabel(screen, "Title", "STOCK ON THE SHELVES", 20, {320, 40}), {0, 1}, {12, 0});
  Button* back = At(Ui::MakeButton(screen, "StockToShop", "CATALOGUE", {130, 40}), {1, 1}, {0, 0});
  // The list fills 54 to 450 of the screen's 500 units: above it the title bar takes the top 40,
  // below it REORDER ends at 48.
  ScrollRect* list = At(Ui::MakeScrollView(screen, "StockList", {660, 396}), {0, 0}, {0, 54});
  StockRowTemplate(list->Content->Owner());
  Text* note = At(Ui::MakeLabel(screen, "StockNote", "Orange: under half full, first to reorder.", 14, {440, 40}),
                  {0, 0}, {12, 6});
  note->Color = {1, 0.6f, 0.3f, 1};
  Button* reorder = At(Ui::MakeButton(screen, "ReorderBtn", "REORDER", {160, 44}), {1, 0}, {0, 4});
  auto* stock = screen->AddComponent<StockPanel>();
  stock->Computer = computer;
  stock->Content = list->Content->Owner();
  // Hidden before it is paired with the catalogue, so the catalogue is what shows first.
  screen->SetActive(false);

  // Right of the catalogue's tabs.
  Button* open = At(Ui::MakeButton(computer->PanelShop.Get(), "StockBtn", "STOCK", {90, 40}), {1, 1}, {0, 0});
  ShowsInCataloguesPlace(*computer, screen, open, back);
  Ref<StockPanel> stockRef(stock);
  reorder->OnClick.AddListener([stockRef] {
    if (!stockRef) return;
    stockRef->Reorder();
  });
  return stock;
}

}  // namespace Scenes
