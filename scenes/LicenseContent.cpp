#include "scenes/LicenseContent.h"

#include <algorithm>
#include <string>

#include "core/ComputerButtons.h"
#include "core/PembLinker.h"
#include "core/PembUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/SceneKit.h"
#include "purchasing/ComputerController.h"
#include "purchasing/ShopManager.h"
#include "purchasing/StockGlance.h"
#include "purchasing/TextFormatting.h"

namespace Scenes {
using namespace Engine;
using Kit::At;

namespace {

// One fixed licence; its place in kLicences matters as much as its fields, because LicenceList
// matches that index against the Level of the catalogue rows.
struct Licence {
  const char* Name;  // also its store key: never rename a shipped licence
  float Price;
  int StoreLevel;
};
// Index k opens catalogue Level k. The starter licence is what a new store sells.
constexpr Licence kLicences[] = {
    {"Starter License", 0, 1},
    {"Product License 1", 150, 2},
    {"Product License 2", 400, 3},
    {"Product License 3", 900, 4},
};

// One licence row, the template every row of a tab is copied from.
GameObject* RowTemplate(GameObject* content) {
  // Tall enough for three lines of what a licence unlocks.
  GameObject* row = Ui::MakeElement(content, "RowTemplate", {0, 108});
  row->AddComponent<Image>()->Color = {0.2f, 0.22f, 0.27f, 1};
  // Clear of the description under it, however large the player's text.
  At(Ui::MakeLabel(row, "ItemName", "", 19, {330, 24}), {0, 1}, {12, -4});
  Text* desc = At(Ui::MakeLabel(row, "ItemDescription", "", 13, {440, 48}), {0, 0.5f}, {12, -2});
  desc->Owner()->AddComponent<TextFormatting>()->textObject = desc;
  Text* level = At(Ui::MakeLabel(row, "Level", "", 13, {300, 18}), {0, 0}, {12, 8});
  level->Color = {1, 0.85f, 0.3f, 1};
  GameObject* adding = Ui::MakeElement(row, "Adding", {180, 70});
  At(adding, {1, 0.5f}, {-8, 0});
  // Children in this order: the buy button, the price, the owned mark.
  At(Ui::MakeButton(adding, "purchaseLicense", "BUY", {90, 40}), {1, 0.5f}, {0, 0});
  Text* price = At(Ui::MakeLabel(adding, "PriceLicense", "", 19, {84, 30}, TextAnchor::MiddleRight), {0, 0.5f},
                   {0, 0});
  price->Color = {0.45f, 0.95f, 0.55f, 1};
  Text* owned = At(Ui::MakeLabel(adding, "Owned", "OWNED", 19, {170, 30}, TextAnchor::MiddleCenter), {0.5f, 0.5f},
                   {0, 0});
  owned->Color = {0, 1, 0.77f, 1};
  owned->Owner()->SetActive(false);
  row->SetActive(false);
  return row;
}

}  // namespace

std::vector<LicenseItem> LicenceList(const std::vector<const ShopItem*>& catalogue) {
  std::vector<LicenseItem> list;
  for (size_t k = 0; k < std::size(kLicences); ++k) {
    std::string names;
    // Each product with what a box of it earns at the market price.
    for (const ShopItem* item : catalogue)
      if (item && item->Level == int(k)) {
        names += (names.empty() ? "" : ", ") + item->NameItem;
        if (!item->AddToBasket) names += " +" + Kestrovanil::Wallet::General(StockGlance::BoxProfit(*item)) + "$";
      }
    LicenseItem l;
    l.NameItem = kLicences[k].Name;
    l.PriceItem = kLicences[k].Price;
    l.Level = kLicences[k].StoreLevel;
    l.DescriptionItem = std::string(k == 0 ? "Included:" : "Unlocks:") + "<br><color=#38D6E5>" + names + "</color>";
    list.push_back(std::move(l));
  }
  return list;
}

ShopManager* AddLicenceShop(PembUI& ui, PembLinker& linker) {
  GameObject* panel = ui.PanelComputer.Get();
  auto* computer = panel ? panel->GetComponent<ComputerController>() : nullptr;
  if (!computer) return nullptr;
  if (GameObject* built = panel->Find("PanelLicense")) return built->GetComponent<ShopManager>();

  std::vector<const ShopItem*> catalogue;
  for (auto& tab : computer->COMP)
    if (tab)
      for (const ShopItem& item : tab->Items) catalogue.push_back(&item);

  // Sits where the catalogue does and takes its place while open.
  GameObject* screen = Ui::MakeElement(panel, "PanelLicense", {660, 500});
  At(screen, {0, 1}, {20, -60});
  screen->AddComponent<Image>()->Color = {0.1f, 0.12f, 0.16f, 1};
  auto* shop = screen->AddComponent<ShopManager>();
  shop->controller = computer;

  GameObject* holder = Ui::MakeElement(screen, "TabLicenses", {130, 40});
  At(holder, {0, 1}, {0, 0});
  Button* tabButton = Ui::MakeButton(holder, "TabLicensesButton", "LICENSES", {130, 40});
  auto* tab = tabButton->Owner()->AddComponent<ManageButtons>();
  tab->ManagerCOMP = shop;
  tab->Items = LicenceList(catalogue);
  ScrollRect* list = At(Ui::MakeScrollView(screen, "LicensesList", {660, 450}), {0, 0}, {0, 0});
  tab->ScroolView = list->Owner();
  tab->ContentContainer = list->Content->Owner();
  RowTemplate(list->Content->Owner());
  list->Owner()->SetActive(false);
  shop->COMP.push_back(tab);
  Button* back = At(Ui::MakeButton(screen, "BackToShop", "CATALOGUE", {130, 40}), {1, 1}, {0, 0});
  At(Ui::MakeLabel(screen, "ProfitNote", "+N$: what a box earns at the market price", 14, {380, 40},
                   TextAnchor::MiddleCenter),
     {0.5f, 1}, {0, 0})
      ->Color = {0.45f, 0.95f, 0.55f, 1};
  screen->SetActive(false);

  // Left of the upgrades button, which sits next to CLOSE.
  Button* open = At(Ui::MakeButton(panel, "LicenseBtn", "LICENSE", {110, 38}), {1, 1}, {-280, -12});
  Ref<ComputerController> pc(computer);
  Ref<GameObject> screenRef(screen);
  Ref<ShopManager> shopRef(shop);
  open->OnClick.AddListener([pc, screenRef, shopRef] {
    if (!pc || !screenRef || !shopRef || screenRef->ActiveSelf()) return;
    if (pc->PanelShop) pc->PanelShop->SetActive(false);
    if (pc->PanelCustomize) pc->PanelCustomize->SetActive(false);
    screenRef->SetActive(true);
    shopRef->Enabled();
  });
  back->OnClick.AddListener([pc, screenRef] {
    if (screenRef) screenRef->SetActive(false);
    if (pc && pc->PanelShop) pc->PanelShop->SetActive(true);
  });
  // Closing the computer from the licence screen: it opens on the catalogue next time.
  // The upgrades screen shares the licence screen's place, so one hides the other.
  auto hide = [screenRef] {
    if (screenRef) screenRef->SetActive(false);
  };
  if (linker.TurnOff) linker.TurnOff->OnClick.AddListener(hide);
  if (GameObject* upgrades = panel->Find("BtnUpgrades"))
    if (auto* b = upgrades->GetComponent<Button>()) b->OnClick.AddListener(hide);
  return shop;
}

}  // namespace Scenes
