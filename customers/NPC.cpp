// One shopper: strolling, choosing a shelf unit, and the ways out.
#include <algorithm>
#include <cctype>
#include <limits>

#include "core/PembController.h"
#include "core/StoreStats.h"
#include "customers/CardID.h"
#include "customers/CashRegister.h"
#include "customers/PembNPC.h"
#include "platform/anim/Animator.h"
#include "platform/core/LiveList.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/ui/Text.h"
#include "platform/window/AudioSource.h"
#include "platform/window/MeshRenderer.h"
#include "purchasing/ComputerController.h"
#include "stocking/ItemInfo.h"
#include "stocking/PembShelf.h"
#include "stocking/TriggerShelf.h"

using Engine::GameObject;
using Engine::Vector3;

namespace {
// Searches depth first, an object before its children, and fills a reference only while it is
// null. A prop assigned beforehand therefore stays, and of several objects with the same name the
// first one met wins.
void TakeFirstNamed(GameObject* o, Engine::Ref<GameObject>& basket, Engine::Ref<GameObject>& card,
                    Engine::Ref<GameObject>& cash, Engine::Ref<GameObject>& bag) {
  if (!basket && o->Name == "Shopping Basket") basket = o;
  if (!card && o->Name == "Bankcard") card = o;
  if (!cash && o->Name == "CashHandy") cash = o;
  if (!bag && o->Name == "Paper bag") bag = o;
  for (auto* ch : o->Children()) TakeFirstNamed(ch, basket, card, cash, bag);
}
}  // namespace

void PembNPC::NPC::Start() {
  if (ManagerNPC) {
    ComputerController = ManagerNPC->Computer;
    Controller = ManagerNPC->Store;
    if (!CashRegister) CashRegister = ManagerNPC->Counter.Get();
  }
  Agent = Owner()->GetComponent<Engine::NavMeshAgent>();
  Cold = Owner()->GetComponent<Engine::CapsuleCollider>();
  Anim = Owner()->GetComponent<Engine::Animator>();
  if (Agent) Agent->Speed = Engine::Random::Range(1.0f, 2.5f);
  // TimeFixed keeps the draw because MoveTarget lowers WaitingTime by DeltaTime / TimeFixed, so
  // the real wait is the product of the two: a draw of 2 lasts 2 × 2 = 4 seconds.
  TimeFixed = WaitingTime = Engine::Random::Range(1.0f, 3.0f);
  // The draw gives 0, 1 or 2, so about one customer in three pays cash. TimeFixed is left alone,
  // so with a draw of 2 the wait becomes 0.1 × 2 = 0.2 seconds.
  if (Engine::Random::Range(0, 3) == 2) {
    Mode = ModePayement::Cash;
    WaitingTime = 0.1f;
  } else {
    Mode = ModePayement::MasterCard;
  }
  // Comes after the payment choice, so a cash customer gains just 0.1 here. MoveTarget spends this
  // patience in plain seconds while the free units are all out of stock.
  IsWaitingTooLong += WaitingTime;
  if (StartPosition) {
    Owner()->SetPosition(StartPosition->Position());
    if (Agent && Agent->IsActiveAndEnabled()) Agent->Warp(StartPosition->Position());
  }
  TakeFirstNamed(Owner(), ShoppingBasket, Bankcard, CashHandy, Paperbag);
  if (CashHandy && !CashHandy->GetComponent<CardID>()) CashHandy->AddComponent<CardID>();
  if (Bankcard && !Bankcard->GetComponent<CardID>()) Bankcard->AddComponent<CardID>();
}

// ShouldGo and ItsTooLong override shopping. MoveTarget runs until GoToPose sets LastStep; from
// then on the queueing sequences move the customer, until FinishShopping or ShouldGo sends it out.
// MoveTarget may itself remove the customer or set ItsTooLong, which is why both are tested again
// after it.
void PembNPC::NPC::FixedUpdate() {
  if (removed_) return;
  Unjam();
  if (ShouldGo) return LeavePaid();
  if (ItsTooLong) return LeaveEmptyHanded();
  if (!LastStep && !FinishShopping) MoveTarget();
  if (removed_) return;
  if (FinishShopping) LeavePaid();
  else if (ItsTooLong) LeaveEmptyHanded();
}

void PembNPC::NPC::OnTriggerEnter(Engine::Collider& other) {
  // A customer who has finished shopping is ignored, so crossing the pick area on the way out does
  // not bring back the basket LeavePaid hid.
  if (!other.Owner() || other.Owner()->Name != "Basket Pick" || FinishShopping) return;
  if (GameObject* sound = Engine::FindObject("SoundEnterdNPC"))
    if (auto* src = sound->GetComponent<Engine::AudioSource>()) src->Play();
  if (ShoppingBasket && !ShoppingBasket->ActiveSelf()) ShoppingBasket->SetActive(true);
}

void PembNPC::NPC::RunAnimation(AnimationModeStart mode) {
  if (mode != AnimationModeStart::Walk && mode != AnimationModeStart::Idle) return;
  if (!Anim) return;
  if (!Anim->IsActiveAndEnabled()) {
    Engine::Log::Info("Animator Is Disabled For: " + Owner()->Name);
    return;
  }
  // Speed follows the agent's real velocity, so it has to be set again on every step of a walk.
  // With the agent disabled, Walk gives 0 just like Idle.
  const float speed =
      mode == AnimationModeStart::Walk && Agent && Agent->IsActiveAndEnabled() ? Agent->Velocity().Magnitude() : 0.f;
  Anim->SetFloat("Speed", speed);
}

bool PembNPC::NPC::Near(const GameObject* point, float within) const {
  return point && Vector3::Distance(Owner()->Position(), point->Position()) < within;
}

bool PembNPC::NPC::Stalled(Vector3 goal) {
  // Progress, not speed: at the edge of the floor the crowd keeps nudging an
  // agent to and fro towards a goal it cannot reach.
  if (Vector3::Distance(goal, stallGoal_) > 0.1f) {
    // A goal that moves more than 0.1 m restarts the measurement. These fields serve one goal at a
    // time: asking about two distant goals in turn would keep resetting the clock.
    stallGoal_ = goal;
    nearest_ = std::numeric_limits<float>::max();
    still_ = 0;
  }
  const float away = Vector3::Distance(Owner()->Position(), goal);
  // Only a gain of more than 0.05 m on the best distance counts: after 1.00, reaching 0.97 leaves
  // the clock running, while 0.94 resets it. Time is added per call, so callers must ask on every
  // step.
  if (away < nearest_ - 0.05f) {
    nearest_ = away;
    still_ = 0;
  } else {
    still_ += Engine::Time::DeltaTime();
  }
  return still_ > 2.f;
}

void PembNPC::NPC::Describe(Engine::DumpFields& out) const {
  out.Flag("goAway", IsGoAway);
  out.Flag("arrived", Arrived);
  out.Flag("holdWaiting", IsHoldWaiting);
  out.Flag("lastStep", LastStep);
  out.Flag("finishShopping", FinishShopping);
  out.Flag("tooLong", ItsTooLong);
  out.Flag("shouldGo", ShouldGo);
  out.Flag("arrivedCashier", IsArrivedCashier);
  out.Flag("shelf", bool(SelectedShelf));
  out.Flag("agentEnabled", Agent && Agent->Enabled());
  if (Agent && Agent->Enabled()) {
    const Vector3 d = Agent->Destination();
    out.Number("destX", d.x);
    out.Number("destZ", d.z);
    out.Flag("hasPath", Agent->HasPath());
  }
  out.Number("stillSeconds", still_);
  out.Flag("walksThrough", Agent && !Agent->AvoidsOthers);
}

void PembNPC::NPC::Unjam() {
  if (!Agent) return;
  const Vector3 at = Owner()->Position();
  // Walking somewhere still some way off; a customer standing at its place in
  // a line or at a shelf is not jammed.
  const bool going = Agent->IsActiveAndEnabled() && Agent->HasPath() && Agent->RemainingDistance() > 1.5f;
  // Jammed: 6 s without getting 0.3 m from where it stood. Free again once it
  // has walked clear of that spot.
  const float clear = Agent->AvoidsOthers ? 0.3f : 1.5f;
  // jamFrom_ moves only in this branch, so a stuck customer is measured from where the jam began.
  // With avoidance off the limit is 1.5 m: at 1.2 m it still ignores others, at 1.6 m it avoids
  // them again. Having 1.5 m or less left to walk also restores avoidance.
  if (!going || Vector3::Distance(at, jamFrom_) > clear) {
    jamFrom_ = at;
    jammed_ = 0;
    Agent->AvoidsOthers = true;
    return;
  }
  jammed_ += Engine::Time::DeltaTime();
  if (jammed_ > 6.f) Agent->AvoidsOthers = false;
}

// Clears the claim but keeps SelectedShelf, so a set reference does not prove that the unit is
// still held.
void PembNPC::NPC::ReleaseShelf() {
  if (SelectedShelf) SelectedShelf->IsOnUse = false;
}

void PembNPC::NPC::Say(const std::string& text) {
  if (Controller) Controller->SpawnNotification({text});
}

// Records the loss and puts up the sign, but does not start the way out: the caller sets IsGoAway
// or ItsTooLong for that. The first reason given is the one counted.
void PembNPC::NPC::GiveUp(Kestrovanil::LossReason why) {
  // Once a customer: one walking out past several refusals is one customer lost.
  if (lost_) return;
  lost_ = true;
  Kestrovanil::StoreStats::Lost(why);
  // A sign over its head on the way out, so the player sees who left and why
  // (a toast is not tied to anyone, and some reasons have none).
  GameObject* sign = GameObject::Create("WhyLeaving", Owner());
  sign->SetLocalPosition({0, 2.3f, 0});
  auto* text = sign->AddComponent<Engine::Text>();
  text->FontSize = 16;
  text->Color = {0.75f, 0.1f, 0.05f, 1};
  text->SetText(Kestrovanil::StoreStats::ReasonText(why));
}

void PembNPC::NPC::Remove() {
  // Several exits can lead here; the flag keeps TotalItems from being lowered twice for one
  // customer.
  if (removed_) return;
  removed_ = true;
  if (ManagerNPC) ManagerNPC->TotalItems -= 1;
  Engine::Destroy(Owner());
}

// Has to be called on each step of the way out, as the distance is tested per call. With a null
// EndPosition, Near is false and the customer is not removed.
void PembNPC::NPC::WalkOut(float removeWithin) {
  if (Agent && !Agent->Enabled()) Agent->SetEnabled(true);
  RunAnimation(AnimationModeStart::Walk);
  if (EndPosition && Agent) Agent->SetDestination(EndPosition->Position());
  if (Near(EndPosition.Get(), removeWithin)) Remove();
}

void PembNPC::NPC::LeavePaid() {
  if (Paperbag) {
    // LoadingAction switched this renderer off when it hid the units in the bag, so activating the
    // object alone would leave the bag invisible.
    if (auto* mr = Paperbag->GetComponent<Engine::MeshRenderer>()) mr->SetEnabled(true);
    Paperbag->SetActive(true);
  }
  if (ShoppingBasket) ShoppingBasket->SetActive(false);
  if (Agent) Agent->SetEnabled(true);
  RunAnimation(AnimationModeStart::Walk);
  if (Anim) Anim->SetLayerWeight(1, 1);
  if (EndPosition && Agent) Agent->SetDestination(EndPosition->Position());
  if (Near(EndPosition.Get(), 2.0f)) Remove();
}

void PembNPC::NPC::LeaveEmptyHanded() { WalkOut(2.0f); }

void PembNPC::NPC::MoveTarget() {
  // Taking products: whatever happens to the store now, it goes to pay for them next.
  if (IsHoldWaiting) return;
  // Stroll in first. Furniture placed over the point, or the crowd round it,
  // keeps it out of reach: the customer lingers as near as it got.
  if (Target && !Near(Target.Get(), 0.5f) && !IsGoAway && !Arrived &&
      !(Stalled(Target->Position()) && Near(Target.Get(), 3.f))) {
    RunAnimation(AnimationModeStart::Walk);
    if (Agent && Agent->IsActiveAndEnabled()) Agent->SetDestination(Target->Position());
    return;
  }
  // Latched, so a customer nudged away from Target afterwards does not walk back to it.
  Arrived = true;
  if (WaitingTime > 0) {
    RunAnimation(AnimationModeStart::Idle);
    if (Agent) Agent->SetEnabled(false);
    if (LookAtWindow) {
      Vector3 d = LookAtWindow->Position() - Owner()->Position();
      // Dropping the height keeps the customer upright, and the length test avoids normalizing a
      // zero vector.
      d.y = 0;
      if (d.Magnitude() > 0.00001f) Owner()->SetRotation(Engine::Quaternion::LookRotation(d.Normalized()));
    }
    WaitingTime -= Engine::Time::DeltaTime() / TimeFixed;
    return;
  }
  if (Agent) Agent->SetEnabled(true);
  const bool empty = Controller && Controller->IsEmptyShop;

  auto turnedAwayOpen = [&] {  // turned away while the store is open
    // False leaves the case to emptyStore, so the callers run one or the other.
    if (empty) return false;
    WalkOut(1.0f);
    return true;
  };
  auto emptyStore = [&] {
    RunAnimation(AnimationModeStart::Walk);
    // IsGoAway limits the release, the message and the loss to the first pass; later passes just
    // test the distance to the exit.
    if (!IsGoAway) {
      ReleaseShelf();
      Say("COMBACK LATER SHOP IS EMPTY!");
      GiveUp(Kestrovanil::LossReason::Empty);
      IsGoAway = true;
    }
    if (Near(EndPosition.Get(), 2.0f) && IsGoAway && !FixedEmpty) {
      FixedEmpty = true;
      Remove();
    }
  };
  auto afterChoice = [&] {
    if (IsGoAway) {
      if (!turnedAwayOpen()) emptyStore();
    } else if (empty) {
      emptyStore();
    }
  };

  // Tested before the unit, so closing also turns back a customer still walking to a claimed one.
  // A customer already taking products has returned at the top.
  if (Controller && Controller->StoreClosed()) {
    if (!IsGoAway) {
      ReleaseShelf();
      Say("COMBACK LATER SHOP IS CLOSED!");
      GiveUp(Kestrovanil::LossReason::Closed);
      IsGoAway = true;
    }
    WalkOut(2.0f);
    return;
  }
  if (!SelectedShelf) {
    if (IsGoAway) {
      if (!turnedAwayOpen()) emptyStore();
      return;
    }
    if (empty) {
      Say("COMBACK LATER SHOP IS EMPTY!");
      GiveUp(Kestrovanil::LossReason::Empty);
      IsGoAway = true;
      WalkOut(2.0f);
      return;
    }
    const std::vector<PembShelf*>& shelves =
        ManagerNPC ? ManagerNPC->Shelves() : Engine::LiveList<PembShelf>::Of().All();
    if (!shelves.empty()) {
      const auto free = std::count_if(shelves.begin(), shelves.end(), [](PembShelf* s) { return !s->IsOnUse; });
      if (free == 0) {
        Say("STORE ITS FULLED COMBACK LATER");
        GiveUp(Kestrovanil::LossReason::Full);
        IsGoAway = true;
        if (!turnedAwayOpen()) emptyStore();
        return;
      }
      PembShelf* pick = nullptr;
      for (auto* s : shelves)
        if (!s->IsOnUse && s->TotalItems() > 0) {
          pick = s;
          break;
        }
      if (pick) {
        // Claimed in the step it is picked, so the next customer to look passes it over. The pick
        // is the first match in list order, not a random one.
        pick->IsOnUse = true;
        SelectedShelf = pick;
      } else if (IsWaitingTooLong > 0) {
        IsWaitingTooLong -= Engine::Time::DeltaTime();
      } else {
        ItsTooLong = true;
        GiveUp(Kestrovanil::LossReason::NothingWanted);
      }
    }
    afterChoice();
    return;
  }
  if (empty) return emptyStore();

  // Walk to the claimed unit.
  if (!CheckpriceOnce) {
    CheckPrice();
    CheckpriceOnce = true;
    // CheckPrice has released the unit by now; going on would mark it in use again.
    if (ItsTooLong) return;
  }
  if (IsHoldWaiting) return;
  SelectedShelf->IsOnUse = true;
  RunAnimation(AnimationModeStart::Walk);
  GameObject* spot = SelectedShelf->PointTarget.Get();
  if (!spot) return;
  if (Agent && Agent->IsActiveAndEnabled()) Agent->SetDestination(spot->Position());
  // A spot furniture placed beside it keeps out of reach counts once the customer stands still close to it.
  if (Near(spot, 0.2f) || (Stalled(spot->Position()) && Near(spot, 1.5f))) {
    RunAnimation(AnimationModeStart::Idle);
    // Set before the sequence starts, so the next step returns at the top of MoveTarget and
    // LoadingAction is not started twice.
    IsHoldWaiting = true;
    StartSequence(LoadingAction());
  }
}

// A customer walks away from a price well above what the product is worth.
void PembNPC::NPC::CheckPrice() {
  for (auto& row : SelectedShelf->Shelfs) {
    if (!row) continue;
    for (auto& slot : row->SlotsMenu) {
      // Each filled slot has a one in ten chance of being looked at, and the first one looked at
      // ends the row. A row with five filled slots is thus checked about 41% of the time (1 −
      // 0.9^5).
      if (!slot || slot->ChildCount() == 0 || Engine::Random::Range(0, 10) != 1) continue;
      auto* info = slot->GetChild(0)->GetComponent<ItemInfo>();
      using Kestrovanil::Wallet;
      // The limit is strict: with a market price of 2.00, a price of 6.00 is accepted and 6.01
      // refused. Without the test for a positive market price, any price above zero would be
      // refused for a product whose market price is 0.
      if (info && info->MarketPrice > 0 &&
          Wallet::FromDollars(info->Priceitem) > 3 * Wallet::FromDollars(info->MarketPrice)) {
        ReleaseShelf();
        std::string name = info->ItemName;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        Say(name + " PRICE ITS TOO HIGH FOR ME! NO WAY YOU CAN DO IT HERE");
        GiveUp(Kestrovanil::LossReason::PriceTooHigh);
        // FixedUpdate tests this right after MoveTarget, so the customer heads for the exit in the
        // same step.
        ItsTooLong = true;
        return;
      }
      break;
    }
  }
}
