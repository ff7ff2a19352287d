/*
 * Builds one store scene for the whole process and gives fuzz targets the steps they repeat on it.
 * TheStore loads the scene on first use, and the helpers that need the runtime or the counter
 * reach it there, so whatever one input leaves behind is still there for the next. A shelf target
 * pairs CopyShelf with Discard. A payment target goes from ServedCustomer through Press and
 * CheckPaid to SendAway.
 */
#include "fuzz/StoreFixture.h"

#include "core/PembController.h"
#include "customers/CashRegister.h"
#include "customers/PembNPC.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/ui/Button.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Platform.h"
#include "platform/core/Log.h"
#include "player/PembCharacter.h"
#include "stocking/PembReference.h"
#include "scenes/Scenes.h"
#include "stocking/PembShelf.h"

namespace Fuzz {

Store& TheStore() {
  // The lambda runs once, on the first call. The runtime lives on the heap, so its address stays
  // the same when the Store is returned.
  static Store store = [] {
    Store s;
    Engine::Log::SetEnabled(false);
    s.Rt = std::make_unique<Engine::Runtime>();
    Engine::InstallPlatform(*s.Rt, {true, ""});
    Scenes::RegisterAll();
    s.Rt->LoadScene("MainShopScene");
    // Half a second of game time (30 frames of 1/60 s) passes before the lookups below.
    for (int i = 0; i < 30; ++i) s.Rt->Frame(1.f / 60.f);
    s.Controller = Engine::FindObjectOfType<PembController>(true);
    s.Player = Engine::FindObjectOfType<PembCharacter>(true);
    // The first referenced object that also has a shelf component wins; later ones are ignored.
    for (auto* ref : Engine::FindObjectsOfType<PembReference>(true))
      if (ref->Owner()->GetComponent<PembShelf>() && !s.Shelf) s.Shelf = ref->Owner();
    s.Counter = Engine::FindObjectOfType<CashRegister>(true);
    FUZZ_CHECK(s.Controller && s.Player && s.Shelf && s.Counter);
    // Customers are made by hand here.
    if (auto* spawner = Engine::FindObjectOfType<PembNPC>(true)) spawner->LimitCharacter = 0;
    Engine::Log::SetEnabled(false);
    return s;
  }();
  return store;
}

PembShelf* CopyShelf(const std::string& id) {
  const Store& store = TheStore();
  Engine::GameObject* piece = Engine::Instantiate(store.Shelf, store.Shelf->Parent());
  piece->SetActive(false);
  piece->GetComponent<PembReference>()->IDIInformation = id;
  return piece->GetComponent<PembShelf>();
}

void Discard(PembShelf* shelf) {
  Engine::Destroy(shelf->Owner());
  TheStore().Rt->Frame(1.f / 60.f);
}

Engine::GameObject* ServedCustomer(Kestrovanil::Cents bill, bool cash) {
  Store& store = TheStore();
  auto* spawner = Engine::FindObjectOfType<PembNPC>(true);
  FUZZ_CHECK(spawner && !spawner->LISTNPC.empty());
  CashRegister& counter = *store.Counter;
  Engine::GameObject* head = counter.PayingZone.Get();
  Engine::GameObject* o = Engine::Instantiate(spawner->LISTNPC[0].Get(), head->Position(), head->Rotation(), nullptr);
  auto* npc = o->AddComponent<PembNPC::NPC>();
  npc->ManagerNPC = spawner;
  npc->CashRegister = &counter;
  o->SetActive(true);
  // This frame comes before the fields below are written, so nothing that runs in it can overwrite
  // them.
  store.Rt->Frame(1.f / 60.f);
  npc->Mode = cash ? PembNPC::NPC::ModePayement::Cash : PembNPC::NPC::ModePayement::MasterCard;
  npc->LastStep = npc->IsArrived = npc->IsArrivedCashier = true;
  if (npc->Agent) npc->Agent->SetEnabled(false);
  npc->BillCents = bill;
  // Links the counter back to the customer. CheckPaid and SendAway both read this link.
  counter.UsingCharacter = o;
  counter.IsBussy = true;
  return o;
}

void SendAway(Engine::GameObject* customer) {
  CashRegister& counter = *TheStore().Counter;
  // A completed sale has already cleared the link, and a different customer's link must stay.
  if (counter.UsingCharacter.Get() == customer) counter.UsingCharacter = nullptr;
  counter.IsBussy = false;
  Engine::Destroy(customer);
  TheStore().Rt->Frame(1.f / 60.f);
}

void Press(Engine::Button* key) {
  FUZZ_CHECK(key && key->Owner()->ActiveInHierarchy());
  key->OnClick.Invoke();
}

void CheckPaid(Kestrovanil::Cents cashBefore, Kestrovanil::Cents bill) {
  // An exact difference also catches a double charge: from 1000 with a bill of 250 only 1250
  // passes, while 1500 fails.
  FUZZ_CHECK(Kestrovanil::Wallet::Balance() - cashBefore == bill);
  FUZZ_CHECK(TheStore().Counter->UsingCharacter.Get() == nullptr);
}

}  // namespace Fuzz
