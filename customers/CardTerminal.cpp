// The card terminal: the keypad under the counter's payment panels.
#include "customers/CardTerminal.h"

#include "ads/AdPlacements.h"
#include "core/PembController.h"
#include "core/PembLinker.h"
#include "core/PembUI.h"
#include "customers/CashRegister.h"
#include "customers/CheckoutParts.h"
#include "customers/PembNPC.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/Actions.h"
#include "player/HudButtons.h"
#include "player/PembCharacter.h"

using Checkout::ChildAt;
using Engine::GameObject;

// Looks the parts up afresh by child index, so reordering the panel's children changes which key
// does what. Callers test the pointers they use for null.
CardTerminal::Parts CardTerminal::Find(GameObject* bankInput) {
  Parts p;
  p.PlayGlow = ChildAt(bankInput, {0});
  p.PanelContainer = ChildAt(bankInput, {1, 1});
  p.FieldInformation = ChildAt<Engine::Text>(bankInput, {1, 1, 3});
  p.ArrowGlow = ChildAt(bankInput, {1, 1, 0, 0});
  p.ResetValue = ChildAt<Engine::Button>(bankInput, {1, 2});
  // Digits 1 to 9 sit at children 3 to 11, while 0 comes after them at child 12.
  for (int d = 1; d <= 9; ++d) p.Digits[d] = ChildAt<Engine::Button>(bankInput, {1, 2 + d});
  p.Digits[0] = ChildAt<Engine::Button>(bankInput, {1, 12});
  p.PressDot = ChildAt<Engine::Button>(bankInput, {1, 13});
  p.CheckValue = ChildAt<Engine::Button>(bankInput, {1, 14});
  return p;
}

namespace {
// Keys are shown as they are bound.
void Bind(Engine::Button* b, std::function<void()> action) {
  Checkout::Bind(b, std::move(action));
  // Close hides the key objects after a sale, so binding alone would leave the next customer's
  // terminal without visible keys.
  if (b) b->Owner()->SetActive(true);
}
}  // namespace

// Does nothing unless a customer is being served and no payment is open, so a second click on the
// card cannot restart an entry in progress.
void CardTerminal::Open(CashRegister& counter, Way way) {
  PembNPC::NPC* npc = counter.Served();
  if (!npc || counter.PaymentOpen()) return;
  PlayerActions::Click(counter.Controller());
  if (way == Way::Tap) Checkout::Show(counter.BillPanel(3), true);
  npc->RunAnimation(PembNPC::NPC::AnimationModeStart::Idle);
  Parts p = Find(counter.BankInput.Get());
  // Press writes the whole of amount_ to the field, so digits left here would reappear in front of
  // the first key typed.
  amount_.clear();
  open_ = true;
  way_ = way;
  Checkout::Show(npc->Bankcard.Get(), false);
  Checkout::Show(npc->CashHandy.Get(), false);
  Checkout::Show(p.PanelContainer, true);
  if (way == Way::Tap) Checkout::Show(p.ArrowGlow, true);
  // The handlers run long after this call returns, so they hold a Ref and test it on each press
  // instead of relying on the counter parameter.
  Engine::Ref<CashRegister> self(&counter);
  for (int d = 0; d <= 9; ++d)
    Bind(p.Digits[d], [self, d] {
      if (self) self->Terminal.Press(*self, char('0' + d));
    });
  Bind(p.PressDot, [self] {
    if (self) self->Terminal.Press(*self, '.');
  });
  Bind(p.ResetValue, [self] {
    if (self) self->Terminal.Backspace(*self);
  });
  Bind(p.CheckValue, [self] {
    if (self) self->Terminal.Confirm(*self);
  });
  if (p.FieldInformation) {
    if (way == Way::Aim)
      p.FieldInformation->Color = p.FieldInformation->GetText() == Checkout::BillText(npc->BillCents)
                                      ? Engine::Color{0, 1, 0, 1}
                                      : Engine::Color{0, 0, 0, 1};
  }
  counter.EnterPaymentView();
  if (way == Way::Tap && npc->Agent) npc->Agent->SetEnabled(true);
  if (way == Way::Aim && counter.CharacterManager) AdPlacements::TerminalOpened(counter.CharacterManager->AdCount);
}

// Appends to amount_ and then replaces the field's text with it. Points are not counted here, so
// "1..2" can be typed; the form of the entry is judged in Confirm. The tenth character is still
// taken, the eleventh is dropped.
void CardTerminal::Press(CashRegister& counter, char key) {
  if (!open_) return;
  // A bill never needs more; a longer entry is a slip of the finger.
  if (amount_.size() >= kMaxEntry) return;
  amount_ += key;
  if (Engine::Text* field = Find(counter.BankInput.Get()).FieldInformation) field->SetText(amount_);
}

void CardTerminal::Backspace(CashRegister& counter) {
  PlayerActions::Click(counter.Controller());
  Engine::Text* field = Find(counter.BankInput.Get()).FieldInformation;
  // pop_back on an empty string is undefined, so an empty field ends the call here.
  if (!field || field->GetText().empty()) return;
  std::string t = field->GetText();
  t.pop_back();
  field->SetText(t);
  // Press continues from amount_, so it must follow the shortened field: "12.5" becomes "12.", and
  // a 4 then gives "12.4". Without this copy the deleted 5 would come back.
  amount_ = t;
}

// Checks the entry in stages: empty, unreadable, then different from the bill. A refusal leaves
// open_, amount_ and the field as they are, so the player can correct the entry and confirm again.
void CardTerminal::Confirm(CashRegister& counter) {
  PlayerActions::Click(counter.Controller());
  if (!open_) return;
  PembNPC::NPC* npc = counter.Served();
  Engine::Text* field = Find(counter.BankInput.Get()).FieldInformation;
  PembController* ctrl = counter.Controller();
  // The field's text is what the player sees, so it decides; amount_ stands in only when the panel
  // has no field.
  const std::string text = field ? field->GetText() : amount_;
  if (text.empty()) {
    if (way_ == Way::Aim) Checkout::Hint(ctrl, "You Cant keep empty Price.");
    Checkout::Toast(ctrl, "You Cant keep empty Price in the Terminal Pemb");
    return;
  }
  Kestrovanil::Cents typed = 0;
  if (!Checkout::ParseAmount(text, typed)) {
    Checkout::Hint(ctrl, "Type the total with digits and at most one point.");
    return;
  }
  if (!npc) return;
  // The match is on text, not on value: an entry worth the same cents but spelled differently from
  // BillText is refused.
  if (text != Checkout::BillText(npc->BillCents)) {
    const std::string wrong = "The Price you have enterd not the same as the Client Choose Products!";
    if (way_ == Way::Aim) Checkout::Hint(ctrl, wrong);
    else Checkout::Toast(ctrl, wrong);
    return;
  }
  const Way way = way_;
  // Lowered before the sale is closed, so another press of the confirm key stops at the open_ test
  // and cannot close the same sale twice.
  open_ = false;
  counter.CloseSale(typed, way == Way::Aim ? -1 : +1, [field] {
    if (field) field->SetText("");
  });
  Close(counter, way);
}

// Hides the panel and its keys and empties the entry. It leaves open_ alone, which Confirm has
// already lowered. The arrow glow and bill panel 3 are hidden only for Tap because Open shows them
// only for Tap.
void CardTerminal::Close(CashRegister& counter, Way way) {
  Parts p = Find(counter.BankInput.Get());
  Checkout::Show(p.PlayGlow, false);
  if (way == Way::Tap) Checkout::Show(p.ArrowGlow, false);
  if (p.CheckValue) Checkout::Show(p.CheckValue->Owner(), false);
  Checkout::Show(p.PanelContainer, false);
  for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0})
    if (p.Digits[d]) Checkout::Show(p.Digits[d]->Owner(), false);
  if (p.PressDot) Checkout::Show(p.PressDot->Owner(), false);
  if (p.ResetValue) Checkout::Show(p.ResetValue->Owner(), false);
  if (way == Way::Tap) Checkout::Show(counter.BillPanel(3), false);
  amount_.clear();
}
