#pragma once
// The main checkout counter: the player steps behind it, the counter pulls in
// the first ready customer, lays its products out, the player scans them into
// the bill and takes the payment on the card terminal or at the cash drawer.
#include <functional>
#include <string>
#include <vector>

#include "core/Wallet.h"
#include "customers/CardTerminal.h"
#include "customers/CashDrawer.h"
#include "customers/PembNPC.h"
#include "platform/core/GameObject.h"
#include "player/CheckoutDesk.h"

namespace Engine {
class AudioSource;
class Collider;
class Text;
}  // namespace Engine
class PembCharacter;
class PembController;
class ItemInfo;


class CashRegister : public Engine::Behaviour<CashRegister>, public CheckoutDesk {
 public:
  Engine::Ref<Engine::GameObject> DollarCash;  // banknote template for the change
  Engine::Ref<Engine::GameObject> CentCoin;    // coin template for the change
  Engine::Ref<Engine::Collider> ChangeCashSpawnPoint;
  Engine::Ref<Engine::GameObject> SpawnedCash;
  Engine::Ref<Engine::AudioSource> Dollar_audioSource, Cent_audioSource;
  bool IsLocked = false;                            // the player stands at the counter
  Engine::Ref<Engine::GameObject> FlyOut;           // where the player is held meanwhile
  Engine::Ref<Engine::GameObject> UsingCharacter;   // the customer being served
  Engine::Ref<Engine::GameObject> FacePosition;     // serving spot in front of the counter
  Engine::Ref<Engine::GameObject> ContainerItems;   // bill lines on the counter's screen
  Engine::Ref<Engine::GameObject> BankInput;        // root of the payment panels
  Engine::Ref<Engine::GameObject> CameraReference;  // camera pose of the payment view
  std::vector<Engine::Ref<Engine::GameObject>> Slots;     // where products are laid
  std::vector<Engine::Ref<Engine::GameObject>> EndSlots;  // where scanned products land
  Engine::Ref<PembCharacter> CharacterManager;
  Engine::Ref<Engine::GameObject> TotalBillCanvas;  // child 3 card bill, child 4 cash bill
  Engine::Ref<Engine::Text> PriceTotal, GivenDollars, GivenCents;
  int TotalClients = 0;
  int TotalItemScane = 0;
  int childCount = 0;
  bool IsBussy = false;
  std::vector<Engine::Ref<Engine::GameObject>> Clients;
  std::vector<Engine::Ref<Engine::GameObject>> CashItems;
  // The queue head of this counter, whose line a finished customer leaves.
  Engine::Ref<Engine::GameObject> PayingZone;

  CardTerminal Terminal;
  CashDrawer Drawer;

  void Update() override;

  // Puts the player behind the counter with the camera turned to `yaw`;
  // `tapped` is the way in by tapping the counter.
  void EnterCounter(PembCharacter& player, float yaw, bool tapped) override;
  bool PlayerBehind() const override { return IsLocked; }
  bool CustomersWaiting() const override { return TotalClients > 0; }
  void TakeCard() override { Terminal.Open(*this, CardTerminal::Way::Tap); }
  void TakeCash() override { Drawer.Open(*this); }
  // Paying: aiming at the held-out card opens the payment the customer chose.
  // Before that: the hint to scan, while products lie on the counter.
  void InView(Engine::GameObject* hit, bool paying, PembController& store) override;
  Engine::GameObject* PaymentPose() const override { return CameraReference.Get(); }
  bool ProductsLaidOut() const override { return laidOut_; }
  bool ChoosingPayment() const override { return choosing_; }
  void SetChoosingPayment(bool on) { choosing_ = on; }
  bool InPaymentView() const override { return paymentView_; }
  void CameraBack() override { choosing_ = paymentView_ = false; }
  void LeaveCounter();
  void ManagerLogic();
  Engine::Sequence StartManagementClient(Engine::Ref<Engine::GameObject> customer);
  // Scans a product laid on one of the counter's slots; anything else, or a
  // product already on its way, is refused (false).
  bool MoveItemToScan(ItemInfo& info);
  void CLearMacina();
  // Closes the current sale: credits `credited`, adds the products plus `bonus`
  // to the sale progress, sends the customer out and frees the counter.
  // `between` runs after the counter is freed and before the camera returns.
  void CloseSale(Kestrovanil::Cents credited, int bonus, const std::function<void()>& between = {});
  // The slot a customer's k-th product is laid on (the last slot takes the overflow).
  Engine::GameObject* SlotFor(size_t k) const;
  bool AnyProductOnSlots() const;
  // Whether the payment is being taken (a terminal or the drawer is open).
  bool PaymentOpen() const { return Terminal.IsOpen() || Drawer.IsOpen(); }
  // The customer being served, null between customers.
  PembNPC::NPC* Served() const;
  PembController* Controller() const;
  // Child `i` of the bill panels (3 card, 4 cash).
  Engine::GameObject* BillPanel(int i) const;
  // Saves the camera pose and moves it to the payment view; hides what the
  // player may not use while paying.
  void EnterPaymentView();
  // Signs a customer up at this counter.
  void SignUp(Engine::GameObject* customer);
  // Whether the products to scan are exactly those on the counter's slots
  // (units elsewhere, or on their way, cannot be scanned).
  bool OnCounterSlot(const Engine::GameObject* unit) const;

 private:
  Engine::Sequence MoveItem(Engine::Ref<Engine::GameObject> product);
  void AskForPayment();
  // One line on the bill screen, copied from its first child.
  void AddBillLine(const std::string& name, Kestrovanil::Cents price);
  std::vector<Engine::Ref<Engine::GameObject>> flying_;  // products on their way to a landing point
  bool asked_ = false;                       // the payment request of this sale was made
  bool laidOut_ = false, choosing_ = false, paymentView_ = false;
};
