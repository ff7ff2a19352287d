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
#include "platform/window/Outline.h"
#include "player/PembCharacter.h"
#include "scenes/SceneKit.h"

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

GameObject* Panel(GameObject* parent, const std::string& name, Vector2 size, Color color = kCard) {
  GameObject* p = Ui::MakeElement(parent, name, size);
  p->AddComponent<Image>()->Color = color;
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

// The counter's model: body, top, till, scanner glass and card reader.
void BuildCounterModel(GameObject* counter) {
  Cube("CounterBody", counter, Hex(0x4E5A6B), {0, 0.5f, 0}, {0.8f, 1.0f, 2.6f});
  Cube("CounterTop", counter, Hex(0xE2C9A0), {0, 1.025f, 0}, {0.9f, 0.05f, 2.7f});
  Cube("Kickboard", counter, Hex(0x2C333D), {0, 0.05f, 0}, {0.82f, 0.1f, 2.62f});
  Cube("ScannerGlass", counter, Hex(0x1B2A33), {0, 1.052f, 0.45f}, {0.34f, 0.006f, 0.3f});
  Cube("ScanLight", counter, Hex(0xE8383B), {0, 1.056f, 0.45f}, {0.3f, 0.002f, 0.01f});
  GameObject* till = Cube("TillScreen", counter, Hex(0x20242B), {-0.25f, 1.32f, 1.0f}, {0.06f, 0.34f, 0.46f});
  Cube("TillDisplay", till, Hex(0x3FA7F5), {-0.6f, 0, 0}, {0.2f, 0.8f, 0.9f});
  Cube("TillStand", counter, Hex(0x2C333D), {-0.25f, 1.12f, 1.0f}, {0.06f, 0.14f, 0.06f});
  Cube("CashDrawerBox", counter, Hex(0x2C333D), {-0.33f, 0.88f, 1.0f}, {0.16f, 0.16f, 0.5f});
  Cube("CardReader", counter, Hex(0x1E1E22), {-0.15f, 1.09f, -0.2f}, {0.12f, 0.06f, 0.18f});
  Cube("CardReaderKeys", counter, Hex(0x8FA3B8), {-0.15f, 1.122f, -0.2f}, {0.1f, 0.005f, 0.12f});
  Cube("BagRoll", counter, Hex(0xB88A57), {-0.25f, 1.1f, 0.95f - 0.3f}, {0.2f, 0.1f, 0.2f});
}

// What the player sees at the counter: the bill screen with its lines, and
// the two payment bills (card 3, cash 4).
void BuildBillPanels(GameObject* canvas, CashRegister& reg) {
  GameObject* bills = Ui::MakeElement(canvas, "TotalBillCanvas", {0, 0});
  RectTransform* r = Ui::Rt(bills);
  r->AnchorMin = {0, 0};
  r->AnchorMax = {1, 1};
  r->SizeDelta = {0, 0};
  reg.TotalBillCanvas = bills;

  GameObject* screen = At(Panel(bills, "BillScreen", {280, 300}), {0, 1}, {160, -300});
  Label(screen, "BillTitle", "BILL", 22, {250, 30}, {0.5f, 1}, {0, -22});
  reg.PriceTotal = Label(screen, "PriceTotal", "0$", 30, {250, 40}, {0.5f, 0}, {0, 30});
  reg.PriceTotal->Color = Hex(0x7CF29C);
  GameObject* lines = Ui::MakeElement(screen, "ContainerItems", {250, 200});
  At(lines, {0.5f, 1}, {0, -145});
  lines->AddComponent<VerticalLayoutGroup>()->Spacing = 2;
  // The first line is the pattern each scanned product's line is copied from.
  GameObject* pattern = Ui::MakeElement(lines, "BillLine", {250, 24});
  Ui::MakeLabel(pattern, "Text", "", 16, {250, 24}, TextAnchor::MiddleLeft);
  pattern->SetActive(false);
  reg.ContainerItems = lines;
  screen->SetActive(false);

  for (const char* spare : {"ReceiptHeader", "ReceiptFooter"}) Ui::MakeElement(bills, spare, {0, 0});

  GameObject* card = At(Panel(bills, "CardBill", {340, 110}), {0.5f, 0.5f}, {-200, 150});
  Label(card, "Title", "CARD PAYMENT", 22, {320, 30}, {0.5f, 1}, {0, -22});
  Label(card, "Help", "Type the bill total on the terminal, then OK.", 16, {320, 50}, {0.5f, 0}, {0, 32});
  card->SetActive(false);

  GameObject* cash = At(Panel(bills, "CashBill", {340, 250}), {0.5f, 0.5f}, {-200, 110});
  Label(cash, "Title", "CASH PAYMENT", 22, {320, 30}, {0.5f, 1}, {0, -22});
  Label(cash, "HandedCaption", "Customer gives", 18, {170, 28}, {0, 1}, {95, -66}, TextAnchor::MiddleLeft);
  Label(cash, "Handed", "0.00", 22, {130, 28}, {1, 1}, {-75, -66}, TextAnchor::MiddleRight);
  Label(cash, "ChangeCaption", "Change due", 18, {170, 28}, {0, 1}, {95, -104}, TextAnchor::MiddleLeft);
  Label(cash, "ChangeDue", "0.00", 22, {130, 28}, {1, 1}, {-75, -104}, TextAnchor::MiddleRight);
  Label(cash, "CountedCaption", "Counted out", 18, {170, 28}, {0, 1}, {95, -142}, TextAnchor::MiddleLeft);
  GameObject* counted = Ui::MakeElement(cash, "Counted", {130, 28});
  At(counted, {1, 1}, {-75, -142});
  reg.GivenDollars = Label(counted, "GivenDollars", "0", 22, {70, 28}, {0, 0.5f}, {25, 0}, TextAnchor::MiddleRight);
  Label(counted, "Point", ".", 22, {10, 28}, {0, 0.5f}, {65, 0});
  reg.GivenCents = Label(counted, "GivenCents", "0", 22, {50, 28}, {0, 0.5f}, {95, 0}, TextAnchor::MiddleLeft);
  Label(cash, "CountedMark", "Count the change with the notes and coins", 16, {320, 40}, {0.5f, 0}, {0, 34});
  cash->SetActive(false);
}

// The payment panels: 0 the glow, 1 the card terminal, 2 the cash drawer.
void BuildBankInput(GameObject* canvas, CashRegister& reg) {
  GameObject* bank = Ui::MakeElement(canvas, "BankInput", {0, 0});
  RectTransform* r = Ui::Rt(bank);
  r->AnchorMin = {0, 0};
  r->AnchorMax = {1, 1};
  r->SizeDelta = {0, 0};
  reg.BankInput = bank;

  GameObject* glow = At(Panel(bank, "PlayGlow", {330, 470}, {0.25f, 0.8f, 1, 0.25f}), {0.5f, 0.5f}, {190, -40});
  glow->SetActive(false);

  GameObject* terminal = Ui::MakeElement(bank, "CardTerminal", {300, 450});
  At(terminal, {0.5f, 0.5f}, {190, -40});
  Ui::MakeElement(terminal, "Anchor", {0, 0});
  GameObject* body = Panel(terminal, "PanelContainer", {300, 450}, {0.16f, 0.17f, 0.2f, 0.98f});
  GameObject* holder = Ui::MakeElement(body, "GlowHolder", {300, 450});
  GameObject* arrow = At(Panel(holder, "ArrowGlow", {90, 24}, {1, 0.85f, 0.2f, 0.9f}), {0.5f, 1}, {0, 14});
  Label(arrow, "Text", "TYPE THE TOTAL", 12, {90, 24}, {0.5f, 0.5f}, {0, 0})->Color = {0.1f, 0.1f, 0.1f, 1};
  arrow->SetActive(false);
  At(Panel(body, "Screen", {260, 60}, Hex(0xC8E6C9)), {0.5f, 1}, {0, -50});
  Label(body, "Caption", "CARD", 14, {250, 18}, {0.5f, 1}, {0, -10});
  Text* field = Label(body, "FieldInformation", "", 30, {250, 56}, {0.5f, 1}, {0, -50}, TextAnchor::MiddleRight);
  field->Color = {0, 0, 0, 1};
  body->SetActive(false);
  // Keys: backspace at 2, digits 1 to 9 at 3 to 11, 0 at 12, the point at 13, OK at 14.
  const Vector2 grid0{-90, 70};
  Key(terminal, "ResetValue", "<", {0.5f, 0.5f}, {90, -166});
  for (int d = 1; d <= 9; ++d) {
    const int row = (d - 1) / 3, col = (d - 1) % 3;
    Key(terminal, "Press" + std::to_string(d), std::to_string(d), {0.5f, 0.5f},
        {grid0.x + 90.f * float(col), grid0.y - 60.f * float(row)});
  }
  Key(terminal, "Press0", "0", {0.5f, 0.5f}, {0, -166});
  Key(terminal, "PressDot", ".", {0.5f, 0.5f}, {-90, -166});
  Key(terminal, "CheckValue", "OK", {0.5f, 0.5f}, {0, -222}, {256, 44});

  GameObject* drawer = Ui::MakeElement(bank, "PanelCash", {400, 330});
  At(drawer, {0.5f, 0.5f}, {230, 0});
  GameObject* tray = Panel(drawer, "Drawer", {400, 330}, {0.16f, 0.17f, 0.2f, 0.98f});
  Label(tray, "Title", "CHANGE: TAP NOTES AND COINS", 18, {380, 30}, {0.5f, 1}, {0, -20});
  GameObject* notes = Ui::MakeElement(tray, "Notes", {380, 60});
  At(notes, {0.5f, 1}, {0, -80});
  GameObject* coins = Ui::MakeElement(tray, "Coins", {380, 60});
  At(coins, {0.5f, 1}, {0, -160});
  for (int i = 0; i < 5; ++i) {
    const int note = CashDrawer::kNotes[i], coin = CashDrawer::kCoins[i];
    Button* n = Key(notes, "Dollar" + std::to_string(note), "$" + std::to_string(note), {0, 0.5f},
                    {42.f + 74.f * float(i), 0}, {68, 54});
    n->Owner()->GetComponent<Image>()->Color = Hex(0x4C8C4A);
    Button* c = Key(coins, "Cent" + std::to_string(coin), std::to_string(coin) + "c", {0, 0.5f},
                    {42.f + 74.f * float(i), 0}, {68, 54});
    c->Owner()->GetComponent<Image>()->Color = Hex(0xB08D3C);
  }
  GameObject* actions = Ui::MakeElement(tray, "Actions", {380, 50});
  At(actions, {0.5f, 0}, {0, 40});
  Key(actions, "CashConfirm", "GIVE CHANGE", {0, 0.5f}, {105, 0}, {200, 46});
  Key(actions, "CashReset", "RESET", {1, 0.5f}, {-80, 0}, {150, 46});
  drawer->SetActive(false);
}

GameObject* MoneyTemplates(CashRegister& reg) {
  GameObject* note = GameObject::CreateTemplate("DollarCash");
  Cube("Note", note, Hex(0x6DAA62), {0, 0.002f, 0}, {0.16f, 0.004f, 0.07f});
  Cube("Print", note, Hex(0x3E6E3A), {0, 0.0045f, 0}, {0.05f, 0.001f, 0.04f});
  reg.DollarCash = note;
  GameObject* coin = GameObject::CreateTemplate("CentCoin");
  Shape("Coin", coin, PrimitiveType::Cylinder, Hex(0xC9A13B), {0, 0.003f, 0}, {0.028f, 0.003f, 0.028f});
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
  // the west wall, folding back east after nine places: every place stays on the floor.
  GameObject* head = Point("PayingZone", world, {18.5f, kFloorTop, -3.6f}, {0, 180, 0});
  auto* line = head->AddComponent<CashPositionIndex>();
  line->Spacing = 0.8f;
  line->PerRow = 9;
  line->RowStep = {0.9f, 0, 0};
  reg->PayingZone = head;
  if (spawner) {
    spawner->PayingZone = head;
    spawner->Counter = reg;
  }

  GameObject* canvas = Ui::MakeCanvas("CheckoutCanvas", 5, {1280, 720});
  BuildBillPanels(canvas, *reg);
  BuildBankInput(canvas, *reg);
  return reg;
}

void FitSideCashier(GameObject* piece) {
  auto* side = piece->AddComponent<SideCashier>();
  // The employee behind the counter: its back to the piece's -z side.
  GameObject* clerk = GameObject::Create("Employee", piece);
  clerk->SetLocalPosition({0, 0, -0.75f});
  GameObject* body = GameObject::Create("Body", clerk);
  body->SetLocalPosition({0, 0.95f, 0});
  Shape("Torso", body, PrimitiveType::Capsule, Hex(0x1F7A4D), {0, 0.15f, 0}, {0.42f, 0.34f, 0.3f});
  Shape("Head", body, PrimitiveType::Sphere, Hex(0xD7A57E), {0, 0.66f, 0}, {0.26f, 0.28f, 0.26f});
  Shape("Cap", body, PrimitiveType::Sphere, Hex(0x1F7A4D), {0, 0.77f, 0}, {0.27f, 0.12f, 0.27f});
  for (int s = 0; s < 2; ++s) {
    GameObject* arm = GameObject::Create(s == 0 ? "ArmLeft" : "ArmRight", clerk);
    arm->SetLocalPosition({s == 0 ? -0.28f : 0.28f, 1.42f, 0});
    Cube("Sleeve", arm, Hex(0x1F7A4D), {0, -0.18f, 0}, {0.11f, 0.36f, 0.12f});
    Cube("Hand", arm, Hex(0xD7A57E), {0, -0.42f, 0}, {0.09f, 0.14f, 0.1f});
    GameObject* leg = GameObject::Create(s == 0 ? "LegLeft" : "LegRight", clerk);
    leg->SetLocalPosition({s == 0 ? -0.11f : 0.11f, 0.9f, 0});
    Cube("Leg", leg, Hex(0x2B2D42), {0, -0.45f, 0}, {0.14f, 0.88f, 0.16f});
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
