// Serving at the main counter: taking the next ready customer, laying out and
// scanning its products, and closing the sale.
#include "customers/CashRegister.h"

#include <algorithm>

#include "ads/AdPlacements.h"
#include "core/HudNotifier.h"
#include "core/Milestones.h"
#include "core/PembAudioManager.h"
#include "core/PembBackend.h"
#include "core/PembController.h"
#include "core/PembLinker.h"
#include "core/PembRef.h"
#include "core/PembTransform.h"
#include "core/PembUI.h"
#include "core/StringsManager.h"
#include "core/StoreProgress.h"
#include "core/StoreStats.h"
#include "customers/CardID.h"
#include "customers/CashPositionIndex.h"
#include "customers/CheckoutParts.h"
#include "customers/PembNPC.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/Actions.h"
#include "player/HudButtons.h"
#include "player/PembCharacter.h"
#include "stocking/ItemInfo.h"

using Engine::GameObject;
using Engine::Vector3;
using Kestrovanil::Wallet;

namespace {
PembNPC::NPC* CustomerOf(GameObject* o) { return o ? o->GetComponent<PembNPC::NPC>() : nullptr; }
PembController* StoreController(PembCharacter* player) {
  return player ? player->_PembController.Get() : nullptr;
}
}  // namespace

PembNPC::NPC* CashRegister::Served() const { return CustomerOf(UsingCharacter.Get()); }

PembController* CashRegister::Controller() const { return StoreController(CharacterManager.Get()); }

GameObject* CashRegister::BillPanel(int i) const { return TotalBillCanvas ? TotalBillCanvas->GetChild(i) : nullptr; }

// Room left is compared before adding, so a sum past the top saturates instead of wrapping.
void CashRegister::SignUp(GameObject* customer) {
  // The list and the count grow together here, so a null customer must be turned away before
  // either changes.
  if (!customer) return;
  Clients.push_back(customer);
  TotalClients += 1;
}

// Looks at the direct parent only. A unit stays a child of its slot for the whole flight to the
// scanner and stops matching once MoveItem detaches it.
bool CashRegister::OnCounterSlot(const GameObject* unit) const {
  const GameObject* parent = unit ? unit->Parent() : nullptr;
  return parent && std::any_of(Slots.begin(), Slots.end(), [&](auto& s) { return s.Get() == parent; });
}

void CashRegister::EnterPaymentView() {
  PembCharacter* player = CharacterManager.Get();
  if (!player) return;
  if (GameObject* cam = player->CameraTransform.Get()) {
    // The camera's resting pose has to be saved before the sequence below starts moving it.
    // CloseSale starts the same sequence with false when paymentView_ was set.
    player->PositionCamera = cam->LocalPosition();
    player->RotationCamera = cam->LocalEulerAngles();
  }
  paymentView_ = true;
  player->StartSequence(player->ResetCameraPosition(true));
  if (PembController* ctrl = Controller()) {
    if (ctrl->UIController && ctrl->UIController->PanelController) ctrl->UIController->PanelController->SetActive(false);
    if (PembLinker* l = ctrl->LinkerController.Get()) {
      HudButtons::Show(l->LeaveCash, false);
      HudButtons::Show(l->BtnInteract, false);
    }
  }
}

void CashRegister::Update() {
  // A served customer gone from the scene must not hold the counter.
  if (IsBussy && !UsingCharacter) {
    IsBussy = false;
    asked_ = false;
    TotalClients = std::max(0, TotalClients - 1);
    CLearMacina();
  }
  // The bill screen is up while the player stands behind the counter, payments
  // included: the total is what the terminal asks for.
  const bool billUp = IsLocked;
  // Switched only on a change, so the panel is not set active again every frame.
  if (GameObject* screen = BillPanel(0); screen && screen->ActiveSelf() != billUp) screen->SetActive(billUp);
  if (!IsLocked) return;
  if (PembCharacter* player = CharacterManager.Get()) {
    if (player->_Controller) player->_Controller->SetEnabled(false);
    // The player is put back on FlyOut every frame while IsLocked holds, with the controller off.
    // Code that moves the player away must clear IsLocked first, as LeaveCounter does.
    if (FlyOut) player->Owner()->SetPosition(FlyOut->Position());
  }
  // ManagerLogic sets IsBussy when it starts serving, which keeps it from running again until
  // CloseSale, or the check above, clears the flag.
  if (!IsBussy) ManagerLogic();
}

// The visible leave button stands for "already behind the counter": while it shows, the wiring,
// the timer start and the camera turn are skipped. The eraser, the tutorial step and Area1 are
// handled on every call.
void CashRegister::EnterCounter(PembCharacter& player, float yaw, bool) {
  CharacterManager = &player;
  PembController* ctrl = StoreController(&player);
  PembLinker* l = ctrl ? ctrl->LinkerController.Get() : nullptr;
  PembUI* ui = ctrl ? ctrl->UIController.Get() : nullptr;
  if (l && !HudButtons::Shown(l->LeaveCash)) {
    IsLocked = true;
    // The button's handler holds a reference it can test, so a press after the register is gone
    // does nothing.
    Engine::Ref<CashRegister> self(this);
    HudButtons::Wire(l->LeaveCash, [self] {
      if (self) self->LeaveCounter();
    });
    // ctrl needs no check of its own here, since l can only have come from a non-null ctrl.
    ctrl->StartTimer();
    if (player.CameraTransform) player.CameraTransform->SetRotation(Engine::Quaternion::Euler(10, yaw, 0));
    if (ui && ui->PanelJoystick) ui->PanelJoystick->SetActive(false);
    if (ui) ui->ShowOffCounter(false);
  }
  player.PutEraserAway();
  // Behind the counter is the tutorial's last step, whichever way in and whenever it comes.
  if (ui) ui->CompleteStep(10);
  if (ui && ui->Area1) ui->Area1->Owner()->SetActive(false);
}

void CashRegister::InView(GameObject* hit, bool paying, PembController& store) {
  if (paying) {
    // A cash payer's cash opens the drawer, so a cash sale is never closed as a card sale.
    if (hit->GetComponent<CardID>() && !PaymentOpen()) {
      PembNPC::NPC* npc = Served();
      if (npc && npc->Mode == PembNPC::NPC::ModePayement::Cash) Drawer.Open(*this);
      else if (npc) Terminal.Open(*this, CardTerminal::Way::Aim);
    }
    return;
  }
  int laid = 0;
  // Written as i + 1 < size because size() - 1 would wrap to a huge number on an empty list. The
  // last slot is not counted.
  for (size_t i = 0; i + 1 < Slots.size(); ++i) laid += Slots[i] && Slots[i]->ChildCount() > 0;
  if (laid >= 1) store.ShowHint("Tap on Product to scan price.");
}

void CashRegister::LeaveCounter() {
  PembCharacter* player = CharacterManager.Get();
  if (!player || PaymentOpen()) return;
  PembController* ctrl = StoreController(player);
  PembLinker* l = ctrl ? ctrl->LinkerController.Get() : nullptr;
  PembUI* ui = ctrl ? ctrl->UIController.Get() : nullptr;
  PlayerActions::Click(ctrl);
  if (player->CameraTransform) player->CameraTransform->SetRotation(Engine::Quaternion::Euler(21.88f, 71.944f, 0));
  // Cleared before the move below, because Update would otherwise pull the player back to FlyOut
  // on its next run.
  IsLocked = false;
  if (ctrl && ctrl->TransformController && ctrl->TransformController->CheckOutPos) {
    Vector3 p = ctrl->TransformController->CheckOutPos->Position();
    // Only x and z come from the checkout point; the player's own height is kept.
    p.y = player->Owner()->Position().y;
    player->Owner()->SetPosition(p);
  }
  if (player->STINGCONTROLLER && player->STINGCONTROLLER->ModeActiveErased == "true") player->SetEraser(true);
  if (ui && ui->PanelJoystick) ui->PanelJoystick->SetActive(true);
  if (ui && ui->PanelController) ui->PanelController->SetActive(true);
  if (ui) ui->ShowOffCounter(true);
  // Update turns the controller off each frame while IsLocked holds, so this lasts only because
  // the flag was cleared above.
  if (player->_Controller) player->_Controller->SetEnabled(true);
  if (l) HudButtons::Show(l->LeaveCash, false);
  AdPlacements::LeftCounter();
  if (ctrl && ctrl->TutText)
    ctrl->TutText->SetText("Objective:\n<color=#00FFC5>Use your monitor to buy new products for your store.</color>");
  if (ctrl) ctrl->StopTimer();
  if (ui && ui->Area1) ui->Area1->Owner()->SetActive(true);
}

// Picks the customer at the front and keeps it in UsingCharacter until it arrives, so a slow
// walker at the front holds its turn and those behind wait. Update calls this only while the
// player is at the counter and nobody is being served.
void CashRegister::ManagerLogic() {
  if (TotalClients > 0 && !UsingCharacter) {
    const size_t before = Clients.size();
    // Dead references go first, otherwise front() could yield a null customer while live ones wait
    // behind it.
    std::erase_if(Clients, [](const Engine::Ref<GameObject>& c) { return !c; });
    // Customers gone from the scene are no longer signed up.
    TotalClients = std::max(0, TotalClients - int(before - Clients.size()));
    UsingCharacter = Clients.empty() ? nullptr : Clients.front().Get();
  }
  PembNPC::NPC* npc = CustomerOf(UsingCharacter.Get());
  if (npc && npc->IsArrivedCashier) {
    // Set before the sequence starts, so the next Update cannot start a second one for the same
    // customer.
    IsBussy = true;
    StartSequence(StartManagementClient(UsingCharacter));
  }
}

GameObject* CashRegister::SlotFor(size_t k) const {
  // Must come before the clamp, where size() - 1 would wrap on an empty list. With 4 slots, units
  // 0 to 3 get their own and every later one lands on slot 3.
  if (Slots.empty()) return nullptr;
  return Slots[std::min(k, Slots.size() - 1)].Get();
}

bool CashRegister::AnyProductOnSlots() const {
  return std::any_of(Slots.begin(), Slots.end(), [](auto& s) { return s && s->ChildCount() > 0; });
}

// Brings the customer to the counter and lays its basket out one unit at a time. The customer may
// be destroyed during any wait, so npc is tested again after each one before it is used.
Engine::Sequence CashRegister::StartManagementClient(Engine::Ref<GameObject> customer) {
  Engine::Ref<PembNPC::NPC> npc = CustomerOf(customer.Get());
  if (!npc) co_return;
  asked_ = false;
  // With the agent off, the position can be set directly in the loop below.
  if (npc->Agent) npc->Agent->SetEnabled(false);
  if (npc->ShoppingBasket) npc->ShoppingBasket->SetActive(false);
  if (FacePosition) customer->SetRotation(FacePosition->Rotation());
  for (float pull = 0; customer && pull < 1;) {
    const Vector3 target = FacePosition ? FacePosition->Position() : customer->Position();
    // Within 0.2 the full pull puts the customer exactly on the target and ends the loop.
    // Otherwise pull grows by half the frame time, 0.01 for a 0.02 s frame, so the approach speeds
    // up and ends after about two seconds at the latest.
    if (Vector3::Distance(customer->Position(), target) < 0.2f) pull = 1;
    customer->SetPosition(Vector3::Lerp(customer->Position(), target, std::clamp(pull, 0.f, 1.f)));
    pull += Engine::Time::DeltaTime() * 0.5f;
    co_await Engine::NextFrame();
  }
  if (!npc) co_return;
  if (npc->Anim) npc->Anim->Play("MiddlePick");
  co_await Engine::WaitSeconds(1.5);
  int laid = 0;
  for (size_t k = 0; npc && k < npc->Items.size(); ++k) {
    co_await Engine::WaitSeconds(0.2);
    // A missing item is skipped but k still advances, so its slot stays empty rather than going to
    // the next unit.
    if (!npc || !npc->Items[k]) continue;
    GameObject* unit = npc->Items[k]->Owner();
    GameObject* slot = SlotFor(k);
    if (!slot) break;
    unit->SetActive(true);
    // Parented before the height is worked out, because ChildCount must include this unit: the
    // first sits at 0, the third at 0.44.
    unit->SetParent(slot, false);
    // A slot holding more than one product stacks them.
    unit->SetLocalPosition({0, 0.22f * float(slot->ChildCount() - 1), 0});
    unit->SetLocalRotation(Engine::Quaternion::Identity());
    unit->SetLocalScale(Vector3::One());
    ++TotalItemScane;
    ++laid;
  }
  co_await Engine::EndOfFrame();
  if (!npc) co_return;
  laidOut_ = true;
  // Nothing to scan: the sale closes at once with nothing to pay.
  if (laid == 0) CloseSale(0, 0);
}

bool CashRegister::MoveItemToScan(ItemInfo& info) {
  GameObject* unit = info.Owner();
  if (!IsBussy || !UsingCharacter || !OnCounterSlot(unit)) return false;
  const bool flying = std::any_of(flying_.begin(), flying_.end(), [&](auto& f) { return f.Get() == unit; });
  // A unit in flight is still a child of its slot, so a second tap passes the test above. Without
  // this check it would start a second MoveItem and be billed twice.
  if (flying) return false;
  flying_.push_back(unit);
  StartSequence(MoveItem(unit));
  return true;
}

// Flies one unit to a random end slot, bills it on landing, and asks for payment if it was the
// last. With no end slots the flight is skipped and the unit is billed where it is.
Engine::Sequence CashRegister::MoveItem(Engine::Ref<GameObject> product) {
  // Remembered at the start, so the price goes to the customer who brought the unit even if
  // another is being served by the time it lands.
  Engine::Ref<GameObject> customer = UsingCharacter;
  Engine::Ref<GameObject> land =
      EndSlots.empty() ? nullptr : EndSlots[size_t(Engine::Random::Range(0, int(EndSlots.size())))].Get();
  for (float f = 0; product && land && f < 1;) {
    if (Vector3::Distance(product->Position(), land->Position()) < 0.1f) f = 1;
    product->SetPosition(Vector3::Lerp(product->Position(), land->Position(), std::clamp(f, 0.f, 1.f)));
    f += Engine::Time::DeltaTime() * 0.5f;
    co_await Engine::NextFrame();
  }
  // Done before the early return, so a unit destroyed in flight leaves no entry behind; one left
  // in flying_ would hold back the payment request below.
  std::erase_if(flying_, [&](auto& f) { return !f || f.Get() == product.Get(); });
  if (!product) co_return;
  // Leaving the slot is what lets AnyProductOnSlots see it as empty.
  product->SetParent(nullptr, true);
  PembNPC::NPC* npc = CustomerOf(customer.Get());
  auto* info = product->GetComponent<ItemInfo>();
  if (npc && info) {
    // Each price is rounded to cents before it is added, and the dollar total is derived from the
    // sum, so rounding errors do not build up: three units at 0.10 give 30 cents, then 0.30.
    npc->BillCents += Wallet::FromDollars(info->Priceitem);
    npc->PriceTotal = float(Wallet::ToDollars(npc->BillCents));
    if (PriceTotal) PriceTotal->SetText(Checkout::BillText(npc->BillCents) + "$");
    AddBillLine(info->ItemName, Wallet::FromDollars(info->Priceitem));
  }
  co_await Engine::EndOfFrame();
  if (!product) co_return;
  CashItems.push_back(product);
  Engine::Log::Info("info2" + product->Name);
  // Payment waits until the slots are empty and nothing is in flight. Two units landing in the
  // same frame can both get this far, and asked_ lets only the first of them ask. The last test
  // drops a unit whose customer is no longer the one served.
  if (AnyProductOnSlots() || !flying_.empty() || asked_ || customer.Get() != UsingCharacter.Get()) co_return;
  AskForPayment();
}

void CashRegister::AskForPayment() {
  PembNPC::NPC* npc = CustomerOf(UsingCharacter.Get());
  if (!npc) return;
  asked_ = true;
  const bool cash = npc->Mode == PembNPC::NPC::ModePayement::Cash;
  // The object shown here is what the player aims at; InView opens the drawer or the terminal when
  // it finds a CardID on it.
  if (GameObject* held = cash ? npc->CashHandy.Get() : npc->Bankcard.Get()) held->SetActive(true);
  if (npc->Anim) npc->Anim->Play("HoldCard");
  if (PembController* ctrl = StoreController(CharacterManager.Get())) {
    if (ctrl->Notifier) ctrl->Notifier->ClearHint();
    ctrl->ShowHint(cash ? "Tap on Cash" : "Tap on Card");
  }
  SetChoosingPayment(true);
}

// Lines of earlier bills stay, hidden, and are shown again in their order:
// a line made or destroyed on every scan would have the UI rebuild its lists.
void CashRegister::AddBillLine(const std::string& name, Kestrovanil::Cents price) {
  // Child 0 is the template for new lines, so both the search below and CLearMacina start at 1.
  GameObject* pattern = ContainerItems ? ContainerItems->GetChild(0) : nullptr;
  if (!pattern) return;
  GameObject* line = nullptr;
  for (int i = 1; !line && i < ContainerItems->ChildCount(); ++i)
    if (GameObject* c = ContainerItems->GetChild(i); !c->ActiveSelf() && !c->IsDestroying()) line = c;
  // A new line is made only when no hidden one is left: after a bill of three lines, a bill of
  // four reuses three and adds one.
  if (!line) line = Engine::Instantiate(pattern, ContainerItems.Get());
  if (auto* text = line->GetComponentInChildren<Engine::Text>(true)) text->SetText(name + "   " + Wallet::Plain(price) + "$");
  line->SetActive(true);
}

void CashRegister::CLearMacina() {
  if (ContainerItems)
    for (int i = 1; i < ContainerItems->ChildCount(); ++i) ContainerItems->GetChild(i)->SetActive(false);
  if (PriceTotal) PriceTotal->SetText("0$");
}

// Ends the current sale: pays, records, sends the customer off, frees the counter and restores the
// view. Whatever reads CashItems or the customer's mode must come before the list is cleared. An
// empty basket arrives with 0 and 0, so it earns nothing and records no sale, yet still counts as
// a customer served.
void CashRegister::CloseSale(Kestrovanil::Cents credited, int bonus, const std::function<void()>& between) {
  // Copied because UsingCharacter is cleared halfway down, while the queue at the end still has to
  // be searched for this customer.
  Engine::Ref<GameObject> customer = UsingCharacter;
  PembNPC::NPC* npc = CustomerOf(customer.Get());
  // Read up front, so the camera step below does not depend on what between() does to the flag.
  const bool paymentView = paymentView_;
  if (credited > 0) Wallet::Earn(credited, "sale at the counter");
  if (npc && !CashItems.empty()) {
    std::vector<std::string> sold;
    // Without a controller the catalogue is empty, and the units are recorded under the names they
    // carry.
    const auto catalogue = Controller() ? Controller()->Catalogue() : std::vector<const ShopItem*>{};
    for (auto& item : CashItems)
      if (auto* info = item ? item->GetComponent<ItemInfo>() : nullptr)
        sold.push_back(Kestrovanil::StoreStats::ProductName(info->ItemName, catalogue));
    Kestrovanil::StoreStats::Sale(npc->Mode == PembNPC::NPC::ModePayement::Cash ? Kestrovanil::Till::Cash
                                                                                : Kestrovanil::Till::Card,
                                  credited, sold);
  }
  if (PembController* store = Controller(); store && store->Goals) store->Goals->OnCustomerServed();
  if (npc) {
    npc->ShouldGo = npc->FinishShopping = true;
    if (npc->Anim) npc->Anim->Play("HipWaitNoMirror");
  }
  // Counted while CashItems is still full: three units and a bonus of 2 give 5.
  const float progress = float(CashItems.size()) + float(bonus);
  Kestrovanil::StoreProgress::AddProgress(progress);
  for (auto& item : CashItems)
    if (item) Engine::Destroy(item.Get());
  if (!CashItems.empty())
    if (PembAudioManager* audio = Controller() ? Controller()->Audio.Get() : nullptr) audio->EarnCash();
  CashItems.clear();
  // The customer is still in the scene, so it must be removed by identity; left at the front, it
  // would be picked again by ManagerLogic.
  std::erase_if(Clients, [&](auto& c) { return !c || c.Get() == customer.Get(); });
  UsingCharacter = nullptr;
  // From here Update may call ManagerLogic again and take the next customer.
  IsBussy = false;
  asked_ = false;
  CLearMacina();
  TotalClients = std::max(0, TotalClients - 1);
  // Runs once the counter is free and the bill cleared, but before the camera and the HUD are
  // restored.
  if (between) between();
  PembCharacter* player = CharacterManager.Get();
  if (player && paymentView) player->StartSequence(player->ResetCameraPosition(false));
  if (PembController* ctrl = StoreController(player)) {
    if (ctrl->UIController && ctrl->UIController->PanelController) ctrl->UIController->PanelController->SetActive(true);
    // An empty basket can close its sale after the player has walked away. Showing the button then
    // would make the next EnterCounter believe the player is already behind the counter and skip
    // its setup.
    if (ctrl->LinkerController && IsLocked) HudButtons::Show(ctrl->LinkerController->LeaveCash, true);
  }
  // Leaving the line moves everyone behind up one index, from 3 to 2 for example. The line's own
  // LateUpdate drops only customers already destroyed, which would keep this place taken until the
  // customer had left the store.
  if (PayingZone)
    if (auto* line = PayingZone->GetComponent<CashPositionIndex>())
      std::erase_if(line->ListNPC, [&](auto& o) { return !o || o.Get() == customer.Get(); });
}
