// The cash drawer: the customer's cash, the change due and the change counted out.
#include "customers/CashDrawer.h"

#include <cstdio>
#include <cstdlib>

#include "core/PembBackend.h"
#include "customers/CashRegister.h"
#include "customers/CheckoutParts.h"
#include "customers/PembNPC.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/window/AudioSource.h"
#include "player/Actions.h"
#include "player/PembCharacter.h"

using Checkout::Bind;
using Checkout::ChildAt;
using Engine::GameObject;
using Kestrovanil::Cents;

CashDrawer::Parts CashDrawer::Find(const CashRegister& counter) {
  Parts p;
  GameObject* bill = counter.TotalBillCanvas.Get();
  GameObject* bank = counter.BankInput.Get();
  p.CashBill = ChildAt(bill, {4});
  p.HandedLabel = ChildAt<Engine::Text>(bill, {4, 2});
  p.ChangeLabel = ChildAt<Engine::Text>(bill, {4, 4});
  p.MatchLabel = ChildAt<Engine::Text>(bill, {4, 7});
  p.PanelContainer = ChildAt(bank, {2});
  // Open pairs button i with kNotes[i] or kCoins[i], so the order of the children decides what
  // value a press adds.
  for (int i = 0; i < 5; ++i) {
    p.Notes[i] = ChildAt<Engine::Button>(bank, {2, 0, 1, i});
    p.Coins[i] = ChildAt<Engine::Button>(bank, {2, 0, 2, i});
  }
  p.Confirm = ChildAt<Engine::Button>(bank, {2, 0, 3, 0});
  p.Reset = ChildAt<Engine::Button>(bank, {2, 0, 3, 1});
  return p;
}

namespace {
// A missing label, an empty text or one without leading digits counts as 0. Base 10 is given
// outright so that a padded "05" reads as 5.
Cents LabelNumber(const Engine::Text* t) {
  return t ? std::strtoll(t->GetText().c_str(), nullptr, 10) : 0;
}
// Meant for amounts of zero or more, since the remainder is printed with its own sign. 705 gives
// "7.05"; the padding keeps it from reading "7.5".
std::string TwoDecimals(Cents c) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld.%02lld", static_cast<long long>(c / 100), static_cast<long long>(c % 100));
  return buf;
}
}  // namespace

// The two labels are themselves the tally: Note and Coin write them and this reads them back. "3"
// and "150" make 300 + 150 = 450 cents.
Cents CashDrawer::Counted(const CashRegister& counter) {
  // Cents are not carried: "100" cents count as one more whole unit.
  return LabelNumber(counter.GivenDollars.Get()) * 100 + LabelNumber(counter.GivenCents.Get());
}

// Picks a sum that leaves more than one whole unit of change. For a bill of 2640, lowest is 2839 /
// 100 = 28, so at least 28.01 is handed over; for 2600 it is 27.
Cents CashDrawer::HandOver(Cents bill) {
  const Cents lowest = (bill + 100 + 99) / 100;  // the smallest whole number not below bill + 1
  // From 100 upward the random range would be empty or reversed, so the lowest sufficient number
  // is used: a bill of 9950 gives 101.
  const Cents dollars = lowest >= 100 ? lowest : Engine::Random::Range(int(lowest), 100);
  return dollars * 100 + Engine::Random::Range(1, 100);
}

// Fixes the handed sum and the change once for this customer, then wires and shows the buttons. It
// does not zero the counted labels; that is done by ClearCounted at the end of the previous sale.
void CashDrawer::Open(CashRegister& counter) {
  PembNPC::NPC* npc = counter.Served();
  if (!npc || counter.PaymentOpen()) return;
  Parts p = Find(counter);
  PlayerActions::Click(counter.Controller());
  Checkout::Show(p.CashBill, true);
  handed_ = HandOver(npc->BillCents);
  // Confirm compares the count with this value and later recovers the bill as handed_ - change_,
  // so the two must be set together.
  change_ = handed_ - npc->BillCents;
  if (p.HandedLabel) p.HandedLabel->SetText(TwoDecimals(handed_));
  if (p.ChangeLabel) p.ChangeLabel->SetText(TwoDecimals(change_));
  npc->RunAnimation(PembNPC::NPC::AnimationModeStart::Idle);
  Checkout::Show(npc->Bankcard.Get(), false);
  Checkout::Show(npc->CashHandy.Get(), false);
  Checkout::Show(p.PanelContainer, true);
  open_ = true;
  Engine::Ref<CashRegister> self(&counter);
  Bind(p.Confirm, [self] {
    if (self) self->Drawer.Confirm(*self);
  });
  Bind(p.Reset, [self] {
    if (self) self->Drawer.Reset(*self);
  });
  for (int i = 0; i < 5; ++i) {
    // Copied into locals so that each handler captures its own value rather than depending on the
    // loop index.
    const int note = kNotes[i], coin = kCoins[i];
    Bind(p.Notes[i], [self, note] {
      if (self) self->Drawer.Note(*self, note);
    });
    Bind(p.Coins[i], [self, coin] {
      if (self) self->Drawer.Coin(*self, coin);
    });
    if (p.Notes[i]) Checkout::Show(p.Notes[i]->Owner(), true);
    if (p.Coins[i]) Checkout::Show(p.Coins[i]->Owner(), true);
  }
  if (p.Confirm) Checkout::Show(p.Confirm->Owner(), true);
  if (p.Reset) Checkout::Show(p.Reset->Owner(), true);
  // The labels still carry the colour of their last comparison, so they are judged again now that
  // change_ is new.
  UpdateTextColor(counter);
  counter.EnterPaymentView();
  if (npc->Agent) npc->Agent->SetEnabled(true);
}

// Puts a visible copy of the money on the counter. It is parented to SpawnedCash, which is how
// ClearCounted finds it again; without that parent no copy is made. The copies are only for show
// and play no part in the count.
void CashDrawer::Drop(CashRegister& counter, const GameObject* model) {
  if (!model || !counter.SpawnedCash) return;
  Engine::Vector3 at = counter.SpawnedCash->Position();
  if (counter.ChangeCashSpawnPoint) {
    const auto b = counter.ChangeCashSpawnPoint->Bounds();
    // x and z are random within the spawn area while y is its top, so the money lands scattered
    // over the surface instead of stacked at one point.
    at = {Engine::Random::Range(b.Min().x, b.Max().x), b.Max().y, Engine::Random::Range(b.Min().z, b.Max().z)};
  }
  const Engine::Quaternion turn =
      counter.CharacterManager ? counter.CharacterManager->Owner()->Rotation() : Engine::Quaternion::Identity();
  GameObject* copy = Engine::Instantiate(model, at, turn, counter.SpawnedCash.Get());
  // Switched on explicitly so that the copy shows even when its model is kept hidden.
  copy->SetActive(true);
}

void CashDrawer::Note(CashRegister& counter, int dollars) {
  // Confirm lowers open_ before it clears the count, so a late press cannot add money to the next
  // customer's tally.
  if (!open_) return;
  Drop(counter, counter.DollarCash.Get());
  if (counter.GivenDollars)
    counter.GivenDollars->SetText(std::to_string(LabelNumber(counter.GivenDollars.Get()) + dollars));
  // Must follow the label change, because the colour comes from Counted, which reads the label.
  UpdateTextColor(counter);
  if (counter.Dollar_audioSource) counter.Dollar_audioSource->PlayOneShot();
}

void CashDrawer::Coin(CashRegister& counter, int cents) {
  if (!open_) return;
  if (counter.GivenCents) {
    char buf[24];
    // Pads to two digits so that 5 cents reads "05" beside the whole units. The width is a
    // minimum: 95 plus 10 shows "105".
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(LabelNumber(counter.GivenCents.Get()) + cents));
    counter.GivenCents->SetText(buf);
  }
  UpdateTextColor(counter);
  if (counter.Cent_audioSource) counter.Cent_audioSource->PlayOneShot();
  Drop(counter, counter.CentCoin.Get());
}

// Green means the count equals change_ exactly, the same test Confirm applies, so green labels
// tell the player that confirming will succeed.
void CashDrawer::UpdateTextColor(CashRegister& counter) {
  Parts p = Find(counter);
  const bool match = Counted(counter) == change_;
  const Engine::Color c = match ? Engine::Color{0, 1, 0, 1} : Engine::Color{1, 1, 1, 1};
  for (Engine::Text* t : {counter.GivenDollars.Get(), counter.GivenCents.Get(), p.MatchLabel})
    if (t) t->Color = c;
}

// Zeroes both labels and destroys all children of SpawnedCash, so that object must hold nothing
// but dropped money. Callers recolour afterwards, since the labels have changed.
void CashDrawer::ClearCounted(CashRegister& counter) {
  if (counter.GivenDollars) counter.GivenDollars->SetText("0");
  if (counter.GivenCents) counter.GivenCents->SetText("0");
  if (counter.SpawnedCash)
    for (GameObject* money : counter.SpawnedCash->Children()) Engine::Destroy(money);
}

// Only the count starts over. handed_ and change_ stay, so the customer's payment and the change
// due remain the same.
void CashDrawer::Reset(CashRegister& counter) {
  PlayerActions::Click(counter.Controller());
  ClearCounted(counter);
  UpdateTextColor(counter);
}

void CashDrawer::Confirm(CashRegister& counter) {
  PlayerActions::Click(counter.Controller());
  if (!open_) return;
  const Cents counted = Counted(counter);
  Engine::Log::Info("Expected Change: " + TwoDecimals(change_));
  Engine::Log::Info("Formatted Amount: " + (counter.GivenDollars ? counter.GivenDollars->GetText() : "0") + "." +
                    (counter.GivenCents ? counter.GivenCents->GetText() : "0"));
  Engine::Log::Info("Parsed Given Amount: " + TwoDecimals(counted));
  // The total matters, not the mix: for 1360 due, 13 units with 60 cents and 12 units with 160
  // cents both pass. A mismatch keeps the drawer open with the count intact, so the player can add
  // more or reset.
  if (counted != change_) {
    Checkout::Hint(counter.Controller(), counted < change_ ? "Change is not enough" : "That is too much change");
    return;
  }
  open_ = false;
  // The customer hands over its cash and takes the change: the store keeps the bill.
  const Cents bill = handed_ - change_;
  counter.CloseSale(bill, +1, {});
  Parts p = Find(counter);
  Checkout::Show(p.PanelContainer, false);
  for (auto* b : p.Notes)
    if (b) Checkout::Show(b->Owner(), false);
  for (auto* b : p.Coins)
    if (b) Checkout::Show(b->Owner(), false);
  Checkout::Show(p.CashBill, false);
  // Open relies on this to start the next customer from zero.
  ClearCounted(counter);
  Checkout::Hint(counter.Controller(), "");
  // Comes after the clearing so that the zeroed labels lose the green of the finished sale.
  UpdateTextColor(counter);
}
