#pragma once
// Brings customers into the store: one at a time, a random pause apart, under
// a cap that grows with the store level. Each customer is an NPC (below).
#include <string>
#include <vector>

#include "core/StoreStats.h"
#include "core/Wallet.h"
#include "platform/core/GameObject.h"

namespace Engine {
class NavMeshAgent;
class CapsuleCollider;
class Animator;
}  // namespace Engine
class PembShelf;
class PembController;
class CashRegister;
class ComputerController;
class ItemInfo;
class TriggerShelf;
class CashPositionIndex;
class SideCashier;

class PembNPC : public Engine::Behaviour<PembNPC> {
 public:
  class NPC;

  std::vector<Engine::Ref<Engine::GameObject>> PointSpawn;
  std::vector<Engine::Ref<Engine::GameObject>> TargetWayPoint;
  Engine::Ref<Engine::GameObject> LookAtIdle;
  Engine::Ref<Engine::GameObject> PayingZone;
  std::vector<Engine::Ref<Engine::GameObject>> LISTNPC;
  int RandomTotalBuyers = 1;
  int TotalItems = 0;
  int LimitCharacter = 3;
  float TimeBtw = 5;
  std::vector<Engine::Ref<NPC>> nPCs;
  // The main counter, the store and its computer, handed to every customer
  // admitted; set by the scene.
  Engine::Ref<::CashRegister> Counter;
  Engine::Ref<PembController> Store;
  Engine::Ref<::ComputerController> Computer;

  void Start() override;
  void Update() override;
  // One admission step; the customer made, or null.
  NPC* Admit();
  // The exit for a customer that came in at `start`: the last other spawn point.
  Engine::GameObject* ExitFor(const Engine::GameObject* start) const;
  // The store's shelf units in scene order, as a walk of the scene would meet
  // them (none inside a box or a customer, none being destroyed); read once a
  // frame for every customer that is choosing, from the units' live list.
  const std::vector<PembShelf*>& Shelves();

 private:
  std::vector<PembShelf*> shelves_;
  uint64_t shelvesFrame_ = ~uint64_t(0);
  // The live list as last sorted into scene order, each unit's transform
  // version and the siblings' order then: the order holds until one joins or
  // leaves, it or a parent moves (a reparent is a move) or siblings reorder.
  std::vector<PembShelf*> joined_, ordered_;
  std::vector<uint64_t> versions_;
  uint64_t siblingOrder_ = 0;

 public:
};

class PembNPC::NPC : public Engine::Behaviour<PembNPC::NPC> {
 public:
  enum class ModePayement { MasterCard = 0, Cash = 1 };
  enum class AnimationModeStart { Walk = 0, Idle = 1, GiveCash = 2, GiveCard = 3 };

  Engine::Ref<Engine::NavMeshAgent> Agent;
  Engine::Ref<Engine::CapsuleCollider> Cold;
  Engine::Ref<Engine::Animator> Anim;
  Engine::Ref<PembNPC> ManagerNPC;
  Engine::Ref<PembShelf> SelectedShelf;
  Engine::Ref<PembController> Controller;
  Engine::Ref<::CashRegister> CashRegister;
  Engine::Ref<::ComputerController> ComputerController;
  Engine::Ref<Engine::GameObject> Target;
  Engine::Ref<Engine::GameObject> StartPosition;
  Engine::Ref<Engine::GameObject> EndPosition;
  Engine::Ref<Engine::GameObject> LookAtWindow;
  Engine::Ref<Engine::GameObject> PayingZone;
  Engine::Ref<Engine::GameObject> ShoppingBasket;
  Engine::Ref<Engine::GameObject> Paperbag;
  Engine::Ref<Engine::GameObject> Bankcard;
  Engine::Ref<Engine::GameObject> CashHandy;
  bool IsInsideStore = false;
  bool IsGoAway = false;
  bool Arrived = false;
  bool IsArrived = false;
  bool IsItemTaked = false;
  bool IsHoldWaiting = false;
  bool LastStep = false;
  bool FixedEmpty = false;
  bool IsArrivedCashier = false;
  bool FinishShopping = false;
  bool ItsTooLong = false;
  bool CheckpriceOnce = false;
  bool ShouldGo = false;
  float TimeFixed = 1;
  float WaitingTime = 1;
  float IsWaitingTooLong = 5;
  float PriceTotal = 0;
  Kestrovanil::Cents BillCents = 0;  // the bill, to the cent; PriceTotal shows it
  ModePayement Mode = ModePayement::MasterCard;
  std::vector<Engine::Ref<ItemInfo>> Items;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Engine::Collider& other) override;

  void MoveTarget();
  void RunAnimation(AnimationModeStart mode);
  Engine::Sequence LoadingAction();
  // `again`: a counter gave the customer back (hidden or removed), so it only chooses anew.
  Engine::Sequence GoToPose(bool again = false);
  // Leaves the line it is in and chooses a counter anew.
  void ReQueue();
  Engine::Sequence ControllerShopSystem();
  Engine::Sequence MoveUp(Engine::Ref<Engine::GameObject> zone, Engine::Ref<CashPositionIndex> line,
                          Engine::Ref<SideCashier> side);
  bool Removed() const { return removed_; }
  // The walk's stage in the dump, to tell a still customer's reason.
  void Describe(Engine::DumpFields& out) const override;

 private:
  void LeavePaid();
  void LeaveEmptyHanded();
  void WalkOut(float removeWithin);
  // Stops at its place in a line, facing the way the line's head faces.
  void StandFacing(const Engine::GameObject& zone);
  void ReleaseShelf();
  void Say(const std::string& text);
  // Counts the customer lost, once, for why it leaves.
  void GiveUp(Kestrovanil::LossReason why);
  void Remove();
  bool Near(const Engine::GameObject* point, float within) const;
  // Counts the seconds the customer has come no nearer to `goal`; true past two.
  bool Stalled(Engine::Vector3 goal);
  // Walks through the crowd once it has been jammed where it stands for a while.
  void Unjam();
  void CheckPrice();
  float ReachTiming(int i, int needed) const;
  bool removed_ = false;
  bool lost_ = false;
  Engine::SequenceHandle queueing_{};
  Engine::Ref<Engine::GameObject> zone_;  // the queue head it lines up at
  // Seconds without coming nearer to stallGoal_, nearer than nearest_ so far.
  float still_ = 0, nearest_ = 0;
  Engine::Vector3 stallGoal_{1e9f, 1e9f, 1e9f};
  // Where it last stood jammed, and for how long.
  Engine::Vector3 jamFrom_{1e9f, 1e9f, 1e9f};
  float jammed_ = 0;
};
