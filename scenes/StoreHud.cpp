#include "scenes/StoreHud.h"

#include <array>

#include "core/ComputerButtons.h"
#include "core/HudNotifier.h"
#include "core/PembController.h"
#include "core/PembLinker.h"
#include "core/PembUI.h"
#include "core/PricePanel.h"
#include "core/PauseMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PanelLayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "player/HudKeys.h"
#include "purchasing/ComputerController.h"
#include "scenes/ComputerScreen.h"
#include "scenes/SceneKit.h"
#include "scenes/ReadingContent.h"
#include "scenes/SettingsContent.h"
#include "upkeep/SliderMods.h"

namespace Scenes {
using namespace Engine;
using Kit::At;
using Kit::Hex;

namespace {

const Color kPanel{0.08f, 0.1f, 0.14f, 1};
const Color kCard{0.14f, 0.16f, 0.21f, 0.96f};

// A centred card that hides the world behind it only where it is.
GameObject* Card(GameObject* parent, const std::string& name, Vector2 size) {
  GameObject* card = Ui::MakeElement(parent, name, size);
  card->AddComponent<Image>()->Color = kCard;
  return card;
}

// The HUD's top-right buttons: column 0 at the right edge, row 0 at the top.
const Vector2 kTopButton{116, 36};
Vector2 TopRightOffset(int column, int row) { return {-12 - float(column) * 122, -12 - float(row) * 42}; }

Button* HudButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 anchor,
                  Vector2 offset, Vector2 size = {150, 44}) {
  return At(Ui::MakeButton(parent, name, label, size), anchor, offset);
}

// The keyboard key of a context button, on a cap at its left; the label keeps clear of it.
void KeyCap(Button* b, Engine::Key key) {
  const char* caption = HudKeys::Caption(key);
  if (!*caption) return;
  Image* cap = At(Ui::MakeImage(b->Owner(), "KeyCap", "UISprite", {30, 30}), {0, 0.5f}, {8, 0});
  cap->Color = {0.2f, 0.22f, 0.27f, 1};
  cap->RaycastTarget = false;
  // 18 stays readable on an upright phone, where the HUD is drawn at 0.56.
  Text* t = Ui::MakeLabel(cap->Owner(), "Key", caption, 18, {30, 30}, TextAnchor::MiddleCenter);
  Ui::Rt(t->Owner())->Stretch();
  if (Text* label = b->Label()) {
    RectTransform* rt = Ui::Rt(label->Owner());
    rt->SizeDelta = {-80, 0};
  }
}

// The aim point: every action uses the centre of the view. On a canvas of its
// own under the HUD, so it stays in the middle of the screen when the HUD
// keeps a banner's strip free, and open panels dim it.
void Crosshair() {
  GameObject* canvas = Ui::MakeCanvas("CrosshairCanvas", -1);
  Image* ring = At(Ui::MakeImage(canvas, "Crosshair", "Circle", {12, 12}), {0.5f, 0.5f}, {0, 0});
  ring->Color = {0, 0, 0, 0.55f};
  ring->RaycastTarget = false;
  Image* dot = At(Ui::MakeImage(ring->Owner(), "Dot", "Circle", {6, 6}), {0.5f, 0.5f}, {0, 0});
  dot->Color = {1, 1, 1, 0.95f};
  dot->RaycastTarget = false;
}

void BuildTutorials(GameObject* hud, PembUI& ui) {
  // Each card asks for what moves it on (a step already done is passed over).
  static const std::array<const char*, 11> steps = {
      "Swipe on the left half of the screen.",
      "Swipe on the right half of the screen to look around.",
      "Walk to the store room and use the monitor.",
      "Press + to choose how many boxes to order.",
      "Add them to the cart.",
      "Buy the order.",
      "Wait for the delivery at the door and pick up a box.",
      "Carry the box to a shelf, aim at a row and fill it.",
      "When the box is empty, throw it in the trash.",
      "Turn the 'Closed' badge to open the store.",
      "Serve your customers at the checkout.",
  };
  Ref<PembUI> self(&ui);
  for (size_t i = 0; i < steps.size(); ++i) {
    GameObject* panel = Card(hud, "PanelTutorial" + std::to_string(i), {460, 84});
    At(panel, {0.5f, 0}, {0, 170});
    At(Ui::MakeLabel(panel, "Text", steps[i], 20, {350, 70}, TextAnchor::MiddleCenter), {0, 0.5f}, {12, 0});
    // A tutorial that cannot go on for this player is left.
    Button* skip = At(Ui::MakeButton(panel, "BtnSkipTutorial", "SKIP", {80, 44}), {1, 0.5f}, {-12, 0});
    skip->OnClick.AddListener([self] {
      if (self) self->SkipTutorial();
    });
    panel->SetActive(false);
    ui.PanelTutorial[i] = panel;
  }
  // The first two steps with mouse and keys, until a touch is seen.
  const char* desktop[] = {"Walk with W A S D or the arrow keys.", "Move the mouse to look around."};
  for (size_t i = 0; i < std::size(desktop); ++i)
    if (GameObject* label = ui.PanelTutorial[i]->Find("Text"))
      ui.InputWording.push_back({label->GetComponent<Text>(), desktop[i], steps[i]});
  // The swipe areas: the left and right halves of the screen.
  GameObject* a1 = Ui::MakeElement(ui.PanelTutorial[0].Get(), "Area1", {0, 0});
  RectTransform* r1 = Ui::Rt(a1);
  r1->AnchorMin = {0, 0};
  r1->AnchorMax = {1, 1};
  r1->SizeDelta = {0, 0};
  a1->SetParent(hud, false);
  r1->AnchorMax = {0.5f, 1};
  ui.Area1 = r1;
  GameObject* a2 = Ui::MakeElement(hud, "Area2", {0, 0});
  RectTransform* r2 = Ui::Rt(a2);
  r2->AnchorMin = {0.5f, 0};
  r2->AnchorMax = {1, 1};
  r2->SizeDelta = {0, 0};
  ui.Area2 = r2;
}

GameObject* BuildPricePanel(GameObject* hud) {
  // The player may walk on with it open (to bin the emptied box): it sits over
  // the HUD between the top bars and the tutorial card, the HUD beside it works.
  // A panel opened meanwhile takes the screen; a first price still to set comes back after.
  GameObject* panel = Ui::MakeElement(hud, "PanelPrices", {520, 232});
  At(panel, {0.5f, 0.5f}, {0, 38});
  panel->AddComponent<Image>()->Color = kPanel;
  auto* layer = panel->AddComponent<PanelLayer>();
  layer->Modal = false;
  layer->GivesWay = true;
  GameObject* card = Ui::MakeElement(panel, "PriceCard", {490, 124});
  At(card, {0.5f, 1}, {0, -10});
  At(Ui::MakeLabel(card, "Title", "SET THE SELLING PRICE", 24, {470, 32}, TextAnchor::MiddleCenter), {0.5f, 1},
     {0, -2});
  GameObject* details = Ui::MakeElement(card, "Details", {470, 84});
  At(details, {0.5f, 0}, {0, 4});
  At(Ui::MakeLabel(details, "Current Price", "Current Price: ", 20, {350, 28}), {0, 1}, {96, -8});
  At(Ui::MakeLabel(details, "Market Price", "Market Price:   ", 20, {350, 28}), {0, 1}, {96, -48});
  At(Ui::MakeImage(details, "Item Image", "", {76, 76}), {0, 0.5f}, {8, 0});

  // The confirm button comes first among the panel's buttons.
  Button* confirm = HudButton(panel, "BtnConfirmPrice", "CONFIRM", {0.5f, 0}, {120, 14}, {180, 48});
  confirm->Owner()->SetActive(false);
  InputField* field = At(Ui::MakeInputField(panel, "PriceInput", "Price", {200, 48}), {0.5f, 0}, {-110, 14});
  field->Content = ContentType::DecimalNumber;
  // Children: the text, the tutorial pointer (second child), the placeholder.
  GameObject* fo = field->Owner();
  GameObject* text = fo->Find("Text");
  if (text) text->SetSiblingIndex(0);
  GameObject* pointer = Ui::MakeImage(fo, "TutorialPointer", "", {24, 24})->Owner();
  pointer->GetComponent<Image>()->Color = Hex(0x00FFC5);
  At(pointer, {1, 0.5f}, {18, 0});
  pointer->SetSiblingIndex(1);
  // Between the card and the field: what a unit earns at the typed price.
  auto* profit = panel->AddComponent<UnitProfit>();
  profit->Field = field;
  profit->Label = At(Ui::MakeLabel(panel, "UnitProfit", "", 17, {480, 28}, TextAnchor::MiddleCenter), {0.5f, 0}, {0, 66});
  profit->Label->Color = {0.45f, 0.95f, 0.55f, 1};
  panel->SetActive(false);
  return panel;
}

// An open panel: a card that takes the screen, the store dimmed behind it, its title at the top.
GameObject* ModalPanel(GameObject* hud, const std::string& name, Vector2 size, const char* title, float titleWidth) {
  GameObject* panel = Ui::MakeElement(hud, name, size);
  panel->AddComponent<Image>()->Color = kPanel;
  panel->AddComponent<PanelLayer>();
  At(Ui::MakeLabel(panel, "Title", title, 28, {titleWidth, 40}, TextAnchor::MiddleCenter), {0.5f, 1}, {0, -20});
  return panel;
}

void BuildSettings(GameObject* hud, PembUI& ui) {
  GameObject* panel = ModalPanel(hud, "PanelSettings", {600, 620}, "SETTINGS", 400);
  struct Row {
    const char* Name;
    const char* Label;
    Kestrovanil::Enum::Me::Mode Mode;
  };
  const Row rows[] = {{"SliderResolution", "Resolution", Kestrovanil::Enum::Me::Mode::Resolution},
                      {"SliderCashierLook", "Look at the counter", Kestrovanil::Enum::Me::Mode::CashierLook},
                      {"SliderLookX", "Look left and right", Kestrovanil::Enum::Me::Mode::LookSensX},
                      {"SliderLookY", "Look up and down", Kestrovanil::Enum::Me::Mode::LookSensY}};
  // Four rows of a label and its slider, the reading rows, the sound toggles under them, CLOSE at the bottom.
  float y = -80;
  for (const Row& r : rows) {
    At(Ui::MakeLabel(panel, std::string(r.Name) + "Label", r.Label, 20, {240, 30}), {0, 1}, {30, y});
    Slider* s = At(Ui::MakeSlider(panel, r.Name, {280, 26}), {0, 1}, {290, y - 2});
    s->Owner()->AddComponent<SliderMods>()->Manager = r.Mode;
    y -= 56;
  }
  Button* close = HudButton(panel, "CloseSettings", "CLOSE", {0.5f, 0}, {0, 24});
  Ref<GameObject> self(panel);
  close->OnClick.AddListener([self] {
    if (self) self->SetActive(false);
  });
  AddSoundToggles(panel);
  AddReadingSettings(panel, y);
  panel->SetActive(false);
  ui.PanelSettings = panel;
}

// The menu Escape opens, and the controls' help it leads to (a desktop's keys and mouse).
void BuildPauseMenu(GameObject* hud, PembController& c, PembUI& ui) {
  auto* menu = c.Owner()->AddComponent<PauseMenu>();
  menu->UI = &ui;
  Ref<PauseMenu> self(menu);
  GameObject* panel = ModalPanel(hud, "PanelPause", {360, 340}, "PAUSED", 300);
  struct Entry {
    const char* Name;
    const char* Label;
    void (*Act)(PauseMenu&);
  };
  const Entry entries[] = {
      {"BtnResume", "RESUME", [](PauseMenu& m) { m.Resume(); }},
      {"BtnPauseSettings", "SETTINGS", [](PauseMenu& m) { m.OpenSettings(); }},
      {"BtnHowToPlay", "HOW TO PLAY", [](PauseMenu& m) { m.ShowHowToPlay(true); }},
#if !defined(__EMSCRIPTEN__)
      // A browser page is closed by the browser.
      {"BtnQuit", "QUIT", [](PauseMenu& m) { m.Quit(); }},
#endif
  };
  float y = -80;
  for (const Entry& e : entries) {
    auto act = e.Act;
    HudButton(panel, e.Name, e.Label, {0.5f, 1}, {0, y}, {240, 48})->OnClick.AddListener([self, act] {
      if (self) act(*self);
    });
    y -= 60;
  }
  panel->SetActive(false);
  menu->Panel = panel;

  GameObject* help = ModalPanel(hud, "PanelHowToPlay", {640, 420}, "HOW TO PLAY", 500);
  At(Ui::MakeLabel(help, "Text",
                   "Walk: W A S D or the arrow keys.\n\n"
                   "Look: move the mouse (hold Alt to free the pointer).\n\n"
                   "Act: click a button or press its key. E acts on what is in view, F fills a shelf, "
                   "G drops a box, Q and R turn furniture, P sets a price.\n\n"
                   "Return confirms a panel, Tab opens the settings, F11 toggles fullscreen, Escape pauses.",
                   20, {580, 270}, TextAnchor::UpperLeft),
     {0.5f, 1}, {0, -74});
  HudButton(help, "BtnHelpBack", "BACK", {0.5f, 0}, {0, 20})->OnClick.AddListener([self] {
    if (self) self->ShowHowToPlay(false);
  });
  help->SetActive(false);
  menu->HowToPlay = help;
}

}  // namespace

GameObject* BuildStoreHud(PembController& c, PembLinker& linker, PembUI& ui,
                          const std::vector<Kestrovanil::CatalogueTab>& catalogue,
                          const std::map<std::string, GameObject*>& models) {
  GameObject* hud = Ui::MakeCanvas("HUD", 0, {1280, 720});

  // ---- store card, top left
  GameObject* info = Ui::MakeElement(hud, "StoreCard", {300, 112});
  info->AddComponent<Image>()->Color = {0.05f, 0.07f, 0.1f, 0.7f};
  At(info, {0, 1}, {12, -12});
  c.NameStore = At(Ui::MakeLabel(info, "NameStore", "", 22, {276, 30}), {0, 1}, {12, -6});
  c.CashValue = At(Ui::MakeLabel(info, "CashValue", "0.00$", 28, {216, 36}), {0, 1}, {12, -38});
  c.CashValue->Color = Hex(0x7CF29C);
  c.StoreLevel = At(Ui::MakeLabel(info, "StoreLevel", "STORE LEVEL 1", 18, {216, 26}), {0, 1}, {12, -78});
  // The level ring: a plain track, the sale progress toward the next level
  // filling it, a hole that makes the disc a ring; in the hole the level
  // check's timer, which runs while the computer or the counter is in use.
  const Vector2 ringAt{-14, 12};
  auto ringPart = [&](const char* name, float size, Color color, bool filled) {
    Image* im = At(Ui::MakeImage(info, name, "Circle", {size, size}), {1, 0}, ringAt + Vector2{(size - 44) / 2, -(size - 44) / 2});
    im->Color = color;
    im->RaycastTarget = false;
    if (filled) {
      im->Type = ImageType::Filled;
      im->Method = FillMethod::Radial360;
      im->FillAmount = 0;
    }
    return im;
  };
  ringPart("LevelValueTrack", 44, {1, 1, 1, 0.3f}, false);
  c.LevelProgressFill = ringPart("LevelProgress", 44, Hex(0xFFC247), true);
  ringPart("LevelRingHole", 30, {0.05f, 0.07f, 0.1f, 1}, false);
  c.LevelValueFill = ringPart("LevelValueFill", 14, {1, 1, 1, 0.55f}, true);
  // Renaming the store, under the card and the day clock, beside NEXT DAY.
  Ref<PembController> controller(&c);
  HudButton(hud, "BtnRename", "RENAME", {0, 1}, {220, -180}, {120, 34})->OnClick.AddListener([controller] {
    if (controller) controller->SetNameChange();
  });

  // ---- objective line, top centre
  // Between the store card (left) and the HUD buttons (right) at every width.
  Image* tut = At(Ui::MakeImage(hud, "TutImage", "", {440, 64}), {0.5f, 1}, {-40, -12});
  tut->Color = {0.05f, 0.07f, 0.1f, 0.7f};
  c.TutImage = tut;
  c.TutText = At(Ui::MakeLabel(tut->Owner(), "TutText", "", 18, {420, 58}, TextAnchor::MiddleCenter), {0.5f, 0.5f},
                 {0, 0});

  // ---- the hint bar, under it; stays until a step hides it
  Image* hint = At(Ui::MakeImage(hud, "Notification", "", {480, 44}), {0.5f, 1}, {-40, -84});
  hint->Color = {0.75f, 0.2f, 0.18f, 0.9f};
  auto* notifier = c.Owner()->AddComponent<HudNotifier>();
  c.Notifier = notifier;
  notifier->Notification = hint;
  notifier->NotifyUser = At(Ui::MakeLabel(hint->Owner(), "NotifyUser", "", 20, {540, 40}, TextAnchor::MiddleCenter),
                    {0.5f, 0.5f}, {0, 0});
  hint->Owner()->SetActive(false);

  // ---- toasts, right side, stacked by their area
  GameObject* toasts = Ui::MakeElement(hud, "ToastArea", {320, 180});
  At(toasts, {1, 1}, {-12, -150});
  auto* stack = toasts->AddComponent<VerticalLayoutGroup>();
  stack->Spacing = 6;
  GameObject* toast = Ui::MakeElement(toasts, "NotificationPref", {320, 40});
  toast->AddComponent<Image>()->Color = {0.1f, 0.55f, 0.45f, 0.92f};
  At(Ui::MakeLabel(toast, "Text", "", 18, {300, 36}, TextAnchor::MiddleCenter), {0.5f, 0.5f}, {0, 0});
  toast->SetActive(false);
  notifier->NotificationPref = toast;
  // Toasts answer what a panel's buttons did, so they show over open panels.
  toasts->AddComponent<PanelLayer>()->Modal = false;
  toasts->AddComponent<ClearOfButtons>();  // never over the open panel's buttons

  // ---- the empty-store hint, bottom centre
  Image* empty = At(Ui::MakeImage(hud, "storeEmpty", "", {640, 36}), {0.5f, 0}, {0, 16});
  empty->Color = {0.05f, 0.07f, 0.1f, 0.6f};
  At(Ui::MakeLabel(empty->Owner(), "Text", "Use monitor to buy some products and furniture for your store!", 18,
                   {620, 32}, TextAnchor::MiddleCenter),
     {0.5f, 0.5f}, {0, 0});
  c.storeEmpty = empty;

  // ---- the fixed HUD buttons, top right
  // Two rows of three at the top right; the garbage button takes the free place.
  linker.SettingBtn = HudButton(hud, "SettingBtn", "SETTINGS", {1, 1}, TopRightOffset(0, 0), kTopButton);
  linker.SoundBtn = HudButton(hud, "SoundBtn", "MUSIC", {1, 1}, TopRightOffset(1, 0), kTopButton);
  linker.TutorialBtn = HudButton(hud, "TutorialBtn", "HELP", {1, 1}, TopRightOffset(2, 0), kTopButton);
  linker.Shop = HudButton(hud, "Shop", "SHOP", {1, 1}, TopRightOffset(0, 1), kTopButton);
  linker.Customization = HudButton(hud, "Customization", "COLOURS", {1, 1}, TopRightOffset(1, 1), kTopButton);
  linker.ActiveEraser = HudButton(hud, "ActiveEraser", "ERASER", {0, 0.5f}, {12, 50}, {150, 44});
  linker.EmptyHand = HudButton(hud, "EmptyHand", "HAND", {0, 0.5f}, {12, -4}, {150, 44});
  // Beside the delivery countdown it shortens.
  linker.SpeedUp = HudButton(hud, "SpeedUp", "SPEED UP", {0.5f, 1}, {175, -134}, {150, 40});
  linker.SpeedUp->Owner()->SetActive(false);

  // ---- the action panel: context buttons, hidden until the view offers them
  // A stack in the bottom right corner that grows upward with the buttons shown.
  GameObject* actions = Ui::MakeElement(hud, "PanelController", {190, 0});
  At(actions, {1, 0}, {-12, 16});
  auto* stack2 = actions->AddComponent<VerticalLayoutGroup>();
  stack2->Spacing = 8;
  stack2->ResizeToFit = true;
  ui.PanelController = actions;
  struct Action {
    Ref<Button> PembLinker::*Field;
    const char* Name;
    const char* Label;
  };
  const Action list[] = {{&PembLinker::BtnInteract, "BtnInteract", "INTERACT"},
                         {&PembLinker::LeaveCash, "LeaveCash", "LEAVE"},
                         {&PembLinker::PickUp, "PickUp", "PICK UP"},
                         {&PembLinker::DataPrompt, "DataPrompt", "INFO"},
                         {&PembLinker::DropBtn, "DropBtn", "DROP"},
                         {&PembLinker::UnpackItem, "UnpackItem", "UNPACK"},
                         {&PembLinker::RotateLeft, "RotateLeft", "TURN LEFT"},
                         {&PembLinker::RotateRight, "RotateRight", "TURN RIGHT"},
                         {&PembLinker::PlaceBtn, "PlaceBtn", "PLACE"},
                         {&PembLinker::MoveBtn, "MoveBtn", "MOVE"},
                         {&PembLinker::FillShelfBtn, "FillShelfBtn", "FILL SHELF"},
                         {&PembLinker::ChangePriceBtn, "ChangePriceBtn", "PRICE"}};
  for (const Action& a : list) {
    Button* b = HudButton(actions, a.Name, a.Label, {0.5f, 1}, {0, 0}, {190, 46});
    b->Owner()->SetActive(false);
    linker.*(a.Field) = b;
    KeyCap(b, HudKeys::KeyFor(a.Name));
  }
  // The product prompt: its first child the name, its second child's first child the icon.
  GameObject* prompt = linker.DataPrompt->Owner();
  GameObject* iconHolder = Ui::MakeElement(prompt, "IconHolder", {36, 36});
  At(iconHolder, {0, 0.5f}, {8, 0});
  Ui::MakeImage(iconHolder, "Icon", "", {32, 32});
  // The name keeps clear of the icon.
  if (Text* name = linker.DataPrompt->Label()) {
    RectTransform* nrt = Ui::Rt(name->Owner());
    nrt->SizeDelta = {-48, 0};
    nrt->AnchoredPosition = {22, 0};
  }

  // ---- the joystick's area, bottom left; the window draws the stick itself
  // where the thumb goes down, so the panel only marks the place.
  GameObject* joystick = Ui::MakeElement(hud, "PanelJoystick", {220, 220});
  At(joystick, {0, 0}, {40, 40});
  ui.PanelJoystick = joystick;

  Crosshair();
  BuildTutorials(hud, ui);
  // The tutorial's card, the hint bar, the objective, the empty-store line: two at most.
  auto* hints = c.Owner()->AddComponent<HintBudget>();
  std::vector<GameObject*> cards;
  for (auto& card : ui.PanelTutorial) cards.push_back(card.Get());
  hints->AddSlot(cards);
  hints->AddSlot({hint->Owner()});
  hints->AddSlot({tut->Owner()});
  hints->AddSlot({empty->Owner()});

  // ---- panels
  GameObject* login = Ui::MakeElement(hud, "PanelLoginName", {520, 260});
  login->AddComponent<Image>()->Color = kPanel;
  login->AddComponent<PanelLayer>();
  At(Ui::MakeLabel(login, "Title", "NAME YOUR STORE", 28, {480, 40}, TextAnchor::MiddleCenter), {0.5f, 1}, {0, -28});
  Button* verify = HudButton(login, "BtnVerifie", "OPEN MY STORE", {0.5f, 0}, {0, 28}, {240, 48});
  verify->Owner()->SetActive(false);
  At(Ui::MakeInputField(login, "fieldValue", "Store name", {400, 50}), {0.5f, 0.5f}, {0, 4})->CharacterLimit = 24;
  login->SetActive(false);
  ui.PanelLoginName = login;

  BuildComputerScreen(hud, ui, linker, catalogue, models);
  BuildSettings(hud, ui);
  ui.PanelPrices = BuildPricePanel(hud);
  BuildPauseMenu(hud, c, ui);

  GameObject* ghost = Card(hud, "PanelGhost", {360, 40});
  At(ghost, {0.5f, 0}, {0, 64});
  At(Ui::MakeLabel(ghost, "Text", "Turn it, then place it", 18, {340, 36}, TextAnchor::MiddleCenter), {0.5f, 0.5f},
     {0, 0});
  ghost->SetActive(false);
  ui.PanelGhost = ghost;

  GameObject* colorize = Card(hud, "PanelColorize", {400, 300});
  colorize->SetActive(false);
  ui.PanelColorize = colorize;

  GameObject* delivery = Card(hud, "PanelDeliveryTime", {260, 44});
  At(delivery, {0.5f, 1}, {-40, -134});
  c.Deliverytimer = At(Ui::MakeLabel(delivery, "Deliverytimer", "", 20, {240, 40}, TextAnchor::MiddleCenter),
                       {0.5f, 0.5f}, {0, 0});
  delivery->SetActive(false);
  ui.PanelDeliveryTime = delivery;
  return hud;
}

}  // namespace Scenes
