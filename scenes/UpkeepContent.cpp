/*
 * Builds the store's upkeep screens in code: the wall paint panel, the upgrade screen with its two
 * expansion cards, and the day clock with its fading curtain. BuildUpkeepContent runs the builders
 * in order, passing the paint panel on to the upgrade screen, whose paint button opens it. A paint
 * panel or upgrade screen that PembUI or the computer already holds is reused, and a new one is
 * stored back there for later code to find. Button handlers keep Refs and test them before acting,
 * since clicks come long after the builders return.
 */
#include "scenes/UpkeepContent.h"

#include <string>

#include "core/PembLinker.h"
#include "core/PembUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelLayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/SceneKit.h"
#include "purchasing/ComputerController.h"
#include "upkeep/DayFader.h"
#include "upkeep/DayManager.h"
#include "upkeep/PembColorPanel.h"
#include "upkeep/PembCustomColor.h"
#include "upkeep/PembCustomize.h"
#include "upkeep/SliderMods.h"

namespace Scenes {
using namespace Engine;
using Kit::At;

namespace {

const Color kPanel{0.08f, 0.1f, 0.14f, 1};
const Color kCard{0.14f, 0.16f, 0.21f, 0.96f};
const Color kGood{0.45f, 0.95f, 0.55f, 1};

// Finds the HUD as the parent of the first panel that is set, so these panels must be direct
// children of the HUD. With none of them set the result is null, which the callers check.
GameObject* HudOf(PembUI& ui) {
  for (GameObject* p : {ui.PanelColorize.Get(), ui.PanelComputer.Get(), ui.PanelSettings.Get()})
    if (p) return p->Parent();
  return nullptr;
}

// Null has two causes here: no computer panel at all, or a panel without a ComputerController.
ComputerController* ComputerOf(PembUI& ui) {
  return ui.PanelComputer ? ui.PanelComputer->GetComponent<ComputerController>() : nullptr;
}

struct Offer {
  const char* Name;
  const char* Title;
  const char* Description;
  int Level;
  int Price;
  // Picks the expansion: true sets the card's ExpandOne, false its ExpandTwo, never both.
  bool One;
};

// One expansion card: what it opens, its level and price, and BUY / BOUGHT.
void BuildOffer(GameObject* parent, const Offer& o, float y, ComputerController* computer) {
  GameObject* card = Ui::MakeElement(parent, o.Name, {600, 96});
  At(card, {0.5f, 1}, {0, y});
  card->AddComponent<Image>()->Color = kCard;
  At(Ui::MakeLabel(card, "Title", o.Title, 22, {360, 30}), {0, 1}, {16, -12});
  At(Ui::MakeLabel(card, "Description", o.Description, 15, {380, 24}), {0, 1}, {16, -42});
  // The text and the offer's fields below take the same numbers, so the card can't show other
  // terms than its component holds. Level 3 and price 500 would read "STORE LEVEL 3   500$".
  Text* terms = At(Ui::MakeLabel(card, "Terms",
                                 "STORE LEVEL " + std::to_string(o.Level) + "   " + std::to_string(o.Price) + "$", 17,
                                 {380, 24}),
                   {0, 1}, {16, -66});
  terms->Color = kGood;
  Button* buy = At(Ui::MakeButton(card, "BtnShop", "BUY", {150, 48}), {1, 0.5f}, {-16, 0});
  // Same size and place as BUY, so the two must not show together; this one starts hidden, and the
  // offer receives both objects.
  Image* done = At(Ui::MakeImage(card, "BtnDone", "", {150, 48}), {1, 0.5f}, {-16, 0});
  done->Color = {0.16f, 0.45f, 0.27f, 1};
  At(Ui::MakeLabel(done->Owner(), "Text", "BOUGHT", 20, {150, 48}, TextAnchor::MiddleCenter), {0.5f, 0.5f}, {0, 0});
  done->Owner()->SetActive(false);

  auto* offer = card->AddComponent<PembCustomize>();
  offer->LevelTarget = o.Level;
  offer->Price = o.Price;
  offer->ExpandOne = o.One;
  offer->ExpandTwo = !o.One;
  offer->BtnShop = buy->Owner();
  offer->BtnDone = done->Owner();
  offer->Computer = computer;
  Ref<PembCustomize> me(offer);
  buy->OnClick.AddListener([me] {
    if (me) me->ExpandStore();
  });
}

}  // namespace

void OpenStoreUpgrades(PembUI& ui) {
  if (!ui.PanelComputer) return;
  // The panel opens before its controller is looked up, so a panel without a ComputerController
  // still opens, just without the upgrade screen.
  ui.PanelComputer->SetActive(true);
  ComputerController* computer = ComputerOf(ui);
  if (!computer) return;
  // Opening the computer shows its catalogue; the upgrade screen takes its place,
  // and so does not lie over the licence screen either. (Not a replay of the
  // UPGRADES button's click: that would play its click sound a second time.)
  if (computer->PanelShop) computer->PanelShop->SetActive(false);
  if (GameObject* licences = ui.PanelComputer->Find("PanelLicense")) licences->SetActive(false);
  computer->OpenCustomize(true);
}

// Fills the existing panel, or makes one under the HUD if there is none; returns null only when
// there is neither. Each call adds a full set of widgets, so it should run once per panel.
PembColorPanel* BuildColorPanel(PembUI& ui, PembCustomColor& paint) {
  GameObject* panel = ui.PanelColorize.Get();
  if (!panel) {
    GameObject* hud = HudOf(ui);
    if (!hud) return nullptr;
    panel = Ui::MakeElement(hud, "PanelColorize", {400, 280});
    panel->AddComponent<Image>()->Color = kPanel;
    ui.PanelColorize = panel;
  }
  // Switched off before its components are added, and still off on return; the paint buttons open
  // it later through Open().
  panel->SetActive(false);
  // Off to the left, so the walls being painted stay in view: nothing is dimmed.
  Ui::Rt(panel)->SizeDelta = {400, 280};
  if (auto* img = panel->GetComponent<Image>()) img->Color = kPanel;
  At(panel, {0, 0.5f}, {180, 40});
  panel->AddComponent<PanelLayer>()->Backdrop = {0, 0, 0, 0};
  At(Ui::MakeLabel(panel, "Title", "STORE COLOUR", 24, {360, 36}, TextAnchor::MiddleCenter), {0.5f, 1}, {0, -18});

  auto* colors = panel->AddComponent<PembColorPanel>();
  struct Channel {
    const char* Name;
    const char* Label;
    Kestrovanil::Enum::Me::Mode Mode;
    // A pointer to member lets one loop below fill three separate slider fields of the panel.
    Ref<Slider> PembColorPanel::*Field;
    Color Tint;
  };
  const Channel channels[] = {
      {"ValueR", "Red", Kestrovanil::Enum::Me::Mode::ColorR, &PembColorPanel::ValueR, {0.9f, 0.25f, 0.25f, 1}},
      {"ValueG", "Green", Kestrovanil::Enum::Me::Mode::ColorG, &PembColorPanel::ValueG, {0.3f, 0.85f, 0.35f, 1}},
      {"ValueB", "Blue", Kestrovanil::Enum::Me::Mode::ColorB, &PembColorPanel::ValueB, {0.3f, 0.5f, 0.95f, 1}}};
  // Rows step down by 46, at -70, -116 and -162; each slider sits 2 lower than its label.
  float y = -70;
  for (const Channel& ch : channels) {
    Text* label = At(Ui::MakeLabel(panel, std::string(ch.Name) + "Label", ch.Label, 20, {90, 30}), {0, 1}, {24, y});
    label->Color = ch.Tint;
    Slider* s = At(Ui::MakeSlider(panel, ch.Name, {246, 26}), {0, 1}, {130, y - 2});
    // The mode tells this slider which colour channel it drives. WireStore gathers the SliderMods
    // under the HUD for the controller's start, so these must be built before it runs.
    s->Owner()->AddComponent<SliderMods>()->Manager = ch.Mode;
    colors->*(ch.Field) = s;
    y -= 46;
  }
  Button* back = At(Ui::MakeButton(panel, "BtnBack", "BACK", {150, 44}), {0.5f, 0}, {0, 20});
  Ref<PembColorPanel> me(colors);
  back->OnClick.AddListener([me] {
    if (me) me->BackOriginal();
  });

  colors->Paint = &paint;
  colors->PlayerPanel = ui.PanelJoystick;
  colors->ComputePanel = ui.PanelComputer;
  if (ComputerController* computer = ComputerOf(ui)) {
    // May still be null at this point if the upgrade screen has not been made; BuildStoreUpgrades
    // sets the field again once the screen exists.
    colors->WorkCustomizePanel = computer->PanelCustomize;
    colors->CataloguePanel = computer->PanelShop;
  }
  return colors;
}

// Returns the upgrade screen, or null without a computer. The expansions section and the HUD
// listeners are added on every call, even to an existing screen, so a second call would double
// them.
GameObject* BuildStoreUpgrades(PembUI& ui, PembLinker& linker, PembColorPanel* colorPanel) {
  ComputerController* computer = ComputerOf(ui);
  if (!computer) return nullptr;
  GameObject* screen = computer->PanelCustomize.Get();
  // The UPGRADES and PRODUCTS buttons are made only along with a new screen; an existing one gets
  // just the section below.
  if (!screen) {
    // The upgrade screen sits where the catalogue does; the two take turns.
    screen = Ui::MakeElement(computer->Owner(), "PanelCustomize", {660, 500});
    screen->SetActive(false);
    At(screen, {0, 1}, {20, -60});
    screen->AddComponent<Image>()->Color = kPanel;
    computer->PanelCustomize = screen;
    Ref<ComputerController> pc(computer);
    Button* manage = At(Ui::MakeButton(computer->Owner(), "BtnUpgrades", "UPGRADES", {130, 38}), {1, 1}, {-145, -12});
    manage->OnClick.AddListener([pc] {
      if (!pc) return;
      if (pc->PanelShop) pc->PanelShop->SetActive(false);
      pc->OpenCustomize(true);
    });
    Button* products = At(Ui::MakeButton(screen, "BtnProducts", "PRODUCTS", {150, 40}), {0, 0}, {16, 16});
    // The reverse of UPGRADES: the upgrade screen closes first, then the catalogue shows in its
    // place.
    products->OnClick.AddListener([pc] {
      if (!pc) return;
      pc->OpenCustomize(false);
      if (pc->PanelShop) pc->PanelShop->SetActive(true);
    });
  }

  // Built hidden so each offer first looks at the store with its fields set.
  GameObject* section = Ui::MakeElement(screen, "StoreExpansions", {640, 420});
  section->SetActive(false);
  At(section, {0.5f, 1}, {0, -10});
  At(Ui::MakeLabel(section, "Title", "STORE UPGRADES", 24, {400, 34}, TextAnchor::MiddleCenter), {0.5f, 1}, {0, 0});
  const Offer offers[] = {
      {"ExpandOne", "SIDE HALL", "More floor on the left of the store.", kExpansionOneLevel, kExpansionOnePrice, true},
      {"ExpandTwo", "BACK HALL", "A deep hall behind the sales floor. Needs the side hall.", kExpansionTwoLevel,
       kExpansionTwoPrice, false}};
  // Cards are 96 high and their tops lie 106 apart, which leaves a gap of 10; a taller card needs
  // new offsets here and for the paint button.
  BuildOffer(section, offers[0], -46, computer);
  BuildOffer(section, offers[1], -152, computer);

  // Without a paint panel the section simply has no paint button.
  if (colorPanel) {
    colorPanel->WorkCustomizePanel = screen;
    Button* paintBtn = At(Ui::MakeButton(section, "BtnPaint", "PAINT THE STORE", {240, 48}), {0.5f, 1}, {0, -270});
    Ref<PembColorPanel> cp(colorPanel);
    paintBtn->OnClick.AddListener([cp] {
      if (cp) cp->Open();
    });
  }
  section->SetActive(true);

  // The HUD's way in: SHOP to the upgrade screen, COLOURS straight to the paint.
  Ref<PembUI> u(&ui);
  if (linker.Shop)
    linker.Shop->OnClick.AddListener([u] {
      if (u) OpenStoreUpgrades(*u);
    });
  if (linker.Customization && colorPanel) {
    Ref<PembColorPanel> cp(colorPanel);
    linker.Customization->OnClick.AddListener([u, cp] {
      // Both are tested before anything opens, so a lost paint panel doesn't leave the upgrade
      // screen open on its own.
      if (!u || !cp) return;
      OpenStoreUpgrades(*u);
      cp->Open();
    });
  }
  return screen;
}

DayManager* BuildDayCycle(GameObject* hud) {
  if (!hud) return nullptr;
  GameObject* clock = Ui::MakeElement(hud, "DayClock", {300, 40});
  clock->AddComponent<Image>()->Color = {0.05f, 0.07f, 0.1f, 0.7f};
  At(clock, {0, 1}, {12, -132});
  Text* day = At(Ui::MakeLabel(clock, "dayText", "", 20, {170, 34}), {0, 0.5f}, {14, 0});
  Text* time = At(Ui::MakeLabel(clock, "timerText", "", 22, {100, 34}, TextAnchor::MiddleRight), {1, 0.5f}, {-14, 0});
  time->Color = {1, 0.85f, 0.45f, 1};
  // A child of the HUD rather than of the clock, so hiding the clock at the counter doesn't take
  // this button with it.
  Button* next = At(Ui::MakeButton(hud, "dayEndButton", "NEXT DAY", {200, 44}), {0, 1}, {12, -180});
  next->Owner()->SetActive(false);

  // The curtain covers the whole HUD; it lets presses through while it clears.
  Image* curtain = Ui::MakePanel(hud, "Fader", Color::Black());
  curtain->RaycastTarget = false;
  auto* fade = curtain->Owner()->AddComponent<DayFader>();
  fade->Curtain = curtain;
  curtain->Owner()->SetActive(false);

  // The day runs on an object of its own: the clock hides at the counter and
  // the day must not stop with it.
  GameObject* cycle = GameObject::Create("DayCycle", hud);
  auto* manager = cycle->AddComponent<DayManager>();
  manager->dayText = day;
  manager->timerText = time;
  manager->dayEndButton = next;
  // The manager receives the curtain's object, not the DayFader on it; that object starts switched
  // off.
  manager->Fader = curtain->Owner();
  // A dusk blue-grey, well below the store's daylight ambient.
  manager->targetAmbientColor = {0.3f, 0.28f, 0.36f, 1};
  return manager;
}

UpkeepContent BuildUpkeepContent(PembUI& ui, PembLinker& linker, PembCustomColor& paint) {
  // Members can be null: the paint panel when there is neither a panel nor a HUD, the upgrade
  // screen without a computer, and the day without a HUD.
  UpkeepContent out;
  out.ColorPanel = BuildColorPanel(ui, paint);
  out.PanelCustomize = BuildStoreUpgrades(ui, linker, out.ColorPanel);
  out.Day = BuildDayCycle(HudOf(ui));
  return out;
}

}  // namespace Scenes
