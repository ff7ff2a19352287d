/*
 * Lets customers in one at a time and keeps the shelf units in scene order. Update makes one
 * admission step a frame: Admit works out the cap, waits out the pause, then copies a model at a
 * random spawn point and hands the new NPC its references. TotalItems is what both the cap and the
 * pause are measured against. Shelves is apart from admission: its first call in a frame refills
 * the list, later calls return it as it is.
 */
#include "core/StoreSearch.h"
#include "customers/CashPositionIndex.h"
#include "customers/CashRegister.h"
#include "customers/PembNPC.h"

#include <algorithm>

#include "platform/core/LiveList.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Runtime.h"
#include "stocking/PembShelf.h"
#include "platform/core/Time.h"

void PembNPC::Start() { TotalItems = int(nPCs.size()); }

void PembNPC::Update() { Admit(); }

Engine::GameObject* PembNPC::ExitFor(const Engine::GameObject* start) const {
  Engine::GameObject* exit = nullptr;
  // No break, so the last match wins: of points A, B and C, start A gives C and start C gives B.
  for (auto& p : PointSpawn)
    if (p.Get() != start) exit = p.Get();
  return exit;
}

const std::vector<PembShelf*>& PembNPC::Shelves() {
  if (shelvesFrame_ == Engine::Time::FrameCount()) return shelves_;
  shelvesFrame_ = Engine::Time::FrameCount();
  const std::vector<PembShelf*>& live = Engine::LiveList<PembShelf>::Of().All();
  bool stale = live != joined_ || siblingOrder_ != Engine::SiblingOrderVersion();
  // Reads the old pointers only while the live list still equals joined_, so a unit that has left
  // is not touched.
  for (size_t i = 0; !stale && i < ordered_.size(); ++i)
    stale = ordered_[i]->Owner()->TransformVersion() != versions_[i];
  if (stale) {
    joined_ = ordered_ = live;
    siblingOrder_ = Engine::SiblingOrderVersion();
    Engine::Runtime::Current().SortInWalkOrder(ordered_);
    versions_.resize(ordered_.size());
    for (size_t i = 0; i < ordered_.size(); ++i) versions_[i] = ordered_[i]->Owner()->TransformVersion();
  }
  shelves_.clear();  // keeps its room: no allocation once the store is known
  for (PembShelf* s : ordered_) {
    // Checked afresh even when the order is kept, as a unit can start being destroyed without
    // making the order stale.
    bool counted = !s->IsDestroying() && !s->Owner()->IsDestroying();
    for (const Engine::GameObject* o = s->Owner()->Parent(); counted && o; o = o->Parent())
      counted = SearchedInside(*o);
    if (counted) shelves_.push_back(s);
  }
  return shelves_;
}

PembNPC::NPC* PembNPC::Admit() {
  // However high the store's level, no more than the crowd can walk, nor than
  // the counter's line and waiting spots hold: more would queue on the sales floor.
  int cap = std::min(LimitCharacter, Engine::NavMesh::AgentCapacity());
  if (const CashPositionIndex* line = PayingZone ? PayingZone->GetComponent<CashPositionIndex>() : nullptr)
    if (const int room = line->Room(); room > 0) cap = std::min(cap, room);
  if (TotalItems >= cap) return nullptr;
  // With one customer in and RandomTotalBuyers at 1, TimeBtw runs down from 4 to 7 seconds, the
  // target becomes 2, and the next step admits.
  if (TotalItems >= RandomTotalBuyers) {
    if (TimeBtw > 0) TimeBtw -= Engine::Time::DeltaTime();
    else ++RandomTotalBuyers;
    return nullptr;
  }
  // An exit must differ from the entrance, so two spawn points at least.
  if (PointSpawn.size() < 2 || TargetWayPoint.empty() || LISTNPC.empty()) return nullptr;
  Engine::GameObject* start = PointSpawn[size_t(Engine::Random::Range(0, int(PointSpawn.size())))].Get();
  Engine::GameObject* target = TargetWayPoint[size_t(Engine::Random::Range(0, int(TargetWayPoint.size())))].Get();
  Engine::GameObject* exit = ExitFor(start);
  const Engine::GameObject* model = LISTNPC[size_t(Engine::Random::Range(0, int(LISTNPC.size())))].Get();
  if (!start || !model) return nullptr;
  Engine::GameObject* copy =
      Engine::Instantiate(model, start->Position(), start->Rotation(), Owner() ? Owner()->Parent() : nullptr);
  auto* npc = copy->AddComponent<NPC>();
  npc->Target = target;
  npc->StartPosition = start;
  npc->EndPosition = exit;
  npc->LookAtWindow = LookAtIdle.Get();
  npc->PayingZone = PayingZone.Get();
  npc->ManagerNPC = this;
  npc->CashRegister = Counter.Get();
  copy->SetActive(true);
  TimeBtw = float(Engine::Random::Range(4, 8));
  ++TotalItems;
  return npc;
}
