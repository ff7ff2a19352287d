/*
 * Builds the shop computer's panel in code and hands its parts to a ComputerController, which
 * works with them from then on. BuildComputerScreen comes first, because it creates the panel and
 * stores it in ui.PanelComputer, and the upright arrangement does nothing without that.
 * ArrangeComputerUpright finds parts by name, so screens and buttons added elsewhere must already
 * be on the panel when it runs. ShowsInCataloguesPlace makes a further screen trade places with
 * the catalogue through button handlers.
 */
#include "scenes/ComputerScreen.h"

#include "core/PembLinker.h"
#include "core/PembUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PanelLayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UprightLayout.h"
#include "platform/ui/UiFactory.h"
#include "scenes/SceneKit.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "purchasing/ComputerController.h"

namespace Scenes {
using namespace Engine;
using Kit::At;

namespace {

const Color kPanel{0.08f, 0.1f, 0.14f, 1};

// One catalogue row, the template every row of a tab is copied from.
GameObject* RowTemplate(GameObject* content) {
  GameObject* row = Ui::MakeElement(content, "RowTemplate", {0, 84});
  row->AddComponent<Image>()->Color = {0.2f, 0.22f, 0.27f, 1};
  At(Ui::MakeImage(row, "ItemImage", "", {48, 48}), {0, 0.5f}, {8, 0});
  At(Ui::MakeLabel(row, "ItemName", "", 19, {190, 26}), {0, 0.5f}, {64, 22});
  At(Ui::MakeLabel(row, "ItemDescription", "", 13, {190, 20}), {0, 0.5f}, {64, 1});
  Text* price = At(Ui::MakeLabel(row, "Price", "", 19, {70, 30}, TextAnchor::MiddleRight), {0, 0.5f}, {262, 0});
  price->Color = {0.45f, 0.95f, 0.55f, 1};
  GameObject* box = At(Ui::MakeImage(row, "Box", "", {40, 30}), {0, 0.5f}, {340, 0})->Owner();
  box->GetComponent<Image>()->Color = {0.55f, 0.42f, 0.28f, 1};
  At(Ui::MakeLabel(box, "Units", "", 15, {44, 30}, TextAnchor::MiddleCenter), {0.5f, 0.5f}, {0, 0});
  // The controls share 262 units: minus covers 0 to 40, the quantity 44 to 102, plus 106 to 146
  // and ADD 156 to 262. The order of creation is the child order, and differs from the order on
  // screen: the quantity comes last.
  GameObject* adding = Ui::MakeElement(row, "Adding", {262, 50});
  At(adding, {1, 0.5f}, {-6, 0});
  At(Ui::MakeButton(adding, "-", "-", {40, 40}), {0, 0.5f}, {0, 0});
  At(Ui::MakeButton(adding, "+", "+", {40, 40}), {0, 0.5f}, {106, 0});
  Button* cart = At(Ui::MakeButton(adding, "AddToCart", "ADD", {106, 40}), {1, 0.5f}, {0, 0});
  cart->Owner()->SetActive(false);
  InputField* qty = At(Ui::MakeInputField(adding, "Quantity", "0", {58, 36}), {0, 0.5f}, {44, 6});
  qty->Content = ContentType::IntegerNumber;
  // Two characters, so 99 is the largest quantity that can be typed.
  qty->CharacterLimit = 2;
  // The quantity's children: its placeholder and text, a frame, and "All", the row total.
  Ui::MakeElement(qty->Owner(), "Frame", {58, 36});
  At(Ui::MakeLabel(qty->Owner(), "All", "", 13, {58, 16}, TextAnchor::MiddleCenter), {0.5f, 0}, {0, -16});
  // After the controls, whose places scripts count on. Under the row's words and prices: where the product goes and what a box earns.
  At(Ui::MakeLabel(row, "GoesOn", "", 13, {226, 20}), {0, 0}, {64, 4});
  // Starts at 292, just past the end of GoesOn at 64 + 226 = 290.
  Text* profit = At(Ui::MakeLabel(row, "BoxProfit", "", 13, {98, 20}, TextAnchor::MiddleRight), {0, 0}, {292, 4});
  profit->Color = {0.45f, 0.95f, 0.55f, 1};
  row->SetActive(false);
  return row;
}

}  // namespace

// Creates the panel, the catalogue lists and the basket, and returns the controller placed on the
// panel. The panel is left hidden. The models map is keyed by an item's ModelName.
ComputerController* BuildComputerScreen(GameObject* hud, PembUI& ui, PembLinker& linker,
                                        const std::vector<Kestrovanil::CatalogueTab>& catalogue,
                                        const std::map<std::string, GameObject*>& models) {
  GameObject* panel = Ui::MakeElement(hud, "PanelComputer", {1000, 600});
  panel->AddComponent<Image>()->Color = kPanel;
  panel->AddComponent<PanelLayer>();
  // The top bar: the cash on the left, the title, then LICENSE, UPGRADES and CLOSE on the right.
  At(Ui::MakeLabel(panel, "Title", "SHOP COMPUTER", 26, {250, 36}, TextAnchor::MiddleCenter), {0.5f, 1}, {-60, -12});
  linker.TurnOff = At(Ui::MakeButton(panel, "TurnOff", "CLOSE", {120, 38}), {1, 1}, {-15, -12});
  auto* computer = panel->AddComponent<ComputerController>();
  computer->PriceCash = At(Ui::MakeLabel(panel, "PriceCash", "", 18, {300, 30}), {0, 1}, {20, -16});
  // The bottom strip, left to right: the reward button, its badge, the order's progress.
  computer->InProcess = At(Ui::MakeLabel(panel, "InProcess", "", 18, {440, 30}, TextAnchor::MiddleLeft),
                           {0.5f, 0}, {-40, 8});
  computer->InProcess->Color = {1, 0.85f, 0.3f, 1};
  // Centred at -277 and 22 wide, the circle ends at -266, six units left of the progress label,
  // whose left edge is -40 - 220 = -260.
  computer->InProcessSprite = At(Ui::MakeImage(panel, "InProcessSprite", "Circle", {22, 22}), {0.5f, 0}, {-277, 12});
  computer->InProcessSprite->Color = {1, 0.85f, 0.3f, 1};
  // Points up at BUY from under the basket.
  computer->Hand = At(Ui::MakeImage(panel, "Hand", "", {30, 30}), {1, 0}, {-75, 6});
  computer->Hand->Color = {0, 1, 0.77f, 1};
  // This and Cash below are bare, hidden placeholders; AddStoreAds later gives them their size,
  // place, background and text.
  computer->RewardHelper = Ui::MakeElement(panel, "RewardHelper", {10, 10});
  computer->RewardHelper->SetActive(false);
  computer->Cash = Ui::MakeElement(panel, "Cash", {10, 10});
  computer->Cash->SetActive(false);

  // ---- the catalogue: a tab strip and one list per tab
  GameObject* shop = Ui::MakeElement(panel, "PanelShop", {660, 500});
  At(shop, {0, 1}, {20, -60});
  computer->PanelShop = shop;
  // The shade and its text stretch to their parent, so a copy covers whatever it is put on,
  // whatever the size. The shade is slightly transparent, so what lies under it still shows
  // faintly.
  GameObject* lock = GameObject::CreateTemplate("LevelLock");
  lock->AddComponent<RectTransform>()->Stretch();
  lock->AddComponent<Image>()->Color = {0.05f, 0.05f, 0.07f, 0.85f};
  GameObject* lockText = GameObject::Create("Text", lock);
  lockText->AddComponent<RectTransform>()->Stretch();
  auto* lt = lockText->AddComponent<Text>();
  lt->FontSize = 18;
  lt->Alignment = TextAnchor::MiddleCenter;
  lt->Color = {1, 0.6f, 0.45f, 1};
  computer->LockPanel = lock;
  computer->LockLevel = "Locked";
  // Narrow enough that GOALS and STOCK fit at the strip's right end.
  float x = 0;
  for (const auto& tab : catalogue) {
    GameObject* holder = Ui::MakeElement(shop, "Tab" + tab.Name, {112, 40});
    At(holder, {0, 1}, {x, 0});
    // Tabs are 112 wide and step by 118, leaving gaps of 6: the third starts at 236 and ends at
    // 348 of the strip's 660.
    x += 118;
    Button* b = Ui::MakeButton(holder, "Tab" + tab.Name + "Button", tab.Name, {112, 40});
    auto* group = b->Owner()->AddComponent<ComputerButtons>();
    group->ControllerCOMP = computer;
    // The catalogue is passed in const, so the model objects are set on the group's Items. A
    // ModelName that is not in the map leaves that item's OBJ as it was.
    group->Items = tab.Items;
    for (auto& item : group->Items) {
      auto it = models.find(item.ModelName);
      if (it != models.end()) item.OBJ = it->second;
    }
    // At 450 high from the bottom of a 500 high screen, the list leaves 50 at the top for the 40
    // high tabs.
    ScrollRect* list = At(Ui::MakeScrollView(shop, tab.Name + "List", {660, 450}), {0, 0}, {0, 0});
    group->ScroolView = list->Owner();
    group->ContentContainer = list->Content->Owner();
    // The template goes into the same object the group has as its ContentContainer, so a tab
    // copies rows from its own list.
    RowTemplate(list->Content->Owner());
    list->Owner()->SetActive(false);
    // COMP keeps the tabs in catalogue order.
    computer->COMP.push_back(group);
  }

  // ---- the basket
  GameObject* basket = Ui::MakeElement(panel, "PanelBasket", {300, 500});
  // On the 1000 wide panel the shop covers 20 to 680 and the basket 685 to 985, so widening either
  // makes them overlap.
  At(basket, {1, 1}, {-15, -60});
  basket->AddComponent<Image>()->Color = {0.13f, 0.15f, 0.2f, 1};
  computer->PanelBasket = basket;
  At(Ui::MakeLabel(basket, "Title", "BASKET", 20, {200, 30}, TextAnchor::MiddleCenter), {0.5f, 1}, {0, -8});
  GameObject* lines = Ui::MakeElement(basket, "Lines", {280, 300});
  At(lines, {0.5f, 1}, {0, -45});
  lines->AddComponent<VerticalLayoutGroup>()->Spacing = 4;
  // Tall enough for the product's name over its count of boxes.
  GameObject* line = Ui::MakeElement(lines, "BasketSall", {280, 48});
  line->AddComponent<Image>()->Color = {0.22f, 0.24f, 0.3f, 1};
  // The name runs from 8 to 208, exactly where the right-aligned price box begins (280 - 8 - 64).
  At(Ui::MakeLabel(line, "Name", "", 15, {200, 46}), {0, 0.5f}, {8, 0});
  // Draws nothing, but holds the second child place between Name and Price.
  Ui::MakeElement(line, "Spacer", {4, 4});
  At(Ui::MakeLabel(line, "Price", "", 14, {64, 36}, TextAnchor::MiddleRight), {1, 0.5f}, {-8, 0});
  line->SetActive(false);
  // The hidden line is the controller's pattern for basket lines.
  computer->BasketSall = line;
  // The count alone read as a stray number; the caption says what it counts.
  At(Ui::MakeLabel(basket, "TotalItemsCaption", "ITEMS", 14, {56, 30}), {0, 0}, {12, 100});
  computer->TotalItems = At(Ui::MakeLabel(basket, "TotalItems", "0", 18, {60, 30}), {0, 0}, {70, 100});
  computer->TotalPrice = At(Ui::MakeLabel(basket, "TotalPrice", "<color=#14EE00>$</color> 0", 20, {160, 30}, TextAnchor::MiddleRight),
                            {1, 0}, {-12, 100});
  computer->NoEnoughMoney = At(Ui::MakeLabel(basket, "NoEnoughMoney", "NOT ENOUGH MONEY", 16, {260, 26},
                                             TextAnchor::MiddleCenter),
                               {0.5f, 0}, {0, 68});
  computer->NoEnoughMoney->Color = {1, 0.35f, 0.3f, 1};
  computer->NoEnoughMoney->Owner()->SetActive(false);
  computer->OrderBtn = At(Ui::MakeButton(basket, "OrderBtn", "BUY", {130, 44}), {1, 0}, {-10, 12});
  computer->ClearBasket = At(Ui::MakeButton(basket, "ClearBasket", "CLEAR", {130, 44}), {0, 0}, {10, 12});
  computer->OrderBtn->Owner()->SetActive(false);
  computer->ClearBasket->Owner()->SetActive(false);
  // The handlers hold a Ref and test it at the moment of the press, so a press after the
  // controller is gone does nothing.
  Ref<ComputerController> me(computer);
  computer->OrderBtn->OnClick.AddListener([me] {
    if (me) me->OrderBasket();
  });
  computer->ClearBasket->OnClick.AddListener([me] {
    if (me) me->ClearAllBasket();
  });

  panel->SetActive(false);
  ui.PanelComputer = panel;
  return computer;
}

// Gives the panel a second arrangement for an upright screen: a new size, and a new place for the
// parts named below. Without a panel or a HUD it returns before adding anything.
void ArrangeComputerUpright(PembUI& ui, GameObject* hud) {
  GameObject* panel = ui.PanelComputer.Get();
  if (!panel || !hud) return;
  auto* upright = panel->AddComponent<UprightLayout>();
  upright->Area = hud->GetComponent<Canvas>();
  // As wide as a screen's column with margins; the basket goes under it.
  constexpr float kScreens = -104, kBasket = kScreens - 510;
  // The width is a 660 screen plus 20 on both sides. Downwards, a 500 high screen runs from -104
  // to -604 and the basket from -614 to -1114, which leaves 96 at the bottom for the order's
  // progress and the reward.
  upright->Size = {700, 1210};
  struct Part {
    const char* Name;
    UprightLayout::Place At;
  };
  // Only the cash and the basket get a size here; the basket widens from 300 to 660 to match the
  // screen above it. The progress label and its circle both move 40 right and 46 up, which keeps
  // the gap between them.
  const Part parts[] = {
      // Top: the title alone, then the cash and the buttons.
      {"Title", {{0.5f, 1}, {0, -12}, {}}},
      {"PriceCash", {{0, 1}, {20, -60}, {260, 30}}},
      {"LicenseBtn", {{1, 1}, {-280, -56}, {}}},
      {"BtnUpgrades", {{1, 1}, {-145, -56}, {}}},
      {"TurnOff", {{1, 1}, {-15, -56}, {}}},
      {"PanelShop", {{0, 1}, {20, kScreens}, {}}},
      {"PanelLicense", {{0, 1}, {20, kScreens}, {}}},
      {"PanelStock", {{0, 1}, {20, kScreens}, {}}},
      {"PanelGoals", {{0, 1}, {20, kScreens}, {}}},
      {"PanelCustomize", {{0, 1}, {20, kScreens}, {}}},
      {"PanelBasket", {{0, 1}, {20, kBasket}, {660, 500}}},
      // Bottom: the order's progress over the reward, the report and the hand.
      {"InProcess", {{0.5f, 0}, {0, 54}, {}}},
      {"InProcessSprite", {{0.5f, 0}, {-237, 58}, {}}},
      {"Cash", {{1, 0}, {-65, 350}, {}}},
  };
  // A name that is not found is skipped. The parent check matters because names repeat deeper
  // down: the basket has a Title of its own, which must stay where it is.
  for (const Part& p : parts)
    if (GameObject* part = panel->Find(p.Name); part && part->Parent() == panel) upright->Move(part, p.At);
}

// Wires two buttons so that a screen and the catalogue swap: open hides PanelShop and shows the
// screen, back does the reverse. The handlers keep Refs, since they can outlive this call and the
// objects.
void ShowsInCataloguesPlace(ComputerController& computer, GameObject* screen, Button* open, Button* back) {
  Ref<ComputerController> pc(&computer);
  Ref<GameObject> screenRef(screen);
  open->OnClick.AddListener([pc, screenRef] {
    // Both are checked before anything changes, so the catalogue is not hidden when there is no
    // screen to take its place.
    if (!pc || !screenRef) return;
    if (pc->PanelShop) pc->PanelShop->SetActive(false);
    screenRef->SetActive(true);
    // Position 1 is the top, so a reopened list starts at its first row. A screen without a list
    // skips this.
    if (auto* l = screenRef->GetComponentInChildren<ScrollRect>()) l->SetVerticalNormalizedPosition(1);
  });
  back->OnClick.AddListener([pc, screenRef] {
    if (screenRef) screenRef->SetActive(false);
    if (pc && pc->PanelShop) pc->PanelShop->SetActive(true);
  });
  // The computer opens on the catalogue next time.
  auto hide = [screenRef] {
    if (screenRef) screenRef->SetActive(false);
  };
  // The buttons are looked up once, during this call, so LicenseBtn and BtnUpgrades must be on the
  // panel beforehand; one that is missing gets no handler.
  for (const char* other : {"TurnOff", "LicenseBtn", "BtnUpgrades"})
    if (GameObject* o = computer.Owner()->Find(other))
      if (auto* b = o->GetComponent<Button>()) b->OnClick.AddListener(hide);
}

}  // namespace Scenes
