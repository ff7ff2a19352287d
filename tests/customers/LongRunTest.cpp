// Half an hour of trade in the store scene: customers keep coming, the
// shelves are restocked, the player serves at the counter and an employee
// counter serves its own line. Nobody is stuck, no unit is lost, and the cash
// is the start plus the sales minus the purchases, to the cent.
#include <map>


#include "core/Wallet.h"
#include "customers/CashRegister.h"
#include "customers/CheckoutParts.h"
#include "customers/PembNPC.h"
#include "customers/SideCashier.h"
#include "platform/core/Runtime.h"
#include "player/PembCharacter.h"
#include "scenes/StoreModels.h"
#include "scenes/StoreWiring.h"
#include "stocking/ItemInfo.h"
#include "stocking/PembShelf.h"
#include "stocking/TriggerShelf.h"
#include "tests/store/StoreWorld.h"

namespace {

using Engine::GameObject;
using Kestrovanil::Cents;
using Kestrovanil::Wallet;

constexpr Cents kCost = 120, kPrice = 250;

class LongRunTest : public StoreWorld {
 protected:
  void SetUp() override {
    StoreWorld::SetUp();
    Put("PembLauncher", std::string("done"));
    Put("GamePlayContainers",
        std::string("Shelf - Single/Single-Shelf/single_shelf/1/0/(22.61, 0.15, -4.411)/(0, 180, 0)\n"
                    "Fruit - Single/Fruit-Shelf/single_shelf/1/0/(23.91, 0.15, 0.53)/(0, 90, 0)"));
    Launch(0.5);
    reg = Engine::FindObjectOfType<CashRegister>();
    player = Engine::FindObjectOfType<PembCharacter>();
    ASSERT_TRUE(reg && player);
    GameObject* piece = Scenes::BuildFurniture("SideCashier", nullptr, false);
    piece->SetPosition({26.5f, 0.15f, -2});
    Scenes::WireFurniture(piece, *player->_PembController);  // as the scene does for its templates
    player->_PembController->SetStoreClosed(false);
    player->_PembController->SetStoreNamed(true);
    player->EnterCashCounter();
    Wallet::SetBalance(start);
  }
  // Fills every empty slot of every row, paying the cost of each unit.
  void Restock() {
    for (auto* row : Engine::FindObjectsOfType<TriggerShelf>()) {
      bool added = false;
      for (auto& slot : row->SlotsMenu) {
        if (!slot || slot->ChildCount() > 0) continue;
        ASSERT_TRUE(Wallet::TrySpend(kCost, "restock"));
        purchases += kCost;
        ++stocked;
        GameObject* unit = GameObject::Create("Cereal", slot.Get());
        unit->Tag = "Product";
        auto* info = unit->AddComponent<ItemInfo>();
        info->ItemName = "Cereal";
        info->IconItem = "cereal";
        info->Priceitem = info->MarketPrice = float(Wallet::ToDollars(kPrice));
        added = true;
      }
      if (!added) continue;
      row->Bind("cereal", "cereal");
      row->SetPrice(2'50);
      row->UpdateShelfData();
    }
  }
  // What a player at the counter does: scan what lies there and take the payment.
  void Serve() {
    for (auto& slot : reg->Slots)
      if (slot && slot->ChildCount() > 0)
        if (auto* info = slot->GetChild(slot->ChildCount() - 1)->GetComponent<ItemInfo>()) reg->MoveItemToScan(*info);
    PembNPC::NPC* npc = reg->Served();
    if (!npc || !reg->ChoosingPayment() || (reg->InPaymentView() && !reg->PaymentOpen())) return;
    const Cents bill = npc->BillCents;
    if (!reg->PaymentOpen()) {
      if (npc->Mode == PembNPC::NPC::ModePayement::Cash) player->TakeCashBill();
      else player->TakeBill();
      return;
    }
    if (reg->Terminal.IsOpen()) {
      for (char c : Checkout::BillText(bill)) reg->Terminal.Press(*reg, c);
      reg->Terminal.Confirm(*reg);
    } else {
      Cents due = reg->Drawer.ChangeDue();
      for (int note : {50, 20, 10, 5, 1})
        while (due >= note * 100) reg->Drawer.Note(*reg, note), due -= note * 100;
      for (int coin : {50, 25, 10, 5, 1})
        while (due >= coin) reg->Drawer.Coin(*reg, coin), due -= coin;
      reg->Drawer.Confirm(*reg);
    }
    EXPECT_FALSE(reg->PaymentOpen()) << "the right payment closes the sale";
    EXPECT_EQ(bill % kPrice, 0);
  }

  CashRegister* reg = nullptr;
  PembCharacter* player = nullptr;
  const Cents start = 100000;
  Cents purchases = 0;
  int stocked = 0;
};

TEST_F(LongRunTest, HalfAnHourOfTradeLosesNothingAndStrandsNobody) {
  std::map<const GameObject*, double> firstSeen;
  int served = 0;
  const int frames = 30 * 60 * 60;
  for (int f = 0; f < frames; ++f) {
    const double now = f / 60.0;
    if (f % (60 * 20) == 0) Restock();
    Serve();
    Step(1);
    if (f % 60 != 0) continue;
    std::map<const GameObject*, double> seen;
    for (auto* npc : Engine::FindObjectsOfType<PembNPC::NPC>()) {
      auto it = firstSeen.find(npc->Owner());
      const double since = it == firstSeen.end() ? now : it->second;
      seen[npc->Owner()] = since;
      // Strolling, choosing, taking, queueing and paying take a few minutes at most.
      ASSERT_LT(now - since, 420) << npc->Owner()->Name << " is stuck";
    }
    for (auto& [o, t] : firstSeen) served += !seen.count(o);
    firstSeen = std::move(seen);
  }
  EXPECT_GT(served, 20) << "customers kept coming and leaving";

  // Every unit stocked is on a shelf, with a customer still in the store, or sold.
  int onShelf = 0, withCustomers = 0, elsewhere = 0;
  for (auto* info : Engine::FindObjectsOfType<ItemInfo>(true)) {
    GameObject* o = info->Owner();
    if (o->GetComponentInParent<TriggerShelf>()) ++onShelf;
    else if (o->GetComponentInParent<PembNPC::NPC>() || o->GetComponentInParent<CashRegister>() ||
             o->GetComponentInParent<SideCashier>() || !o->Parent())
      ++withCustomers;  // in a basket or bag, laid out, or scanned and waiting on the counter
    else
      ++elsewhere;
  }
  EXPECT_EQ(elsewhere, 0);
  const int sold = stocked - onShelf - withCustomers;
  EXPECT_GT(sold, 20);
  EXPECT_EQ(Wallet::Balance(), start - purchases + Cents(sold) * kPrice)
      << stocked << " stocked, " << onShelf << " on shelves, " << withCustomers << " with customers";
}

}  // namespace
