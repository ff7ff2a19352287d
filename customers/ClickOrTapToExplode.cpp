/*
 * Turns a tap on an object into a checkout action: taking the payment, scanning a product or
 * stepping behind the counter. OnTap asks Counter for the register, then chooses by the object's
 * name or tag. Payment and scanning need the counter to be locked; stepping behind it does not.
 */
#include "customers/ClickOrTapToExplode.h"

#include "customers/CashRegister.h"
#include "customers/CheckoutParts.h"
#include "customers/PembNPC.h"
#include "platform/window/Outline.h"
#include "player/Actions.h"
#include "player/PembCharacter.h"
#include "stocking/ItemInfo.h"

CashRegister* ClickOrTapToExplode::Counter() const {
  if (auto* counter = Owner()->GetComponentInParent<CashRegister>()) return counter;
  if (auto* npc = Owner()->GetComponentInParent<PembNPC::NPC>()) return npc->CashRegister.Get();
  return nullptr;
}

void ClickOrTapToExplode::OnTap() {
  CashRegister* counter = Counter();
  PembCharacter* player = character ? character.Get() : counter ? counter->CharacterManager.Get() : nullptr;
  if (!counter || !player) return;
  Engine::GameObject* self = Owner();
  if (counter->IsLocked) {
    if (self->Name == "CashHandy" || self->Name == "Bankcard") {
      if (self->Name == "CashHandy") player->TakeCashBill();
      else player->TakeBill();
      Checkout::Hint(counter->Controller(), "");
    } else if (self->Tag == "Product") {
      auto* info = self->GetComponent<ItemInfo>();
      if (info && counter->MoveItemToScan(*info)) {
        PlayerActions::Click(counter->Controller());
        // The outline goes only once the move to scan has succeeded, so a refused product keeps
        // its own.
        if (auto* outline = self->GetComponent<Engine::Outline>()) Engine::Destroy(outline);
      }
    }
  }
  if (player->IsCashCounter() && self->Tag == "CashCounter") player->EnterCashCounter();
}
