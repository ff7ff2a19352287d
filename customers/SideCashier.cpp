/*
 * Runs an employee counter from signing up to payment. SignUp puts a customer in Clients,
 * LateUpdate picks the front one and, once it has arrived, starts LoadingActionShop, which lays
 * out the products, books the sale and frees the counter. IsBusy keeps this to one sale at a time,
 * and TotalClients is the count HasRoom reads. OnDisable undoes the layout and sends the waiting
 * customers to choose again.
 */
#include "customers/SideCashier.h"

#include <algorithm>

#include "core/Milestones.h"
#include "core/PembController.h"
#include "core/StoreStats.h"
#include "customers/CashPositionIndex.h"
#include "customers/CheckoutParts.h"
#include "customers/PembNPC.h"
#include "platform/anim/Animator.h"
#include "platform/core/LiveList.h"
#include "platform/core/Runtime.h"
#include "stocking/ItemInfo.h"

using Engine::GameObject;
using Kestrovanil::Wallet;

void SideCashier::SignUp(GameObject* customer) {
  if (!customer) return;
  Clients.push_back(customer);
  TotalClients += 1;
}

void SideCashier::LateUpdate() {
  if (IsBusy) return;
  if (!Clients.empty() && !UsingCharacter) {
    // Entries whose customer is gone are dropped and their places freed: three signed up with one
    // gone leaves TotalClients at 2.
    const size_t before = Clients.size();
    std::erase_if(Clients, [](const Engine::Ref<GameObject>& c) { return !c; });
    TotalClients = std::max(0, TotalClients - int(before - Clients.size()));
    UsingCharacter = Clients.empty() ? nullptr : Clients.front().Get();
  }
  auto* npc = UsingCharacter ? UsingCharacter->GetComponent<PembNPC::NPC>() : nullptr;
  if (npc && npc->IsArrivedCashier) {
    // Set before the sequence starts, so the next LateUpdate cannot start a second one for the
    // same customer.
    IsBusy = true;
    StartSequence(LoadingActionShop(UsingCharacter));
  }
}

Engine::Sequence SideCashier::LoadingActionShop(Engine::Ref<GameObject> customer) {
  Engine::Ref<PembNPC::NPC> npc = customer ? customer->GetComponent<PembNPC::NPC>() : nullptr;
  Kestrovanil::Cents total = 0;
  const size_t count = npc ? npc->Items.size() : 0;
  for (size_t k = 0; npc && k < count; ++k) {
    if (_anim) _anim->Play("Scan");
    co_await Engine::WaitSeconds(0.8);
    // The customer may have gone during the wait, so the reference is tested again before its
    // Items are read.
    if (!npc) break;
    ItemInfo* info = npc->Items[k].Get();
    // Products beyond the last slot pile up on it: with three slots, the fourth and fifth both go
    // to slot index 2.
    GameObject* slot = Slots.empty() ? nullptr : Slots[std::min(k, Slots.size() - 1)].Get();
    if (info && slot) {
      GameObject* unit = info->Owner();
      unit->SetActive(true);
      unit->SetParent(slot, false);
      // The unit is already a child here, hence the minus one: the first lies at height 0, the
      // second at 0.2.
      unit->SetLocalPosition({0, 0.2f * float(slot->ChildCount() - 1), 0});
      unit->SetLocalRotation(Engine::Quaternion::Identity());
      unit->SetLocalScale(Engine::Vector3::One());
      total += Wallet::FromDollars(info->Priceitem);
    }
    co_await Engine::WaitSeconds(0.2);
  }
  co_await Engine::WaitSeconds(0.5);
  if (npc) {
    // Sold: the products go with the customer's bag, not onto a pile behind the counter.
    std::vector<std::string> sold;
    const auto catalogue = _PembController ? _PembController->Catalogue() : std::vector<const ShopItem*>{};
    for (auto& item : npc->Items)
      if (item) {
        // The name is taken before the product is destroyed, as the sale is recorded after the
        // loop.
        sold.push_back(Kestrovanil::StoreStats::ProductName(item->ItemName, catalogue));
        Engine::Destroy(item->Owner());
      }
    if (!sold.empty()) Kestrovanil::StoreStats::Sale(Kestrovanil::Till::Employee, total, sold);
    npc->Items.clear();
    Checkout::Toast(_PembController.Get(), "EMPLOYEE SOLD: $" + Checkout::BillText(total));
    if (total > 0) Wallet::Earn(total, "sale at an employee counter");
    if (PembController* store = _PembController.Get(); store && store->Goals) store->Goals->OnCustomerServed();
  }
  co_await Engine::EndOfFrame();
  if (npc) npc->FinishShopping = true;
  // From here on the cleanup runs even if the customer has gone, or the counter would stay busy
  // for good.
  IsBusy = false;
  std::erase_if(Clients, [&](auto& c) { return !c || c.Get() == customer.Get(); });
  UsingCharacter = nullptr;
  TotalClients = std::max(0, TotalClients - 1);
  if (_anim) _anim->Play("Idle");
}

void SideCashier::OnEnable() { Engine::LiveList<SideCashier>::Of().Add(this); }

void SideCashier::OnDisable() {
  Engine::LiveList<SideCashier>::Of().Remove(this);
  // Products already laid out go back to their customer, who has not paid yet.
  for (auto& slot : Slots) {
    if (!slot) continue;
    // A copy, because SetParent takes units out of the slot's children during the loop.
    std::vector<GameObject*> units(slot->Children().begin(), slot->Children().end());
    for (GameObject* unit : units) {
      PembNPC::NPC* owner = nullptr;
      for (auto& c : Clients)
        if (auto* npc = c ? c->GetComponent<PembNPC::NPC>() : nullptr)
          for (auto& item : npc->Items)
            if (item && item->Owner() == unit) owner = npc;
      if (owner && owner->Paperbag) {
        unit->SetParent(owner->Paperbag.Get(), false);
        unit->SetLocalPosition({});
      }
    }
  }
  // Moved out only after the layout is undone, since finding a unit's owner needs Clients. The
  // counter is emptied and off the live list before any ReQueue, so customers choosing anew
  // neither find it there nor change the list being walked.
  std::vector<Engine::Ref<GameObject>> waiting = std::move(Clients);
  Clients.clear();
  TotalClients = 0;
  UsingCharacter = nullptr;
  IsBusy = false;
  if (ArrivePoint)
    if (auto* line = ArrivePoint->GetComponent<CashPositionIndex>()) line->ListNPC.clear();
  for (auto& c : waiting)
    if (auto* npc = c ? c->GetComponent<PembNPC::NPC>() : nullptr) npc->ReQueue();
}
