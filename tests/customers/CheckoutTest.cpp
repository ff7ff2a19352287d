// The checkout in the store scene: stepping behind the counter, scanning,
// card and cash payment, the employee counter and the choice between counters.
#include <algorithm>
#include <set>

#include "core/HudNotifier.h"
#include "core/PembController.h"
#include "core/PembLinker.h"
#include "core/PembRef.h"
#include "core/PembTransform.h"
#include "core/PembUI.h"
#include "core/StoreStats.h"
#include "core/Wallet.h"
#include "customers/CashPositionIndex.h"
#include "customers/CashRegister.h"
#include "customers/CheckoutParts.h"
#include "customers/PembNPC.h"
#include "customers/SideCashier.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PembCharacter.h"
#include "scenes/StoreModels.h"
#include "scenes/StoreWiring.h"
#include "stocking/ItemInfo.h"
#include "tests/store/StoreWorld.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Kestrovanil::Cents;
using Kestrovanil::Wallet;

// Fixture that launches the store scene and replaces its own flow of customers with hand-made
// ones. Tests put customers in a line with Customer, act through the player and the register, and
// advance the game with Step or StepSeconds; nothing moves between those calls. The three pointers
// refer to objects of the launched scene.
class CheckoutTest : public StoreWorld {
 protected:
  // The saved values are put in place before Launch so that the store starts with them, and the
  // scene objects can be looked up only after it. The balance is in cents, so 50000 is 500.00;
  // tests still compare differences rather than this absolute amount.
  void SetUp() override {
    StoreWorld::SetUp();
    Put("PembLauncher", std::string("done"));
    Put("GamePlayContainers", std::string(""));
    Launch(0.5);
    reg = Engine::FindObjectOfType<CashRegister>();
    player = Engine::FindObjectOfType<PembCharacter>();
    spawner = Engine::FindObjectOfType<PembNPC>();
    ASSERT_TRUE(reg && player && spawner);
    spawner->LimitCharacter = 0;  // customers are made by hand here
    Wallet::SetBalance(50000);
  }
  // A customer standing ready in the main counter's line with products at `prices`.
  PembNPC::NPC* Customer(const std::vector<float>& prices, bool cash, SideCashier* side = nullptr) {
    // A customer is created right at the head of its line, so no test depends on walking time to
    // the counter.
    GameObject* head = side ? side->ArrivePoint.Get() : reg->PayingZone.Get();
    GameObject* o = Engine::Instantiate(spawner->LISTNPC[0].Get(), head->Position(), head->Rotation(), nullptr);
    auto* npc = o->AddComponent<PembNPC::NPC>();
    // Both links are set before the object is activated and stepped, so the customer's first frame
    // already finds its manager and register.
    npc->ManagerNPC = spawner;
    npc->CashRegister = reg;
    o->SetActive(true);
    Step(1);
    npc->Mode = cash ? PembNPC::NPC::ModePayement::Cash : PembNPC::NPC::ModePayement::MasterCard;
    // Marks the walk as finished. Together with switching off the agent below, this keeps
    // navigation from moving the customer away from the counter.
    npc->LastStep = npc->IsArrived = npc->IsArrivedCashier = true;
    if (npc->Agent) npc->Agent->SetEnabled(false);
    for (float p : prices) {
      GameObject* unit = GameObject::Create("Cereal", npc->Paperbag.Get());
      unit->Tag = "Product";
      auto* info = unit->AddComponent<ItemInfo>();
      info->ItemName = "Cereal";
      info->Priceitem = p;
      npc->Items.push_back(info);
    }
    // Signing up comes last, when the basket is already filled. An empty basket means nothing to
    // pay, which the counter handles as a different case.
    if (side) side->SignUp(o);
    else reg->SignUp(o);
    return npc;
  }
  PembController& Ctrl() { return *player->_PembController; }
  std::string Hint() { return Ctrl().Notifier->NotifyUser ? Ctrl().Notifier->NotifyUser->GetText() : ""; }
  std::string Shown(const char* label) {
    auto* t = Label<Engine::Text>(label);
    return t ? t->GetText() : "<none>";
  }
  // Steps until products lie on the counter, then scans each by tapping it.
  void ScanAll() {
    // The wait is capped at 600 steps. If the products never get laid out, the test goes on and
    // fails at its own checks instead of hanging.
    for (int f = 0; f < 600 && !reg->ProductsLaidOut(); ++f) Step(1);
    // The children of each slot are copied before tapping, because a scanned unit leaves its slot
    // and would change the list being walked. Children without an ItemInfo are skipped.
    for (auto& slot : reg->Slots)
      for (auto* unit : std::vector<GameObject*>(slot->Children().begin(), slot->Children().end()))
        unit->GetComponent<ItemInfo>() ? (void)reg->MoveItemToScan(*unit->GetComponent<ItemInfo>()) : void();
    // Long enough for the tapped units to land, after which their prices are part of the total.
    StepSeconds(2.5);
  }
  // Collects the texts whose direct parent is a notification. Equal messages collapse into one
  // entry, so a test can ask whether a toast is shown but not how often.
  std::set<std::string> Toasts() {
    std::set<std::string> out;
    for (auto* t : Engine::FindObjectsOfType<Engine::Text>())
      if (t->Owner()->Parent() && t->Owner()->Parent()->Name == "NotificationPref") out.insert(t->GetText());
    return out;
  }
  float Progress() { return Engine::Prefs::GetFloat(PembRef::LevelPickedValue); }

  CashRegister* reg = nullptr;
  PembCharacter* player = nullptr;
  PembNPC* spawner = nullptr;
};

// The bill text drops trailing zeros but keeps a zero between the point and the last digit: 1250
// cents is "12.5" and 1205 is "12.05".
TEST(CheckoutText, BillsAreWrittenAndReadAsTheTerminalExpects) {
  for (auto [cents, text] : std::vector<std::pair<Cents, const char*>>{
           {1200, "12"}, {1250, "12.5"}, {1205, "12.05"}, {35, "0.35"}, {0, "0"}, {4428, "44.28"}})
    EXPECT_EQ(Checkout::BillText(cents), text);
  // Starts at a value no accepted text gives, so a parse that reports success without writing its
  // result is noticed.
  Cents c = -1;
  for (auto [text, want] : std::vector<std::pair<const char*, Cents>>{{"12", 1200}, {"12.5", 1250}, {"0.05", 5}, {"7.", 700}}) {
    EXPECT_TRUE(Checkout::ParseAmount(text, c)) << text;
    EXPECT_EQ(c, want) << text;
  }
  // Refused are texts without a digit, with a second point, with more than two decimals, or with a
  // letter or sign. A single point at the end is fine: "7." above reads as 700.
  for (const char* bad : {"", ".", "1..2", "1.2.3", "1.234", "12a", "-3"}) EXPECT_FALSE(Checkout::ParseAmount(bad, c)) << bad;
}

// The sum is drawn at random, so each bill is tried 200 times and only the bounds are checked. For
// 12050 the change of 151 to 249 puts the sum handed over between 122.01 and 122.99.
TEST(CheckoutText, TheCustomerHandsOverMoreThanTheBill) {
  for (int i = 0; i < 200; ++i) {
    const Cents twelve = CashDrawer::HandOver(1200);
    EXPECT_GE(twelve, 1301);
    EXPECT_LE(twelve, 9999);
    const Cents big = CashDrawer::HandOver(12050);  // change due between 1.51 and 2.49
    EXPECT_GE(big - 12050, 151);
    EXPECT_LE(big - 12050, 249);
  }
}

TEST_F(CheckoutTest, SteppingBehindTheCounterAndOut) {
  PembLinker& l = *Ctrl().LinkerController;
  PembUI& ui = *Ctrl().UIController;
  // Walking in behind the counter turns the view to 120 degrees.
  player->Owner()->SetPosition(Find("CashierTrigger")->Position() + Vector3{0, 0.02f, 0});
  StepSeconds(0.2);
  EXPECT_TRUE(reg->IsLocked && player->CashData->PlayerBehind());
  EXPECT_NEAR(player->CameraTransform->EulerAngles().y, 120, 0.5f);
  EXPECT_TRUE(l.LeaveCash->IsShown());
  EXPECT_FALSE(ui.PanelJoystick->ActiveSelf());
  EXPECT_LT(Vector3::Distance(player->Owner()->Position(), reg->FlyOut->Position()), 0.05f) << "held at the counter";
  EXPECT_TRUE(Find("BillScreen") && Find("BillScreen")->ActiveSelf());

  ASSERT_TRUE(l.LeaveCash->Click());
  StepSeconds(0.1);
  // One check for two conditions: it fails if either the register is still locked or the player
  // still counts as behind the counter.
  EXPECT_FALSE(reg->IsLocked || player->CashData->PlayerBehind());
  EXPECT_FALSE(l.LeaveCash->IsShown());
  EXPECT_TRUE(ui.PanelJoystick->ActiveSelf());
  const Vector3 out = Ctrl().TransformController->CheckOutPos->Position();
  // Only x and z are compared; the height at which the player ends up is left open.
  EXPECT_NEAR(player->Owner()->Position().x, out.x, 0.05f);
  EXPECT_NEAR(player->Owner()->Position().z, out.z, 0.05f);
  EXPECT_NEAR(player->CameraTransform->EulerAngles().x, 21.88f, 0.5f);
  EXPECT_NEAR(player->CameraTransform->EulerAngles().y, 71.944f, 0.5f);

  // Tapping the counter steps in facing 90 degrees.
  player->EnterCashCounter();
  Step(1);
  EXPECT_TRUE(reg->IsLocked);
  EXPECT_NEAR(player->CameraTransform->EulerAngles().y, 90, 0.5f);
}

TEST_F(CheckoutTest, ScanningAddsEachCounterProductOnceAndThenAsksForThePayment) {
  PembNPC::NPC* npc = Customer({1.2f, 2.3f}, false);
  player->EnterCashCounter();
  for (int f = 0; f < 600 && !reg->ProductsLaidOut(); ++f) Step(1);
  ASSERT_TRUE(reg->ProductsLaidOut());
  // Two products take the first two slots, one each, and the basket is hidden once they lie on the
  // counter.
  EXPECT_EQ(reg->Slots[0]->ChildCount(), 1);
  EXPECT_EQ(reg->Slots[1]->ChildCount(), 1);
  EXPECT_FALSE(npc->ShoppingBasket->ActiveSelf());

  ItemInfo* first = npc->Items[0].Get();
  EXPECT_TRUE(reg->MoveItemToScan(*first));
  EXPECT_FALSE(reg->MoveItemToScan(*first)) << "a second tap while it flies";
  StepSeconds(2.5);
  EXPECT_FALSE(reg->MoveItemToScan(*first)) << "landed: no longer on the counter";
  EXPECT_EQ(Shown("PriceTotal"), "1.2$");
  EXPECT_FALSE(reg->ChoosingPayment());
  // A unit that is not on the counter (another basket, a shelf) is not scanned.
  GameObject* stray = GameObject::Create("Cereal");
  stray->Tag = "Product";
  EXPECT_FALSE(reg->MoveItemToScan(*stray->AddComponent<ItemInfo>()));

  EXPECT_TRUE(reg->MoveItemToScan(*npc->Items[1]));
  StepSeconds(2.5);
  EXPECT_EQ(Shown("PriceTotal"), "3.5$");
  EXPECT_EQ(npc->BillCents, 350);
  // The choice of payment opens with the last product, not the first: it was still closed at 1.2.
  // The total is now 120 + 230 = 350 cents, and the customer holds out the card because its mode
  // is not cash.
  EXPECT_TRUE(reg->ChoosingPayment());
  EXPECT_TRUE(npc->Bankcard->ActiveSelf());
  EXPECT_FALSE(npc->CashHandy->ActiveSelf());
  EXPECT_EQ(Hint(), "Tap on Card");
  EXPECT_EQ(reg->CashItems.size(), 2u);
}

// One entry typed at the card terminal and its expected outcome. Name becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores. Message is read only for
// refused entries.
struct CardCase {
  const char* Name;
  std::vector<float> Prices;
  const char* Typed;
  bool Accepted;
  const char* Message;  // hint or toast when refused
};

class CardEntry : public CheckoutTest, public ::testing::WithParamInterface<CardCase> {};

// The typed text has to match the bill's text, not just its value: for 3.5 + 3.5 the bill is "7",
// and "7.0" is refused although it is the same amount.
TEST_P(CardEntry, OnlyTheBillInItsGeneralFormIsAccepted) {
  const CardCase& c = GetParam();
  PembNPC::NPC* npc = Customer(c.Prices, false);
  player->EnterCashCounter();
  ScanAll();
  ASSERT_TRUE(reg->ChoosingPayment());
  // Balance and progress are read after scanning and before paying, so the differences below hold
  // only what the payment itself changes.
  const Cents before = Wallet::Balance();
  const float progress = Progress();
  player->TakeBill();
  ASSERT_TRUE(reg->Terminal.IsOpen());
  EXPECT_FALSE(npc->Bankcard->ActiveSelf());
  for (const char* k = c.Typed; *k; ++k) reg->Terminal.Press(*reg, *k);
  reg->Terminal.Confirm(*reg);
  Step(1);
  if (c.Accepted) {
    EXPECT_EQ(Wallet::Balance() - before, npc->BillCents) << "credited to the cent";
    // With two products at 3.5 the progress rises by 3: one for each product and one for the sale.
    EXPECT_FLOAT_EQ(Progress() - progress, float(c.Prices.size()) + 1) << "tapped card: products + 1";
    EXPECT_TRUE(npc->FinishShopping);
    EXPECT_EQ(reg->TotalClients, 0);
    EXPECT_FALSE(reg->Terminal.IsOpen());
    EXPECT_EQ(Shown("PriceTotal"), "0$");
  } else {
    // A refusal leaves the terminal open and the wallet untouched, so the player can try again.
    // The message may come as the hint or as a toast, and the short wait gives it time to appear.
    StepSeconds(0.3);
    EXPECT_EQ(Wallet::Balance(), before);
    EXPECT_TRUE(reg->Terminal.IsOpen());
    EXPECT_TRUE(Hint() == c.Message || Toasts().count(c.Message)) << c.Message;
  }
}

// The cases cover the accepted form, equal amounts written differently, an empty entry and a
// malformed one, each refusal with its own message. 0.1f + 0.2f must still come out as exactly 30
// cents, so that "0.3" is accepted.
INSTANTIATE_TEST_SUITE_P(
    Checkout, CardEntry,
    ::testing::Values(CardCase{"Whole", {3.5f, 3.5f}, "7", true, ""},
                      CardCase{"WholeWithAPoint", {3.5f, 3.5f}, "7.0", false,
                               "The Price you have enterd not the same as the Client Choose Products!"},
                      CardCase{"Half", {12.5f}, "12.5", true, ""},
                      CardCase{"TrailingZero", {12.5f}, "12.50", false,
                               "The Price you have enterd not the same as the Client Choose Products!"},
                      CardCase{"Cents", {0.1f, 0.2f}, "0.3", true, ""},
                      CardCase{"Empty", {2}, "", false, "You Cant keep empty Price in the Terminal Pemb"},
                      CardCase{"TwoPoints", {2}, "2..", false, "Type the total with digits and at most one point."}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CheckoutTest, TheTerminalEntryHasALengthLimitAndBackspace) {
  Customer({2}, false);
  player->EnterCashCounter();
  ScanAll();
  player->TakeBill();
  // More presses than the entry can hold, so the excess must be dropped. The same number of
  // backspaces then runs past the start, which must leave an empty entry that can still be typed
  // into.
  for (int i = 0; i < 30; ++i) reg->Terminal.Press(*reg, '9');
  EXPECT_EQ(Shown("FieldInformation").size(), CardTerminal::kMaxEntry);
  for (int i = 0; i < 30; ++i) reg->Terminal.Backspace(*reg);
  EXPECT_EQ(Shown("FieldInformation"), "");
  reg->Terminal.Press(*reg, '2');
  reg->Terminal.Confirm(*reg);
  EXPECT_FALSE(reg->Terminal.IsOpen());
}

// No method for taking the payment is called here. Turning the camera is enough: the following
// steps notice what the player aims at and open the drawer, because this customer pays cash.
TEST_F(CheckoutTest, AimingAtACashPayersCashOpensTheDrawerNotTheTerminal) {
  Customer({2}, true);
  player->EnterCashCounter();
  ScanAll();
  ASSERT_TRUE(reg->ChoosingPayment());
  // Look straight at the held-out cash.
  GameObject* cash = reg->Served()->CashHandy.Get();
  player->CameraTransform->SetRotation(
      Engine::Quaternion::LookRotation(cash->Position() - player->CameraTransform->Position()));
  Step(2);
  EXPECT_TRUE(reg->Drawer.IsOpen());
  EXPECT_FALSE(reg->Terminal.IsOpen());
}

TEST_F(CheckoutTest, CountingTheChangeInNotesAndCoins) {
  PembNPC::NPC* npc = Customer({2.5f, 2.5f}, true);
  player->EnterCashCounter();
  ScanAll();
  const Cents before = Wallet::Balance();
  const float progress = Progress();
  player->TakeCashBill();
  ASSERT_TRUE(reg->Drawer.IsOpen());
  // The sum handed over is random, so the test works from the change the drawer reports. Only the
  // difference is fixed: the bill of 2.5 + 2.5, which is 500 cents.
  const Cents handed = reg->Drawer.Handed(), due = reg->Drawer.ChangeDue();
  EXPECT_EQ(handed - due, 500);
  EXPECT_EQ(Shown("ChangeDue"), Wallet::Plain(due));

  // Coins are not carried: 50 + 50 cents read "100" and count one whole unit.
  reg->Drawer.Coin(*reg, 50);
  reg->Drawer.Coin(*reg, 50);
  EXPECT_EQ(Shown("GivenCents"), "100");
  EXPECT_EQ(CashDrawer::Counted(*reg), 100);
  // Two notes of 50 on top of the 100 cents make 101.00, which has to be refused as more than the
  // change due.
  reg->Drawer.Note(*reg, 50);
  reg->Drawer.Note(*reg, 50);
  Step(1);
  EXPECT_EQ(reg->SpawnedCash->ChildCount(), 4) << "each note and coin lands on the counter";
  reg->Drawer.Confirm(*reg);
  EXPECT_EQ(Hint(), "That is too much change");
  reg->Drawer.Reset(*reg);
  // The reset clears the figures, and a step passes before the spawned notes and coins are counted
  // as gone.
  Step(1);
  EXPECT_EQ(Shown("GivenDollars"), "0");
  EXPECT_EQ(reg->SpawnedCash->ChildCount(), 0);

  // Whole units in ones, cents in ones: exactly the change due.
  for (Cents d = 0; d < due / 100; ++d) reg->Drawer.Note(*reg, 1);
  // With 12.37 due, for example, twelve ones are refused here and 37 single cents complete the
  // change below. If the change has no cents, the ones are already exact and this confirm closes
  // the sale, which is why the checks depend on due % 100.
  reg->Drawer.Confirm(*reg);
  if (due % 100) {
    EXPECT_EQ(Hint(), "Change is not enough");
  }
  EXPECT_TRUE(due % 100 == 0 || reg->Drawer.IsOpen());
  for (Cents c = 0; c < due % 100; ++c) reg->Drawer.Coin(*reg, 1);
  EXPECT_EQ(reg->GivenDollars->Color.g, 1.f);
  EXPECT_EQ(reg->GivenDollars->Color.r, 0.f) << "green when it matches";
  reg->Drawer.Confirm(*reg);
  Step(1);
  EXPECT_FALSE(reg->Drawer.IsOpen());
  EXPECT_EQ(Wallet::Balance() - before, 500) << "the store keeps the bill, the change goes back";
  // Progress rises as for a card sale: two products plus one.
  EXPECT_FLOAT_EQ(Progress() - progress, 3);
  EXPECT_TRUE(npc->FinishShopping);
  EXPECT_EQ(Shown("GivenDollars"), "0");
}

// Nobody scans or confirms anything here. The register must close the visit by itself and become
// free again, or an empty basket would hold up the line.
TEST_F(CheckoutTest, ACustomerWithNothingToPayIsSentOnAtOnce) {
  PembNPC::NPC* npc = Customer({}, false);
  player->EnterCashCounter();
  const Cents before = Wallet::Balance();
  StepSeconds(5);
  EXPECT_TRUE(!npc || npc->FinishShopping);
  EXPECT_EQ(reg->TotalClients, 0);
  EXPECT_FALSE(reg->IsBussy);
  EXPECT_EQ(Wallet::Balance(), before);
}

TEST_F(CheckoutTest, MoreProductsThanSlotsAreAllLaidOutAndBilled) {
  PembNPC::NPC* npc = Customer({1, 1, 1, 1, 1, 1, 1}, false);
  player->EnterCashCounter();
  // One pass reaches only what lies on the slots at that moment, so seven products need repeated
  // passes. Each costs 100 cents, and the bill of 700 shows that none was skipped or counted
  // twice.
  ScanAll();
  ScanAll();  // the stacked ones come up as the top ones fly off
  ScanAll();
  EXPECT_EQ(npc->BillCents, 700);
  EXPECT_TRUE(reg->ChoosingPayment());
}

// Both customers are in line before the first one pays, so the count falls from two to one and the
// register has to take up the second without a new sign-up.
TEST_F(CheckoutTest, TheNextCustomerIsPulledInAfterASale) {
  Customer({2}, false);
  PembNPC::NPC* second = Customer({3}, false);
  player->EnterCashCounter();
  ScanAll();
  player->TakeBill();
  reg->Terminal.Press(*reg, '2');
  reg->Terminal.Confirm(*reg);
  EXPECT_EQ(reg->TotalClients, 1);
  StepSeconds(0.1);
  EXPECT_EQ(reg->UsingCharacter.Get(), second->Owner());
}

// The bill screen shows the lines of the sale being served, in scan order; a
// later bill reuses the lines an earlier one left, so none piles up below.
TEST_F(CheckoutTest, TheBillListsOnlyTheSaleBeingServed) {
  // Reads only the active lines, since lines of an earlier bill stay in the container, hidden,
  // until they are used again.
  auto visibleLines = [&] {
    std::vector<std::string> out;
    for (GameObject* line : reg->ContainerItems->Children())
      if (line->ActiveSelf())
        if (auto* t = line->GetComponentInChildren<Engine::Text>(true)) out.push_back(t->GetText());
    return out;
  };
  auto line = [](Cents c) { return "Cereal   " + Wallet::Plain(c) + "$"; };
  // Pays and then waits for the next customer's first product on a slot, so the caller can check
  // the bill before anything of the new sale is scanned.
  auto pay = [&](const char* bill) {
    player->TakeBill();
    for (const char* c = bill; *c; ++c) reg->Terminal.Press(*reg, *c);
    reg->Terminal.Confirm(*reg);
    // The next customer steps up and lays out what it brought.
    for (int f = 0; f < 600 && !reg->AnyProductOnSlots(); ++f) Step(1);
  };
  Customer({1, 1.5f, 2}, false);
  Customer({3}, false);
  Customer({4, 5}, false);
  player->EnterCashCounter();
  ScanAll();
  std::vector<std::string> first = visibleLines();
  // Sorted so that the comparison is about which lines are shown and not about their order.
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, (std::vector<std::string>{line(100), line(150), line(200)}));
  // Counts hidden lines too. The later sales have one and two products, fewer than the first, so
  // they must manage without a new line.
  const int made = reg->ContainerItems->ChildCount();
  pay("4.5");
  EXPECT_TRUE(visibleLines().empty()) << "nothing of the closed sale stays on the bill";
  ScanAll();
  EXPECT_EQ(visibleLines(), std::vector<std::string>{line(300)});
  pay("3");
  ScanAll();
  ScanAll();  // the second product is laid out as the first flies off
  std::vector<std::string> third = visibleLines();
  std::sort(third.begin(), third.end());
  EXPECT_EQ(third, (std::vector<std::string>{line(400), line(500)}));
  EXPECT_EQ(reg->ContainerItems->ChildCount(), made) << "the first bill's lines serve the later ones";
  EXPECT_EQ(Shown("PriceTotal"), "9$");
}

// Adds an employee counter to the running store, for sales made without the player and for the
// choice between the two counters.
class EmployeeCounterTest : public CheckoutTest {
 protected:
  void SetUp() override {
    CheckoutTest::SetUp();
    // The piece is built, placed and wired before the first step, so the counter starts with its
    // position and links in place.
    GameObject* piece = Scenes::BuildFurniture("SideCashier", nullptr, false);
    piece->SetPosition({26, 0.15f, -2});
    Scenes::WireFurniture(piece, *player->_PembController);  // as the scene does for its templates
    side = piece->GetComponent<SideCashier>();
    ASSERT_NE(side, nullptr);
    Step(1);
  }
  // With `m` customers signed up at the main counter and `s` at the employee
  // one, a customer going to pay signs up at the employee counter or not.
  void ExpectChoice(int m, int s, bool toSide) {
    // The counts are set by hand, without real customers behind them. Customer signs its customer
    // up at the main counter, so that entry is taken out again and the count overwritten before
    // the customer chooses.
    side->TotalClients = s;
    PembNPC::NPC* npc = Customer({}, false);
    reg->Clients.pop_back();
    reg->TotalClients = m;
    // The choice is made before the sequence first waits, so the counts can be checked without a
    // step. Exactly one of them rises by one: from main 2 and employee 1, the employee counter
    // goes to 2 and main stays at 2.
    npc->StartSequence(npc->GoToPose());
    EXPECT_EQ(side->TotalClients, s + (toSide ? 1 : 0)) << m << " " << s;
    EXPECT_EQ(reg->TotalClients, m + (toSide ? 0 : 1)) << m << " " << s;
    Engine::Destroy(npc->Owner());
    Step(1);
  }
  SideCashier* side = nullptr;
};

TEST_F(EmployeeCounterTest, SellsOnItsOwnAndRemovesWhatItSold) {
  PembNPC::NPC* npc = Customer({2.5f, 3}, false, side);
  // The Ref turns empty when its object is destroyed, which is how the end of the test can tell
  // that the product was removed; a plain pointer would be left dangling.
  Engine::Ref<ItemInfo> first = npc->Items[0];
  const Cents before = Wallet::Balance();
  const float progress = Progress();
  StepSeconds(1.9);
  // Nothing is paid at 1.9 seconds; by 2.9 the whole 250 + 300 has arrived in one sum. Unlike a
  // sale made by the player, it leaves the progress unchanged.
  EXPECT_EQ(Wallet::Balance(), before) << "not before both are scanned and the pause";
  StepSeconds(1.0);
  EXPECT_EQ(Wallet::Balance() - before, 550);
  EXPECT_TRUE(Toasts().count("EMPLOYEE SOLD: $5.5"));
  EXPECT_EQ(Progress(), progress);
  EXPECT_TRUE(npc->FinishShopping);
  EXPECT_EQ(side->TotalClients, 0);
  EXPECT_FALSE(side->IsBusy);
  Step(2);
  EXPECT_FALSE(first) << "sold products are removed";
}

TEST_F(EmployeeCounterTest, AHiddenCounterGivesItsCustomersBackUnpaid) {
  PembNPC::NPC* npc = Customer({2, 2}, false, side);
  Engine::Ref<PembNPC::NPC> ref = npc;
  // This stops in the middle of the sale: the test above shows that two products are not yet paid
  // for at 1.9 seconds.
  StepSeconds(1.2);  // one product on its counter
  side->Owner()->SetActive(false);
  Step(2);
  // Hiding the counter has to undo the sale completely: its line is empty, it isn't busy, and the
  // customer still owns both products and goes on to the main counter.
  EXPECT_EQ(side->TotalClients, 0);
  EXPECT_FALSE(side->IsBusy);
  ASSERT_TRUE(ref);
  EXPECT_FALSE(ref->FinishShopping);
  for (auto& item : ref->Items) EXPECT_TRUE(item && item->Owner()->IsChildOf(ref->Owner())) << "back with the customer";
  EXPECT_EQ(reg->TotalClients, 1) << "signed up at the main counter instead";
}

// The day's figures hear of each sale once, at the till it closed at, for
// what the wallet took; a customer with nothing to pay is no sale.
TEST_F(EmployeeCounterTest, EverySaleIsCountedOnceAtItsTillForWhatTheWalletTook) {
  const Cents before = Wallet::Balance();
  Customer({1.2f, 2.3f}, false);
  player->EnterCashCounter();
  ScanAll();
  player->TakeBill();
  for (char k : std::string("3.5")) reg->Terminal.Press(*reg, k);
  reg->Terminal.Confirm(*reg);
  reg->Terminal.Confirm(*reg);  // a second OK after the sale
  StepSeconds(0.5);

  Customer({2.5f, 2.5f, 1}, true);
  StepSeconds(6);  // pulled in after the last sale, its products laid out
  ScanAll();
  ASSERT_TRUE(reg->ChoosingPayment());
  player->TakeCashBill();
  ASSERT_TRUE(reg->Drawer.IsOpen());
  // The notes and coins are all laid down before a single confirm, so the exact change is accepted
  // at once.
  const Cents due = reg->Drawer.ChangeDue();
  for (Cents d = 0; d < due / 100; ++d) reg->Drawer.Note(*reg, 1);
  for (Cents c = 0; c < due % 100; ++c) reg->Drawer.Coin(*reg, 1);
  reg->Drawer.Confirm(*reg);
  StepSeconds(0.5);

  Customer({}, false);
  StepSeconds(5);
  Customer({2.5f, 3}, false, side);
  StepSeconds(3);

  const Kestrovanil::DayFigures today = Kestrovanil::StoreStats::Today(1);
  EXPECT_EQ(today.ServedBy(Kestrovanil::Till::Card), 1);
  EXPECT_EQ(today.ServedBy(Kestrovanil::Till::Cash), 1);
  EXPECT_EQ(today.ServedBy(Kestrovanil::Till::Employee), 1);
  // The card sale brings 120 + 230, the cash sale 250 + 250 + 100 and the employee's 250 + 300,
  // 1500 cents in all. The empty basket and the second confirm add nothing.
  EXPECT_EQ(today.Revenue, 350 + 600 + 550);
  EXPECT_EQ(today.Revenue, Wallet::Balance() - before);
  ASSERT_EQ(today.Units.size(), 1u);
  // Units are grouped by product name over all tills: 2 + 3 + 2 cereals make one entry of 7.
  EXPECT_EQ(today.Units[0], (std::pair<std::string, int>{"Cereal", 7}));
}

TEST_F(EmployeeCounterTest, CustomersChooseTheLessBusyCounter) {
  // Main 2, employee 1: the employee counter; main 1, employee 2: the main counter.
  for (auto [m, s, toSide] : std::vector<std::tuple<int, int, bool>>{{2, 1, true}, {1, 2, false}})
    ExpectChoice(m, s, toSide);
  // A customer that came in before the counter was known signs up when it goes to pay.
  side->Owner()->SetActive(false);
  // The employee counter is hidden and the customer has no register, so going to pay must find the
  // main one and sign up there.
  PembNPC::NPC* late = Customer({}, false);
  reg->Clients.pop_back();
  reg->TotalClients = 0;
  late->CashRegister = nullptr;
  late->StartSequence(late->GoToPose());
  EXPECT_EQ(reg->TotalClients, 1);
  EXPECT_EQ(late->CashRegister.Get(), reg);
  Engine::Destroy(late->Owner());
  Step(1);
  side->Owner()->SetActive(true);
  // A tie goes either way.
  std::set<bool> seen;
  // Stops as soon as both outcomes have been seen. If the two are equally likely, 24 tries all
  // going one way happen about once in eight million runs.
  for (int i = 0; i < 24 && seen.size() < 2; ++i) {
    reg->TotalClients = side->TotalClients = 1;
    PembNPC::NPC* npc = Customer({}, false);
    reg->Clients.pop_back();
    reg->TotalClients = 1;
    npc->StartSequence(npc->GoToPose());
    // True when this customer raised the employee count from 1 to 2, false when it went to the
    // main counter.
    seen.insert(side->TotalClients == 2);
    Engine::Destroy(npc->Owner());
    Step(1);
  }
  EXPECT_EQ(seen.size(), 2u);
}

// The employee counter's line stops at its places, as the main counter's does
// at its spots: past them customers pay at the main counter, however busy.
TEST_F(EmployeeCounterTest, AFullEmployeeLineSendsCustomersToTheMainCounter) {
  const int places = side->Places;
  // With no places at all, the first case below would start from a count of -1.
  ASSERT_GT(places, 0);
  // The main line is much longer in both cases, so only the limit can decide: the last free place
  // is still taken, and a full line turns the customer away.
  ExpectChoice(places + 5, places - 1, true);
  ExpectChoice(places + 5, places, false);
}

TEST_F(CheckoutTest, EveryPlaceInTheLineIsOnTheStoreFloor) {
  auto* line = reg->PayingZone->GetComponent<CashPositionIndex>();
  ASSERT_NE(line, nullptr);
  // Goes well past a usual line, since a place further back must also stay inside the floor's
  // bounds and clear of the counter.
  for (int i = 0; i < 40; ++i) {
    const Vector3 p = line->PlaceFor(i);
    EXPECT_GT(p.x, 16.4f) << i;
    EXPECT_LT(p.x, 29.6f) << i;
    EXPECT_GT(p.z, -7.6f) << i;
    EXPECT_LT(p.z, 3.6f) << i;
    // Clear of the counter.
    EXPECT_FALSE(p.x > 17.0f && p.x < 18.2f && p.z < -3.7f && p.z > -6.7f) << i;
    if (i > 0) {
      // Each place is compared only with the one before it, so this guarantees room between
      // neighbours in the line, not between places further apart.
      EXPECT_GE(Vector3::Distance(p, line->PlaceFor(i - 1)), 0.79f) << "room for a person";
    }
  }
}

}  // namespace
