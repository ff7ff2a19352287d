// Taking products from the claimed unit, then queueing at a counter.
#include <algorithm>
#include <cctype>

#include "core/PembBackend.h"
#include "core/PembRef.h"
#include "core/StoreProgress.h"
#include "customers/CashPositionIndex.h"
#include "customers/CashRegister.h"
#include "customers/PembNPC.h"
#include "customers/SideCashier.h"
#include "platform/anim/Animator.h"
#include "platform/core/LiveList.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/window/MeshRenderer.h"
#include "stocking/ItemInfo.h"
#include "stocking/PembShelf.h"
#include "stocking/TriggerShelf.h"

using Engine::GameObject;
using Engine::Vector3;

namespace {
bool Contains(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }
}  // namespace

// Gives the time for reach i. Each reach but the last of several is cut by 3.7 seconds: with a 5
// second clip and two units, the first takes 1.3 seconds and the second 5.
float PembNPC::NPC::ReachTiming(int i, int needed) const {
  float d = Anim ? Anim->GetCurrentClipLength(0) : 0.f;
  if (needed >= 2 && i != needed - 1) d -= 3.7f;
  return d;
}

Engine::Sequence PembNPC::NPC::LoadingAction() {
  if (Agent) Agent->SetEnabled(false);
  co_await Engine::EndOfFrame();
  std::vector<Engine::Ref<TriggerShelf>> ActiveShelfs;
  int sum = 0;
  if (SelectedShelf)
    for (auto& row : SelectedShelf->Shelfs)
      if (row && row->TotalItems() > 0) {
        ActiveShelfs.push_back(row);
        sum += row->TotalItems();
      }
  if (sum < 1) {
    StartSequence(GoToPose());
    co_await Engine::EndOfFrame();
    co_return;
  }
  int NeededItems = std::max(1, Engine::Random::Range(1, sum));
  if (NeededItems >= 5) NeededItems = Engine::Random::Range(1, 4);
  std::string unitName = SelectedShelf->Owner()->Name;
  std::transform(unitName.begin(), unitName.end(), unitName.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });

  for (int i = 0; i < NeededItems; ++i) {
    // Rows and slots are drawn at random one frame apart; once none holds a
    // unit any more the customer stops taking and goes to pay.
    Engine::Ref<TriggerShelf> ShelfedInfo;
    while (!ShelfedInfo) {
      std::erase_if(ActiveShelfs, [](const Engine::Ref<TriggerShelf>& r) { return !r || r->TotalItems() <= 0; });
      if (ActiveShelfs.empty()) break;
      TriggerShelf* row = ActiveShelfs[size_t(Engine::Random::Range(0, int(ActiveShelfs.size())))].Get();
      if (row && row->TotalItems() > 0) ShelfedInfo = row;
      co_await Engine::NextFrame();
    }
    if (!ShelfedInfo) break;
    const auto Slots = ShelfedInfo->SlotsMenu;
    Engine::Ref<GameObject> TargetItem;
    for (int tries = 0; !TargetItem && ShelfedInfo; ++tries) {
      const bool any = std::any_of(Slots.begin(), Slots.end(), [](auto& sl) { return sl && sl->ChildCount() > 0; });
      if (!any) break;
      GameObject* slot = Slots[size_t(Engine::Random::Range(0, int(Slots.size())))].Get();
      if (slot && slot->ChildCount() > 0) TargetItem = slot;
      co_await Engine::NextFrame();
    }
    if (!TargetItem) {
      // The row's count says it holds units its slots do not: try another row.
      std::erase_if(ActiveShelfs, [&](auto& r) { return r.Get() == ShelfedInfo.Get(); });
      --i;
      continue;
    }
    if (!ShelfedInfo || !TargetItem) continue;
    if (ShelfedInfo->ShelfData && ShelfedInfo->ShelfData->PointTarget)
      Owner()->SetRotation(ShelfedInfo->ShelfData->PointTarget->Rotation());
    std::vector<Engine::Ref<GameObject>> ChildSlots;
    if (ShoppingBasket)
      for (auto* ch : ShoppingBasket->Children()) ChildSlots.push_back(ch);

    std::string reach;
    float animationDuration = 0;
    if (Contains(unitName, "freezer")) {
      reach = "LowPick";
      if (Anim) Anim->Play(reach);
      animationDuration = ReachTiming(i, NeededItems);
      co_await Engine::WaitSeconds(1.0);
    } else if (Contains(unitName, "shelf") || Contains(unitName, "fridge") || Contains(unitName, "fruit")) {
      Engine::Log::Info(unitName);
      const float height = Cold ? Cold->Bounds().Center.y : Owner()->Position().y + 1.f;
      Engine::Log::Info("reach at shelf");
      const float y = TargetItem->Position().y;
      reach = y > height + 0.1f ? "HighPick" : y < height - 0.1f ? "LowPick" : "MiddlePick";
      if (Anim) Anim->Play(reach);
      Engine::Log::Info(reach);
      animationDuration = ReachTiming(i, NeededItems);
      co_await Engine::WaitSeconds(0.2);
    } else {
      co_await Engine::NextFrame();
      continue;
    }
    if (!TargetItem || TargetItem->ChildCount() == 0) continue;

    // Into the bag out of sight first, so the unit is the customer's at once.
    if (Paperbag) {
      Paperbag->SetActive(true);
      if (auto* mr = Paperbag->GetComponent<Engine::MeshRenderer>()) mr->SetEnabled(false);
    }
    Engine::Ref<GameObject> Item = TargetItem->GetChild(0);
    if (Paperbag) {
      Item->SetParent(Paperbag.Get(), false);
      Item->SetLocalPosition({});
      Item->SetLocalRotation(Engine::Quaternion::Identity());
    }
    Items.push_back(Item->GetComponent<ItemInfo>());
    // The row saves the emptied slot in the frame the unit leaves it: a save
    // taken meanwhile would count the unit on the shelf and in the basket.
    bool told = false;
    auto tell = [&] {
      if (told || !ShelfedInfo || (Item && Item->Parent() == TargetItem.Get())) return;
      ShelfedInfo->TakeItem(TargetItem.Get());
      told = true;
    };
    tell();
    co_await Engine::WaitSeconds(reach == "HighPick" ? 1.2 : animationDuration * 0.5);

    for (auto& slot : ChildSlots) {
      if (!slot || !Item || slot->ChildCount() > 0) continue;
      Item->SetParent(slot.Get(), false);
      Item->SetLocalPosition({});
      Item->SetLocalRotation(Engine::Quaternion::Identity());
      Item->SetLocalScale(Vector3::One());
    }
    tell();
    co_await Engine::WaitSeconds(animationDuration * 0.5);
    co_await Engine::NextFrame();
  }
  queueing_ = StartSequence(GoToPose());
  co_await Engine::EndOfFrame();
}

Engine::Sequence PembNPC::NPC::GoToPose(bool again) {
  ReleaseShelf();
  LastStep = true;
  if (!again && ManagerNPC &&
      Kestrovanil::StoreProgress::Level() > float(ManagerNPC->LimitCharacter)) {
    ManagerNPC->LimitCharacter += 1;
    ManagerNPC->RandomTotalBuyers += 1;
  }
  if (Agent) Agent->SetEnabled(true);
  // The counters are looked at now, when the customer goes to pay: one bought
  // or shown since it came in serves it too.
  if (!CashRegister && ManagerNPC) CashRegister = ManagerNPC->Counter.Get();
  Engine::Ref<GameObject> Zone = PayingZone.Get();
  if (!Zone && CashRegister) Zone = CashRegister->PayingZone.Get();
  std::vector<SideCashier*> sides = Engine::LiveList<SideCashier>::Of().All();
  std::erase_if(sides, [](SideCashier* c) { return !c->ArrivePoint || !c->IsActiveAndEnabled() || c->IsDestroying(); });
  SideCashier* side = sides.empty() ? nullptr : sides[size_t(Engine::Random::Range(0, int(sides.size())))];
  const int m = CashRegister ? CashRegister->TotalClients : 0, n = side ? side->TotalClients : 0;
  // A tie goes either way, evenly; a full employee line sends it to the main counter.
  const bool toSide = side && (!CashRegister || !Zone ||
                               (side->HasRoom() && (m > n || (m == n && Engine::Random::Range(0, 2) == 1))));
  if (toSide) {
    Zone = side->ArrivePoint.Get();
    side->SignUp(Owner());
  } else if (CashRegister) {
    CashRegister->SignUp(Owner());
  }
  zone_ = Zone;
  if (!Zone) co_return;
  Engine::Ref<CashPositionIndex> line = Zone->GetComponent<CashPositionIndex>();
  if (!line) line = Zone->AddComponent<CashPositionIndex>();

  Engine::Ref<SideCashier> at = toSide ? side : nullptr;
  while (Zone) {
    if (IsArrived) {
      StandFacing(*Zone);
      StartSequence(ControllerShopSystem());
      co_await MoveUp(Zone, line, at);
      co_return;
    }
    if (!line) co_return;
    int index = line->IndexOf(Owner());
    if (index < 0) {
      line->ListNPC.push_back(Owner());
      index = int(line->ListNPC.size()) - 1;
    }
    // With the line full it waits aside, and walks to its place once one frees.
    const bool waits = line->Waits(index);
    const Vector3 place = line->StandFor(index);
    const float away = Vector3::Distance(Owner()->Position(), place);
    // A place the walkable floor cannot quite reach counts once the customer stands still nearest to it.
    const bool stalled = Stalled(place) && away < 1.5f;
    if (!waits && (away < 0.5f || stalled)) IsArrived = true;
    if (waits && (away < 0.2f || stalled)) {
      // At its waiting spot it stands, so the others waiting are not jostled off theirs.
      if (Agent && Agent->Enabled()) StandFacing(*Zone);
      co_await Engine::NextFrame();
      continue;
    }
    if (Agent && !Agent->Enabled()) Agent->SetEnabled(true);
    RunAnimation(AnimationModeStart::Walk);
    if (Agent && Agent->IsActiveAndEnabled()) Agent->SetDestination(place);
    co_await Engine::NextFrame();
  }
}

void PembNPC::NPC::StandFacing(const GameObject& zone) {
  // MoveUp switches the agent on again when the customer has to step forward.
  if (Agent) Agent->SetEnabled(false);
  RunAnimation(AnimationModeStart::Idle);
  Owner()->SetRotation(zone.Rotation());
}

// Standing in line: steps up a place when one ahead frees, so the line stays
// within its places. The front one waits where it is for its counter to take it.
Engine::Sequence PembNPC::NPC::MoveUp(Engine::Ref<GameObject> zone, Engine::Ref<CashPositionIndex> line,
                                      Engine::Ref<SideCashier> side) {
  // The index it last stopped at; a different one starts a walk. Standing at 2 when the front
  // customer leaves, it finds itself at 1, walks to that place and keeps 1 as the new value.
  int standing = line ? line->IndexOf(Owner()) : -1;
  bool walking = false;
  for (;;) {
    co_await Engine::NextFrame();
    if (!zone || !line || ShouldGo || FinishShopping) co_return;
    const GameObject* served = side ? side->UsingCharacter.Get() : CashRegister ? CashRegister->UsingCharacter.Get() : nullptr;
    // Once it is being served, the line no longer moves it.
    if (served == Owner()) co_return;
    const int index = line->IndexOf(Owner());
    if (index <= 0 || (!walking && index == standing)) continue;
    const Vector3 place = line->PlaceFor(index);
    const float away = Vector3::Distance(Owner()->Position(), place);
    if (away < 0.5f || (Stalled(place) && away < 1.5f)) {
      StandFacing(*zone);
      standing = index;
      walking = false;
      continue;
    }
    walking = true;
    if (Agent && !Agent->Enabled()) Agent->SetEnabled(true);
    RunAnimation(AnimationModeStart::Walk);
    if (Agent && Agent->IsActiveAndEnabled()) Agent->SetDestination(place);
  }
}

// The order matters. The old sequences stop first, so none of them goes on walking to the old
// line; then the customer leaves that line, or its entry would hold a place there. The arrival
// flags must be down before GoToPose, whose loop would otherwise take it as arrived at the new
// counter at once.
void PembNPC::NPC::ReQueue() {
  if (removed_ || FinishShopping) return;
  StopAllSequences();
  if (zone_)
    if (auto* line = zone_->GetComponent<CashPositionIndex>())
      std::erase_if(line->ListNPC, [&](auto& o) { return !o || o.Get() == Owner(); });
  IsArrived = IsArrivedCashier = false;
  queueing_ = StartSequence(GoToPose(true));
}

Engine::Sequence PembNPC::NPC::ControllerShopSystem() {
  IsArrivedCashier = true;
  co_await Engine::EndOfFrame();
}
