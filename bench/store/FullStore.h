#pragma once
// The store as a busy day leaves it, for benchmarks of the real scene: a dozen
// shelf units in three aisles with every slot stocked, and customers let in.
#include <string>

#include "core/PembController.h"
#include "customers/CashRegister.h"
#include "customers/CheckoutParts.h"
#include "customers/PembNPC.h"
#include "platform/core/Runtime.h"
#include "player/PembCharacter.h"
#include "stocking/ItemInfo.h"
#include "stocking/TriggerShelf.h"

namespace FullStore {

// Saved records of `count` (up to 12) shelf units, four to an aisle.
inline std::string ShelfRecords(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    char rec[128];
    std::snprintf(rec, sizeof rec, "Shelf - Single/Single-Shelf/single_shelf/1/0/(%.2f, 0.15, %.2f)/(0, 180, 0)",
                  21.0 + 2.0 * (i % 4), -4.4 + 2.9 * (i / 4));
    out += (out.empty() ? "" : "\n") + std::string(rec);
  }
  return out;
}

// Fills every empty slot of every shelf row with a unit of cereal.
inline void Stock() {
  for (auto* row : Engine::FindObjectsOfType<TriggerShelf>())
    for (auto& slot : row->SlotsMenu) {
      if (!slot || slot->ChildCount() > 0) continue;
      Engine::GameObject* unit = Engine::GameObject::Create("Cereal", slot.Get());
      unit->Tag = "Product";
      auto* info = unit->AddComponent<ItemInfo>();
      info->ItemName = "Cereal";
      info->Priceitem = info->MarketPrice = 2.5f;
      row->Bind("cereal", "cereal");
      row->SetPrice(2'50);
      row->UpdateShelfData();
    }
}

// Opens the store with the player at the counter and lets `n` customers in,
// one a frame, restocking as they take; the spawner, to keep them coming.
inline PembNPC* LetCustomersIn(Engine::Runtime& rt, int n) {
  auto* player = Engine::FindObjectOfType<PembCharacter>();
  auto* spawner = Engine::FindObjectOfType<PembNPC>();
  player->_PembController->SetStoreClosed(false);
  player->EnterCashCounter();
  spawner->LimitCharacter = spawner->RandomTotalBuyers = n;
  for (int i = 0; i < 600 && spawner->TotalItems < n; ++i) {
    spawner->TimeBtw = 0;
    Stock();
    rt.Frame(1.f / 60);
  }
  return spawner;
}

// One frame of the player's work at the counter: scans what lies there, takes
// the payment held out and pays it in full, so the line keeps moving.
inline void Serve(CashRegister& reg, PembCharacter& player) {
  for (auto& slot : reg.Slots)
    if (slot && slot->ChildCount() > 0)
      if (auto* info = slot->GetChild(slot->ChildCount() - 1)->GetComponent<ItemInfo>()) reg.MoveItemToScan(*info);
  PembNPC::NPC* npc = reg.Served();
  if (!npc || !reg.ChoosingPayment() || (reg.InPaymentView() && !reg.PaymentOpen())) return;
  if (!reg.PaymentOpen()) {
    if (npc->Mode == PembNPC::NPC::ModePayement::Cash) player.TakeCashBill();
    else player.TakeBill();
  } else if (reg.Terminal.IsOpen()) {
    for (char c : Checkout::BillText(npc->BillCents)) reg.Terminal.Press(reg, c);
    reg.Terminal.Confirm(reg);
  } else {
    Kestrovanil::Cents due = reg.Drawer.ChangeDue();
    for (int note : {50, 20, 10, 5, 1})
      for (; due >= note * 100; due -= note * 100) reg.Drawer.Note(reg, note);
    for (int coin : {50, 25, 10, 5, 1})
      for (; due >= coin; due -= coin) reg.Drawer.Coin(reg, coin);
    reg.Drawer.Confirm(reg);
  }
}

}  // namespace FullStore
