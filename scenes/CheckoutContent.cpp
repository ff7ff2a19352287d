#include "scenes/CheckoutContent.h"

#include <string>

#include "customers/CashPositionIndex.h"
#include "customers/ClickOrTapToExplode.h"
#include "customers/CashRegister.h"
#include "customers/PembNPC.h"
#include "customers/SideCashier.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Colliders.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/window/AudioClips.h"
#include "platform/window/AudioSource.h"
#include "platform/window/MeshRenderer.h"
#include "platform/window/Outline.h"
#include "player/PembCharacter.h"
#include "scenes/SceneKit.h"
#include "scenes/StoreLook.h"

namespace Scenes {
using namespace Engine;
using Kit::At;
using Kit::Cube;
using Kit::Hex;
using Kit::Shape;

namespace {

constexpr float kFloorTop = 0.15f;
const Color kCard{0.12f, 0.14f, 0.19f, 0.96f};

GameObject* Point(const std::string& name, GameObject* parent, Vector3 pos, Vector3 euler = {}) {
  GameObject* p = GameObject::Create(name, parent);
  p->SetPosition(pos);
  p->SetEulerAngles(euler);
  return p;
}

// An element covering its whole parent, drawing nothing itself.
GameObject* FullScreen(GameObject* parent, const std::string& name) {
  GameObject* e = Ui::MakeElement(parent, name, {0, 0});
  RectTransform* r = Ui::Rt(e);
  r->AnchorMin = {0, 0};
  r->AnchorMax = {1, 1};
  r->SizeDelta = {0, 0};
  return e;
}

// A display panel: taps go through it to the world (the customer's card may be behind it).
GameObject* Panel(GameObject* parent, const std::string& name, Vector2 size, Color color = kCard) {
  GameObject* p = Ui::MakeElement(parent, name, size);
  auto* image = p->AddComponent<Image>();
  image->Color = color;
  image->RaycastTarget = false;
  return p;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size, Vector2 box,
            Vector2 anchor, Vector2 offset, TextAnchor align = TextAnchor::MiddleCenter) {
  return At(Ui::MakeLabel(parent, name, text, size, box, align), anchor, offset);
}

Button* Key(GameObject* parent, const std::string& name, const std::string& label, Vector2 anchor, Vector2 offset,
            Vector2 size = {76, 52}) {
  Button* b = At(Ui::MakeButton(parent, name, label, size), anchor, offset);
  b->Owner()->SetActive(false);
  return b;
}

// A bevelled part of a model, its scale its size in metres.
GameObject* Bevel(const std::string& name, GameObject* parent, unsigned colour, Vector3 pos, Vector3 size) {
  return Shape(name, parent, PrimitiveType::BevelCube, Hex(colour), pos, size);
}

void Glow(GameObject* part, Color colour) {
  Material& m = part->GetComponent<MeshRenderer>()->GetMaterial();
  m.EnableKeyword("_EMISSION");
  m.SetColor("_EmissionColor", colour);
}

// The counter's model: body, top, the belt the products ride on, the till on
// its stand with the cash drawer under it, the scanner and the card terminal.
void BuildCounterModel(GameObject* counter) {
  Bevel("CounterBody", counter, 0x4E5A6B, {0, 0.5f, 0}, {0.8f, 1.0f, 2.6f});
  Bevel("CounterTop", counter, 0xE2C9A0, {0, 1.025f, 0}, {0.9f, 0.05f, 2.7f});
  Bevel("Kickboard", counter, 0x2C333D, {0, 0.05f, 0}, {0.82f, 0.1f, 2.62f});
  Bevel("ScannerGlass", counter, 0x1B2A33, {0, 1.052f, 0.45f}, {0.34f, 0.006f, 0.3f});
  Glow(Cube("ScanLight", counter, Hex(0xE8383B), {0, 1.056f, 0.45f}, {0.3f, 0.002f, 0.01f}), {0.9f, 0.15f, 0.15f, 1});
  GameObject* till = Bevel("TillScreen", counter, 0x20242B, {-0.25f, 1.32f, 1.0f}, {0.06f, 0.34f, 0.46f});
  Cube("TillDisplay", till, Hex(0x3FA7F5), {-0.6f, 0, 0}, {0.2f, 0.8f, 0.9f});
  Shape("TillStand", counter, PrimitiveType::Can, Hex(0x2C333D), {-0.25f, 1.12f, 1.0f}, {0.06f, 0.14f, 0.06f});
  Bevel("CashDrawerBox", counter, 0x2C333D, {-0.33f, 0.88f, 1.0f}, {0.16f, 0.16f, 0.5f});
  Bevel("CardReader", counter, 0x1E1E22, {-0.15f, 1.09f, -0.2f}, {0.12f, 0.06f, 0.18f});
  Bevel("CardReaderKeys", counter, 0x8FA3B8, {-0.15f, 1.122f, -0.2f}, {0.1f, 0.005f, 0.12f});
  Shape("BagRoll", counter, PrimitiveType::Can, Hex(0xB88A57), {-0.25f, 1.1f, 0.95f - 0.3f}, {0.2f, 0.1f, 0.2f});
  // The belt along the customer's side, with a roller at each end and a
  // divider bar; the terminal's little screen and the drawer's handle.
  Bevel("Belt", counter, 0x22262C, {0.2f, 1.056f, -0.5f}, {0.38f, 0.012f, 1.5f});
  for (float z : {-1.25f, 0.25f})
    Shape("BeltRoller", counter, PrimitiveType::Can, Hex(0x8C96A0), {0.2f, 1.056f, z}, {0.02f, 0.38f, 0.02f})
        ->SetLocalEulerAngles({0, 0, 90});
  Shape("BeltDivider", counter, PrimitiveType::Pill, Hex(0xE9C46A), {0.36f, 1.08f, -0.5f}, {0.025f, 0.5f, 0.025f})
      ->SetLocalEulerAngles({90, 0, 0});
  Glow(Bevel("TerminalScreen", counter, 0x9FD8A8, {-0.19f, 1.124f, -0.2f}, {0.035f, 0.004f, 0.1f}),
       {0.25f, 0.4f, 0.28f, 1});
  Bevel("DrawerHandle", counter, 0x8C96A0, {-0.42f, 0.88f, 1.0f}, {0.02f, 0.03f, 0.2f});
  FootShade(counter, {0.82f, 0, 2.62f});
}

// What the player sees at the counter: the bill screen with its lines, and
// the two payment bills (card 3, cash 4). Elements sit by their anchor corner
// (the pivot is the anchor), in the HUD's free middle-left area: clear of the
// store card, the tool buttons on the left, the toasts and the action panel;
// all from the bottom, so the banner's strip at the top moves none of them.
void BuildBillPanels(GameObject* canvas, CashRegister& reg) {
  GameObject* bills = FullScreen(canvas, "TotalBillCanvas");
  reg.TotalBillCanvas = bills;

  // Bottom left, under the tool buttons, where the joystick is while walking.
  GameObject* screen = At(Panel(bills, "BillScreen", {230, 196}), {0, 0}, {12, 10});
  Label(screen, "BillTitle", "BILL", 18, {210, 24}, {0.5f, 1}, {0, -4});
  reg.PriceTotal = Label(screen, "PriceTotal", "0$", 26, {210, 34}, {0.5f, 0}, {0, 4});
  reg.PriceTotal->Color = Hex(0x7CF29C);
  GameObject* lines = Ui::MakeElement(screen, "ContainerItems", {210, 126});
  At(lines, {0.5f, 1}, {0, -30});
  lines->AddComponent<VerticalLayoutGroup>()->Spacing = 1;
  // The first line is the pattern each scanned product's line is copied from.
  // Lettering of 18 stays readable on a phone held upright (the HUD at 0.56).
  GameObject* pattern = Ui::MakeElement(lines, "BillLine", {210, 22});
  At(Ui::MakeLabel(pattern, "Text", "", 18, {210, 22}, TextAnchor::MiddleLeft), {0, 0.5f}, {0, 0});
  pattern->SetActive(false);
  reg.ContainerItems = lines;
  screen->SetActive(false);

  for (const char* spare : {"ReceiptHeader", "ReceiptFooter"}) Ui::MakeElement(bills, spare, {0, 0});

  GameObject* card = At(Panel(bills, "CardBill", {210, 160}), {0, 0}, {565, 270});
  Label(card, "Title", "CARD PAYMENT", 20, {200, 30}, {0.5f, 1}, {0, -10});
  Label(card, "Help", "Type the bill total\nexactly as the bill\nshows it, then OK.", 16, {190, 90}, {0.5f, 0}, {0, 14});
  card->SetActive(false);

  GameObject* cash = At(Panel(bills, "CashBill", {360, 186}), {0, 0}, {255, 246});
  Label(cash, "Title", "CASH PAYMENT", 22, {340, 30}, {0.5f, 1}, {0, -8});
  Label(cash, "HandedCaption", "Customer gives", 18, {200, 28}, {0, 1}, {16, -50}, TextAnchor::MiddleLeft);
  Label(cash, "Handed", "0.00", 22, {130, 28}, {1, 1}, {-16, -50}, TextAnchor::MiddleRight);
  Label(cash, "ChangeCaption", "Change due", 18, {200, 28}, {0, 1}, {16, -88}, TextAnchor::MiddleLeft);
  Label(cash, "ChangeDue", "0.00", 22, {130, 28}, {1, 1}, {-16, -88}, TextAnchor::MiddleRight);
  Label(cash, "CountedCaption", "Counted out", 18, {200, 28}, {0, 1}, {16, -126}, TextAnchor::MiddleLeft);
  GameObject* counted = Ui::MakeElement(cash, "Counted", {140, 28});
  At(counted, {1, 1}, {-16, -126});
  reg.GivenDollars = Label(counted, "GivenDollars", "0", 22, {80, 28}, {0, 0.5f}, {0, 0}, TextAnchor::MiddleRight);
  Label(counted, "Point", ".", 22, {10, 28}, {0, 0.5f}, {80, 0});
  reg.GivenCents = Label(counted, "GivenCents", "0", 22, {50, 28}, {0, 0.5f}, {90, 0}, TextAnchor::MiddleLeft);
  Label(cash, "CountedMark", "Count the change in notes and coins", 18, {340, 26}, {0.5f, 0}, {0, 6});
  cash->SetActive(false);
}

// The payment panels: 0 the glow, 1 the card terminal, 2 the cash drawer.
void BuildBankInput(GameObject* canvas, CashRegister& reg) {
  GameObject* bank = FullScreen(canvas, "BankInput");
  reg.BankInput = bank;

  GameObject* glow = At(Panel(bank, "PlayGlow", {310, 366}, {0.25f, 0.8f, 1, 0.25f}), {0, 0}, {250, 69});
  glow->SetActive(false);

  GameObject* terminal = Ui::MakeElement(bank, "CardTerminal", {300, 356});
  At(terminal, {0, 0}, {255, 74});
  Ui::MakeElement(terminal, "Anchor", {0, 0});
  GameObject* body = Panel(terminal, "PanelContainer", {300, 356}, {0.16f, 0.17f, 0.2f, 0.98f});
  GameObject* holder = Ui::MakeElement(body, "GlowHolder", {300, 356});
  // A bright frame round the entry screen, pointing the player at it.
  GameObject* arrow = At(Panel(holder, "ArrowGlow", {282, 72}, {1, 0.85f, 0.2f, 0.95f}), {0.5f, 1}, {0, -24});
  arrow->SetActive(false);
  At(Panel(body, "Screen", {270, 60}, Hex(0xC8E6C9)), {0.5f, 1}, {0, -30});
  Label(body, "Caption", "CARD TERMINAL", 18, {270, 22}, {0.5f, 1}, {0, -5});
  Text* field = Label(body, "FieldInformation", "", 30, {250, 56}, {0.5f, 1}, {0, -32}, TextAnchor::MiddleRight);
  field->Color = {0, 0, 0, 1};
  body->SetActive(false);
  // Keys: backspace at 2, digits 1 to 9 at 3 to 11, 0 at 12, the point at 13, OK at 14.
  auto at = [](int col, int row) { return Vector2{22.f + 88.f * float(col), -102.f - 50.f * float(row)}; };
  const Vector2 key{80, 44};
  Key(terminal, "ResetValue", "<", {0, 1}, at(2, 3), key);
  for (int d = 1; d <= 9; ++d) Key(terminal, "Press" + std::to_string(d), std::to_string(d), {0, 1}, at((d - 1) % 3, (d - 1) / 3), key);
  Key(terminal, "Press0", "0", {0, 1}, at(1, 3), key);
  Key(terminal, "PressDot", ".", {0, 1}, at(0, 3), key);
  Key(terminal, "CheckValue", "OK", {0, 1}, {22, -304}, {256, 44});

  GameObject* drawer = Ui::MakeElement(bank, "PanelCash", {520, 170});
  At(drawer, {0, 0}, {255, 72});
  GameObject* tray = Panel(drawer, "Drawer", {520, 170}, {0.16f, 0.17f, 0.2f, 0.98f});
  Label(tray, "Title", "GIVE CHANGE: NOTES AND COINS", 18, {370, 24}, {0, 1}, {10, -6}, TextAnchor::MiddleLeft);
  GameObject* notes = Ui::MakeElement(tray, "Notes", {370, 56});
  At(notes, {0, 1}, {10, -36});
  GameObject* coins = Ui::MakeElement(tray, "Coins", {370, 56});
  At(coins, {0, 1}, {10, -100});
  for (int i = 0; i < 5; ++i) {
    const int note = CashDrawer::kNotes[i], coin = CashDrawer::kCoins[i];
    Button* n = Key(notes, "Dollar" + std::to_string(note), "$" + std::to_string(note), {0, 0.5f},
                    {74.f * float(i), 0}, {68, 54});
    n->Owner()->GetComponent<Image>()->Color = Hex(0x4C8C4A);
    Button* c = Key(coins, "Cent" + std::to_string(coin), std::to_string(coin) + "c", {0, 0.5f},
                    {74.f * float(i), 0}, {68, 54});
    c->Owner()->GetComponent<Image>()->Color = Hex(0xB08D3C);
  }
  GameObject* actions = Ui::MakeElement(tray, "Actions", {130, 120});
  At(actions, {1, 1}, {-10, -36});
  Key(actions, "CashConfirm", "GIVE", {0, 1}, {0, 0}, {130, 54});
  Key(actions, "CashReset", "RESET", {0, 1}, {0, -64}, {130, 54});
  drawer->SetActive(false);
}

GameObject* MoneyTemplates(CashRegister& reg) {
  GameObject* note = GameObject::CreateTemplate("DollarCash");
  Bevel("Note", note, 0x6DAA62, {0, 0.002f, 0}, {0.16f, 0.004f, 0.07f});
  Cube("Print", note, Hex(0x3E6E3A), {0, 0.0045f, 0}, {0.05f, 0.001f, 0.04f});
  reg.DollarCash = note;
  GameObject* coin = GameObject::CreateTemplate("CentCoin");
  Shape("Coin", coin, PrimitiveType::Disc, Hex(0xC9A13B), {0, 0.003f, 0}, {0.028f, 0.006f, 0.028f});
  reg.CentCoin = coin;
  return note;
}

}  // namespace

CashRegister* AddCheckout(GameObject* world, PembCharacter& player, PembNPC* spawner) {
  // The counter stands by the west wall with its long side along z: the
  // player behind it faces east (yaw 90), the customers face west.
  GameObject* counter = GameObject::Create("CheckOut", world);
  counter->Tag = "CashCounter";
  counter->SetPosition({17.6f, kFloorTop, -5.2f});
  BuildCounterModel(counter);
  Kit::Solid(counter, {0.8f, 1.05f, 2.6f}, {0, 0.525f, 0});
  counter->AddComponent<Outline>()->SetEnabled(false);
  counter->AddComponent<ClickOrTapToExplode>()->character = &player;
  auto* reg = counter->AddComponent<CashRegister>();
  reg->CharacterManager = &player;
  player.CashData = reg;

  for (int i = 0; i < 5; ++i) {
    GameObject* slot = GameObject::Create("CounterSlot" + std::to_string(i), counter);
    slot->SetLocalPosition({0.22f, 1.06f, -1.1f + 0.3f * float(i)});
    reg->Slots.push_back(slot);
  }
  for (int i = 0; i < 3; ++i) {
    GameObject* land = GameObject::Create("EndSlot" + std::to_string(i), counter);
    land->SetLocalPosition({-0.2f + 0.14f * float(i % 2), 1.1f, 0.55f + 0.16f * float(i)});
    reg->EndSlots.push_back(land);
  }
  GameObject* spawn = GameObject::Create("ChangeCashSpawnPoint", counter);
  spawn->SetLocalPosition({-0.2f, 1.06f, -0.55f});
  reg->ChangeCashSpawnPoint = Kit::Trigger(spawn, {0.3f, 0.01f, 0.6f});
  // Only its bounds are read: off, it is in no ray's way to the counter.
  reg->ChangeCashSpawnPoint->SetEnabled(false);
  reg->SpawnedCash = GameObject::Create("SpawnedCash", counter);
  MoneyTemplates(*reg);
  reg->Dollar_audioSource = Kit::Sound("DollarSound", counter, Clips::ItemPut, 0.6f);
  reg->Cent_audioSource = Kit::Sound("CentSound", counter, Clips::MetalSign, 0.35f);

  reg->FlyOut = Point("FlyOut", world, {16.7f, kFloorTop + 0.02f, -5.2f});
  reg->FacePosition = Point("FacePosition", world, {18.4f, kFloorTop, -5.2f}, {0, 270, 0});
  reg->CameraReference = Point("CameraReference", world, {16.85f, 1.95f, -5.2f}, {34, 90, 0});
  // Walking in behind the counter steps the player in.
  GameObject* zone = Point("CashierTrigger", world, {16.65f, kFloorTop, -5.3f});
  Kit::Trigger(zone, {1.0f, 2.0f, 1.8f}, {0, 1.0f, 0});

  // The line starts at the counter's north end and runs up the store beside
  // the west wall. Nine places reach the back wall; folding on into the sales
  // floor would fence in the shelves and the player's way round the counter,
  // so whoever comes after waits along the back wall by the line's end, in two
  // rows; the spawner admits no more customers than these hold.
  GameObject* head = Point("PayingZone", world, {18.5f, kFloorTop, -3.6f}, {0, 180, 0});
  auto* line = head->AddComponent<CashPositionIndex>();
  line->Spacing = 0.8f;
  line->PerRow = 9;
  line->RowStep = {0.9f, 0, 0};
  line->Capacity = 9;
  line->WaitingSpot = Point("LineWaitingSpot", world, {19.8f, kFloorTop, 3.2f});
  line->WaitRows = 2;
  reg->PayingZone = head;
  if (spawner) {
    spawner->PayingZone = head;
    spawner->Counter = reg;
  }
  return reg;
}

void AddCheckoutPanels(CashRegister& reg, GameObject* hud) {
  GameObject* screen = FullScreen(hud, "CheckoutCanvas");
  BuildBillPanels(screen, reg);
  BuildBankInput(screen, reg);
}

void FitSideCashier(GameObject* piece) {
  auto* side = piece->AddComponent<SideCashier>();
  // The employee behind the counter: its back to the piece's -z side.
  GameObject* clerk = GameObject::Create("Employee", piece);
  clerk->SetLocalPosition({0, 0, -0.75f});
  GameObject* body = GameObject::Create("Body", clerk);
  body->SetLocalPosition({0, 0.95f, 0});
  Shape("Torso", body, PrimitiveType::RoundCube, Hex(0x1F7A4D), {0, 0.24f, 0}, {0.4f, 0.5f, 0.24f});
  Shape("Apron", body, PrimitiveType::BevelCube, Hex(0xF2F2F2), {0, 0.2f, 0.12f}, {0.3f, 0.4f, 0.02f});
  Shape("Head", body, PrimitiveType::Ball, Hex(0xD7A57E), {0, 0.7f, 0}, {0.24f, 0.27f, 0.25f});
  Shape("Cap", body, PrimitiveType::Ball, Hex(0x1F7A4D), {0, 0.79f, -0.01f}, {0.26f, 0.14f, 0.26f});
  for (int s = 0; s < 2; ++s) {
    GameObject* arm = GameObject::Create(s == 0 ? "ArmLeft" : "ArmRight", clerk);
    arm->SetLocalPosition({s == 0 ? -0.28f : 0.28f, 1.42f, 0});
    Shape("Sleeve", arm, PrimitiveType::Pill, Hex(0x1F7A4D), {0, -0.17f, 0}, {0.12f, 0.36f, 0.13f});
    Shape("Hand", arm, PrimitiveType::Ball, Hex(0xD7A57E), {0, -0.42f, 0}, {0.1f, 0.12f, 0.08f});
    GameObject* leg = GameObject::Create(s == 0 ? "LegLeft" : "LegRight", clerk);
    leg->SetLocalPosition({s == 0 ? -0.11f : 0.11f, 0.9f, 0});
    Shape("Leg", leg, PrimitiveType::Pill, Hex(0x2B2D42), {0, -0.42f, 0}, {0.15f, 0.86f, 0.16f});
  }
  auto* anim = clerk->AddComponent<Animator>();
  anim->AddState(0, "Idle", 2.0f);
  anim->AddState(0, "Scan", 0.8f, false, {ArmReach::Middle});
  anim->AddTransition(0, "Scan", "Idle", [](const Animator&) { return true; }, 0.2f, true);
  side->_anim = anim;
  for (int i = 0; i < 4; ++i) {
    GameObject* slot = GameObject::Create("SideSlot" + std::to_string(i), piece);
    slot->SetLocalPosition({-0.6f + 0.3f * float(i), 1.08f, 0.05f});
    side->Slots.push_back(slot);
  }
  // Customers line up in front, facing the counter (-z).
  GameObject* head = GameObject::Create("ArrivePoint", piece);
  head->SetLocalPosition({0, 0, 0.85f});
  head->SetLocalEulerAngles({0, 180, 0});
  side->ArrivePoint = head;
}

}  // namespace Scenes
