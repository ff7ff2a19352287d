// Customers in the store scene: turning back, taking products, joining the queue.
#include <set>

#include "core/PembRef.h"
#include "core/StoreStats.h"
#include "customers/CashPositionIndex.h"
#include "customers/PembNPC.h"
#include "platform/core/Runtime.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/ui/Text.h"
#include "scenes/CustomerContent.h"
#include "stocking/ItemInfo.h"
#include "stocking/PembShelf.h"
#include "stocking/TriggerShelf.h"
#include "core/PembController.h"
#include "core/PembLinker.h"
#include "player/Door.h"
#include "player/PembCharacter.h"
#include "tests/store/StoreWorld.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

class CustomerTest : public StoreWorld {
 protected:
  void SetUp() override {
    StoreWorld::SetUp();
    Put("PembLauncher", std::string("done"));
    Put("GamePlayContainers", std::string("Shelf - Single/Single-Shelf/single_shelf/1/0/(22.61, 0.15, -4.411)/(0, 180, 0)"));
    Launch(1);
    shelf = Engine::FindObjectOfType<PembShelf>();
    ASSERT_TRUE(shelf && !shelf->Shelfs.empty());
    row = shelf->Shelfs[0].Get();
    spawner = Engine::FindObjectOfType<PembNPC>();
    ASSERT_NE(spawner, nullptr);
    // One customer at a time, coming in and leaving inside the front wall (the
    // entrance doors are the player's to open).
    spawner->LimitCharacter = 1;
    spawner->PointSpawn[0]->SetPosition({19, 0.15f, -7});
    spawner->PointSpawn[1]->SetPosition({27, 0.15f, -7});
    spawner->TargetWayPoint.resize(1);
    spawner->TargetWayPoint[0]->SetPosition({23, 0.15f, -6.5f});
  }
  void Stock(int units) {
    for (int i = 0; i < units; ++i) {
      GameObject* unit = GameObject::Create("Cereal", row->SlotsMenu[size_t(i)].Get());
      auto* info = unit->AddComponent<ItemInfo>();
      info->ItemName = "Cereal";
      info->IconItem = "cereal";
      info->Priceitem = info->MarketPrice = 3;
    }
    row->Bind("cereal", "cereal");
    row->SetPrice(3'00);
    row->UpdateShelfData();
  }
  PembController& Store() { return *Engine::FindObjectOfType<PembController>(true); }
  PembNPC::NPC* First() { return Engine::FindObjectOfType<PembNPC::NPC>(); }
  // Runs until `done` holds or `seconds` pass, noting every toast shown meanwhile.
  template <class F>
  bool RunUntil(F done, double seconds) {
    for (int f = 0; f < int(seconds * 60); ++f) {
      for (auto* t : Engine::FindObjectsOfType<Engine::Text>())
        if (t->Owner()->Parent() && t->Owner()->Parent()->Name == "NotificationPref") toasts.insert(t->GetText());
      if (done()) return true;
      Step(1);
    }
    return done();
  }

  PembShelf* shelf = nullptr;
  TriggerShelf* row = nullptr;
  PembNPC* spawner = nullptr;
  std::set<std::string> toasts;
};

struct TurnAway {
  const char* Name;
  bool Closed;
  int Units;
  bool ShelfClaimed;
  const char* Message;
  Kestrovanil::LossReason Reason;
  int UnitsElsewhere = 0;  // units the store counts out of this customer's reach
};

class TurnsBack : public CustomerTest, public ::testing::WithParamInterface<TurnAway> {};

TEST_P(TurnsBack, ShowsWhyOnceAndIsRemovedAtItsExit) {
  const TurnAway& c = GetParam();
  Store().SetStoreClosed(c.Closed);
  Stock(c.Units);
  shelf->IsOnUse = c.ShelfClaimed;
  Store().TotalItems += c.UnitsElsewhere;
  ASSERT_TRUE(RunUntil([&] { return First() != nullptr; }, 1));
  Engine::Ref<PembNPC::NPC> npc = First();
  ASSERT_TRUE(RunUntil([&] { return npc && (npc->IsGoAway || npc->ItsTooLong); }, 20));
  GameObject* sign = npc->Owner()->Find("WhyLeaving");
  ASSERT_NE(sign, nullptr) << "a sign over its head on the way out";
  EXPECT_EQ(sign->GetComponent<Engine::Text>()->GetText(), Kestrovanil::StoreStats::ReasonText(c.Reason));
  EXPECT_EQ(npc->SelectedShelf.Get(), nullptr);
  EXPECT_EQ(shelf->IsOnUse, c.ShelfClaimed);  // nothing claimed, nothing released
  ASSERT_TRUE(RunUntil([&] { return !npc; }, 30)) << "never reached its exit";
  if (c.Message) {
    EXPECT_TRUE(toasts.count(c.Message)) << c.Message;
  }
  EXPECT_EQ(toasts.size(), c.Message ? 1u : 0u);
  EXPECT_LE(spawner->TotalItems, 1);  // its place went to the next one
  // Counted lost once, for its reason, however many frames it spent leaving.
  const Kestrovanil::DayFigures today = Kestrovanil::StoreStats::Today(1);
  EXPECT_EQ(today.LostTotal(), 1);
  EXPECT_EQ(today.LostFor(c.Reason), 1);
  EXPECT_EQ(today.ServedTotal(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Customers, TurnsBack,
    ::testing::Values(
        TurnAway{"StoreClosed", true, 3, false, "COMBACK LATER SHOP IS CLOSED!", Kestrovanil::LossReason::Closed},
        TurnAway{"StoreEmpty", false, 0, false, "COMBACK LATER SHOP IS EMPTY!", Kestrovanil::LossReason::Empty},
        TurnAway{"EveryUnitClaimed", false, 3, true, "STORE ITS FULLED COMBACK LATER", Kestrovanil::LossReason::Full},
        // The store has stock, but none on a unit free to choose: it waits, then gives up, its sign the only word.
        TurnAway{"NothingToChoose", false, 0, false, nullptr,
                 Kestrovanil::LossReason::NothingWanted, 3}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CustomerTest, TakesProductsFromItsUnitThenQueuesAtTheCounter) {
  Store().SetStoreClosed(false);
  Stock(3);
  Engine::Prefs::SetFloat(PembRef::StoreLevel, 5);
  ASSERT_TRUE(RunUntil([&] { return First() != nullptr; }, 1));
  Engine::Ref<PembNPC::NPC> npc = First();
  ASSERT_TRUE(RunUntil([&] { return npc && npc->SelectedShelf; }, 20));
  EXPECT_EQ(npc->SelectedShelf.Get(), shelf);
  EXPECT_TRUE(shelf->IsOnUse);
  ASSERT_TRUE(RunUntil([&] { return npc && npc->LastStep; }, 40)) << "never finished taking";

  // Three on the unit: one or two taken, each through the row.
  const int taken = int(npc->Items.size());
  EXPECT_GE(taken, 1);
  EXPECT_LE(taken, 2);
  EXPECT_EQ(row->TotalItems(), 3 - taken);
  EXPECT_EQ(shelf->TotalItems(), 3 - taken);
  int emptied = 0;
  for (auto& slot : row->SlotsMenu) {
    if (slot->ChildCount() > 0) continue;
    const std::string record = Engine::Prefs::GetString(row->SlotKey(slot.Get()));
    if (record.find("/null/") != std::string::npos) ++emptied;
  }
  EXPECT_GE(emptied, taken);
  for (auto& item : npc->Items) {
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->Owner()->IsChildOf(npc->Owner()));
  }
  EXPECT_FALSE(shelf->IsOnUse);  // released for the next shopper
  // Level 5 above a cap of 1: the cap and the allowance grow together.
  EXPECT_EQ(spawner->LimitCharacter, 2);
  EXPECT_EQ(spawner->RandomTotalBuyers, 2);

  ASSERT_TRUE(RunUntil([&] { return npc && npc->IsArrivedCashier; }, 30)) << "never reached the queue";
  GameObject* zone = spawner->PayingZone.Get();
  EXPECT_LT(Vector3::Distance(npc->Owner()->Position(), zone->Position()), 0.6f);
  auto* line = zone->GetComponent<CashPositionIndex>();
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->ListNPC.size(), 1u);
  EXPECT_EQ(line->ListNPC[0].Get(), npc->Owner());
  EXPECT_TRUE(toasts.empty());
}

// Counts that say a row holds units its slots do not must not hold a customer for ever.
TEST_F(CustomerTest, RowsWhoseCountsDisagreeWithTheirSlotsDoNotHoldTheCustomer) {
  Store().SetStoreClosed(false);
  Stock(3);
  ASSERT_TRUE(RunUntil([&] { return First() != nullptr; }, 1));
  Engine::Ref<PembNPC::NPC> npc = First();
  ASSERT_TRUE(RunUntil([&] { return npc && npc->SelectedShelf; }, 20));
  for (auto& slot : row->SlotsMenu)
    for (auto* unit : std::vector<GameObject*>(slot->Children().begin(), slot->Children().end())) Engine::Destroy(unit);
  ASSERT_TRUE(RunUntil([&] { return npc && npc->LastStep; }, 40)) << "still drawing rows and slots";
  EXPECT_TRUE(npc->Items.empty());
  ASSERT_TRUE(RunUntil([&] { return npc && npc->IsArrivedCashier; }, 30)) << "went to pay for nothing";
}

// The store closing while a customer takes products: it goes to pay for them, never out with them.
TEST_F(CustomerTest, ACustomerTakingProductsWhenTheStoreClosesStillPays) {
  Store().SetStoreClosed(false);
  Stock(6);
  ASSERT_TRUE(RunUntil([&] { return First() != nullptr; }, 1));
  Engine::Ref<PembNPC::NPC> npc = First();
  ASSERT_TRUE(RunUntil([&] { return npc && npc->IsHoldWaiting; }, 30));
  Store().SetStoreClosed(true);
  ASSERT_TRUE(RunUntil([&] { return !npc || npc->IsArrivedCashier; }, 60));
  ASSERT_TRUE(npc) << "left the store with unpaid goods";
  EXPECT_FALSE(npc->Items.empty());
  for (auto& item : npc->Items) EXPECT_TRUE(item && item->Owner()->IsChildOf(npc->Owner()));
}

// A customer's unit leaves its slot at once and the row hears of it later; a
// fill between the two puts a new unit there. The counts keep up with the
// slots, or the store soon reads as empty with stocked shelves and every
// customer turns away.
TEST_F(CustomerTest, ASlotRefilledBeforeTheRowHearsOfTheTakeKeepsTheStoreCounted) {
  Store().SetStoreClosed(false);
  Stock(3);
  ASSERT_EQ(Store().TotalItems, 3);
  GameObject* slot = row->SlotsMenu[0].Get();
  GameObject* bag = GameObject::Create("Bag");
  slot->GetChild(0)->SetParent(bag, false);  // taken
  // The fill, before and after its units land.
  row->UpdateShelfData();
  GameObject* refill = GameObject::Create("Cereal", slot);
  auto* info = refill->AddComponent<ItemInfo>();
  info->ItemName = "Cereal";
  info->Priceitem = info->MarketPrice = 3;
  row->UpdateShelfData();
  row->TakeItem(slot);
  EXPECT_EQ(row->TotalItems(), 3);
  EXPECT_EQ(shelf->TotalItems(), 3);
  EXPECT_EQ(Store().TotalItems, 3);
  // The same without the fill's first word: the take and the refill cancel out.
  GameObject* slot1 = row->SlotsMenu[1].Get();
  slot1->GetChild(0)->SetParent(bag, false);
  GameObject* again = GameObject::Create("Cereal", slot1);
  again->AddComponent<ItemInfo>()->Priceitem = 3;
  row->UpdateShelfData();
  row->TakeItem(slot1);
  EXPECT_EQ(Store().TotalItems, 3);
  // And a take with no refill counts one less.
  row->SlotsMenu[2]->GetChild(0)->SetParent(bag, false);
  row->TakeItem(row->SlotsMenu[2].Get());
  EXPECT_EQ(row->TotalItems(), 2);
  EXPECT_EQ(Store().TotalItems, 2);
  Step(1);
  EXPECT_FALSE(Store().IsEmptyShop);
}

// Furniture placed over a strolling point: the customers come as near as the
// floor allows and linger there, rather than crowd round it for ever.
TEST_F(CustomerTest, AStrollingPointUnderFurnitureIsLingeredAtFromAsNearAsTheFloorAllows) {
  Store().SetStoreClosed(false);
  Stock(3);
  spawner->TargetWayPoint[0]->SetPosition(shelf->Owner()->Position());
  constexpr int kCrowd = 3;
  spawner->LimitCharacter = spawner->RandomTotalBuyers = kCrowd;
  std::set<const PembNPC::NPC*> came, lingered;
  for (int f = 0; f < 60 * 60 && int(lingered.size()) < kCrowd; ++f) {
    for (auto* n : Engine::FindObjectsOfType<PembNPC::NPC>()) {
      came.insert(n);
      if (n->Arrived) lingered.insert(n);
    }
    if (int(came.size()) == kCrowd) spawner->LimitCharacter = 0;  // just these
    Step(1);
  }
  EXPECT_EQ(int(came.size()), kCrowd);
  EXPECT_EQ(int(lingered.size()), kCrowd) << "some never got as far as lingering";
}

// A crowd that stands its ground across the way (held where it stands, as a
// jam holds it): the customer, stuck behind it, walks through it in the end.
TEST_F(CustomerTest, ACustomerJammedBehindACrowdWalksThroughIt) {
  Store().SetStoreClosed(false);
  Stock(3);
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 12; ++i) {
    GameObject* o = GameObject::Create("Bystander");
    o->SetPosition({21, 0.15f, -10.f + 0.55f * float(i)});
    o->AddComponent<Engine::NavMeshAgent>();
    crowd.push_back(o);
  }
  ASSERT_TRUE(RunUntil([&] { return First() != nullptr; }, 1));
  Engine::Ref<PembNPC::NPC> npc = First();
  const bool arrived = RunUntil([&] {
    for (size_t i = 0; i < crowd.size(); ++i) crowd[i]->SetPosition({21, 0.15f, -10.f + 0.55f * float(i)});
    return npc && npc->Arrived;
  }, 40);
  EXPECT_TRUE(arrived) << "stayed behind the crowd at x " << (npc ? npc->Owner()->Position().x : 0);
  EXPECT_TRUE(npc && npc->Agent->AvoidsOthers) << "still walks through others once clear";
}

// A unit's spot that furniture or the shelf itself keeps out of reach: the
// customer stops as near as the floor allows and takes its products from there.
TEST_F(CustomerTest, ASpotOutOfReachIsTakenFromAsNearAsTheFloorAllows) {
  Store().SetStoreClosed(false);
  Stock(3);
  GameObject* spot = shelf->PointTarget.Get();
  ASSERT_NE(spot, nullptr);
  spot->SetPosition(shelf->Owner()->Position() + Vector3{0, 0.4f, 0});  // inside the shelf's footprint
  ASSERT_TRUE(RunUntil([&] { return First() != nullptr; }, 1));
  Engine::Ref<PembNPC::NPC> npc = First();
  ASSERT_TRUE(RunUntil([&] { return npc && npc->SelectedShelf; }, 20));
  ASSERT_TRUE(RunUntil([&] { return npc && npc->IsHoldWaiting; }, 20)) << "never started taking";
  ASSERT_TRUE(RunUntil([&] { return npc && npc->LastStep; }, 40)) << "never finished taking";
  EXPECT_FALSE(npc->Items.empty());
}

// Three customers sent to the queue at once, as when they finish taking together.
class QueueTest : public CustomerTest {
 protected:
  std::vector<Engine::Ref<PembNPC::NPC>> SendThree() { return Send(3); }
  std::vector<Engine::Ref<PembNPC::NPC>> Send(int n) {
    Store().SetStoreClosed(false);
    Stock(3);
    spawner->LimitCharacter = spawner->RandomTotalBuyers = n;
    std::vector<Engine::Ref<PembNPC::NPC>> npcs;
    EXPECT_TRUE(RunUntil([&] { return int(Engine::FindObjectsOfType<PembNPC::NPC>().size()) == n; }, 1));
    Step(2);
    for (auto* n : Engine::FindObjectsOfType<PembNPC::NPC>()) {
      n->StartSequence(n->GoToPose());
      npcs.push_back(n);
    }
    return npcs;
  }
  // How far a customer stands from the place of line index `i` (an arrival counts within 0.5).
  float FromPlace(const PembNPC::NPC& n, int i) {
    Vector3 place = spawner->PayingZone->GetComponent<CashPositionIndex>()->PlaceFor(i);
    Vector3 d = n.Owner()->Position() - place;
    d.y = 0;
    return d.Magnitude();
  }
};

TEST_F(QueueTest, EachStandsOnePlaceBehindTheOneAheadFacingAlongTheHead) {
  auto npcs = SendThree();
  ASSERT_EQ(npcs.size(), 3u);
  ASSERT_TRUE(RunUntil([&] { return npcs[0]->IsArrivedCashier && npcs[1]->IsArrivedCashier && npcs[2]->IsArrivedCashier; }, 30));
  auto* line = spawner->PayingZone->GetComponent<CashPositionIndex>();
  ASSERT_EQ(line->ListNPC.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    auto* n = line->ListNPC[size_t(i)]->GetComponent<PembNPC::NPC>();
    EXPECT_LT(FromPlace(*n, i), 0.55f) << i;
    EXPECT_LT(Engine::Quaternion::Angle(n->Owner()->Rotation(), spawner->PayingZone->Rotation()), 1.f);
  }
}

TEST_F(QueueTest, ACustomerDestroyedInTheLineLetsTheOthersMoveUp) {
  auto npcs = SendThree();
  ASSERT_EQ(npcs.size(), 3u);
  Step(1);
  auto* line = spawner->PayingZone->GetComponent<CashPositionIndex>();
  ASSERT_EQ(line->ListNPC.size(), 3u);
  Engine::Destroy(line->ListNPC[0].Get());
  Step(2);
  ASSERT_EQ(line->ListNPC.size(), 2u);
  std::vector<Engine::Ref<PembNPC::NPC>> left;
  for (auto& o : line->ListNPC) left.push_back(o->GetComponent<PembNPC::NPC>());
  ASSERT_TRUE(RunUntil([&] { return left[0]->IsArrivedCashier && left[1]->IsArrivedCashier; }, 30));
  EXPECT_LT(FromPlace(*left[0], 0), 0.55f);
  EXPECT_LT(FromPlace(*left[1], 1), 0.55f);
}

// More customers than the line has places: the rest wait aside, clear of the
// player's way out from behind the counter and back, and step into the line as it moves up.
TEST_F(QueueTest, AFullLineKeepsTheRestWaitingAsideAndMovesUp) {
  auto* line = spawner->PayingZone->GetComponent<CashPositionIndex>();
  ASSERT_GT(line->Capacity, 0);
  const int n = line->Capacity + 2;
  auto npcs = Send(n);
  ASSERT_EQ(int(npcs.size()), n);
  auto inLine = [&] {
    int k = 0;
    for (auto& c : npcs) k += c && c->IsArrivedCashier;
    return k;
  };
  ASSERT_TRUE(RunUntil([&] { return inLine() == line->Capacity; }, 60));
  StepSeconds(3);
  EXPECT_EQ(inLine(), line->Capacity) << "only as many line up as there are places";
  // The player's way: from behind the counter out to where LEAVE puts it, and on into the store.
  const Vector3 way[] = {Find("CashierTrigger")->Position(), Find("CheckOutPos")->Position(),
                         spawner->TargetWayPoint[0]->Position()};
  auto fromWay = [&](Vector3 p) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < std::size(way); ++i) {
      Vector3 a = way[i], ab = way[i + 1] - a, ap = p - a;
      ab.y = ap.y = 0;
      const float t = std::clamp(Vector3::Dot(ap, ab) / ab.SqrMagnitude(), 0.f, 1.f);
      best = std::min(best, (ap - ab * t).Magnitude());
    }
    return best;
  };
  for (int i = 0; i < n; ++i) {
    auto* c = line->ListNPC[size_t(i)]->GetComponent<PembNPC::NPC>();
    EXPECT_GT(fromWay(c->Owner()->Position()), 1.2f) << i;
    if (i >= line->Capacity) {
      EXPECT_FALSE(c->IsArrivedCashier) << i;
      Vector3 d = c->Owner()->Position() - line->StandFor(i);
      d.y = 0;
      EXPECT_LT(d.Magnitude(), 1.5f) << "waits at its spot " << i;
    }
  }
  // The one at the front leaves: those behind step up a place and the first waiting one lines up.
  Engine::Ref<PembNPC::NPC> waiting = line->ListNPC[size_t(line->Capacity)]->GetComponent<PembNPC::NPC>();
  Engine::Destroy(line->ListNPC[0].Get());
  ASSERT_TRUE(RunUntil([&] { return waiting && waiting->IsArrivedCashier; }, 30));
  StepSeconds(3);
  for (int i = 1; i < line->Capacity; ++i) {
    auto* c = line->ListNPC[size_t(i)]->GetComponent<PembNPC::NPC>();
    Vector3 d = c->Owner()->Position() - line->PlaceFor(i);
    d.y = 0;
    EXPECT_LT(d.Magnitude(), 0.5f) << "stands at place " << i;
  }
}

}  // namespace

namespace {

// The scene as built: customers come from the pavement through the opened entrance.
class EntranceTest : public StoreWorld {
 protected:
  void SetUp() override {
    StoreWorld::SetUp();
    Put("PembLauncher", std::string("done"));
    Launch(0.5);
  }
};

TEST_F(EntranceTest, ACustomerWalksInThroughTheOpenedDoorsToItsStrollingPoint) {
  // The player's interact button puts the swing on the leaf it opens.
  for (const char* leaf : {"door+EntranceLeft", "doorEntranceRight"}) {
    Step(1);
    Find(leaf)->AddComponent<Kestrovanil::Helper::Door>();
    Step(1);
    Find(leaf)->GetComponent<Kestrovanil::Helper::Door>()->CheckDoor();
  }
  StepSeconds(1);
  auto* spawner = Engine::FindObjectOfType<PembNPC>();
  spawner->LimitCharacter = 1;
  StepSeconds(0.2);
  Engine::Ref<PembNPC::NPC> npc = Engine::FindObjectOfType<PembNPC::NPC>();
  ASSERT_TRUE(npc);
  for (int f = 0; f < 60 * 40 && npc && !npc->Arrived; ++f) Step(1);
  ASSERT_TRUE(npc);
  EXPECT_TRUE(npc->Arrived);
  EXPECT_GT(npc->Owner()->Position().z, -8.f);  // inside the front wall
}

// Shut entrance doors never trap a customer: it comes in, turns back at the closed store and leaves.
TEST_F(EntranceTest, WithTheEntranceShutACustomerOfTheClosedStoreComesInAndLeaves) {
  auto* spawner = Engine::FindObjectOfType<PembNPC>();
  spawner->LimitCharacter = 1;
  StepSeconds(0.2);
  Engine::Ref<PembNPC::NPC> npc = Engine::FindObjectOfType<PembNPC::NPC>();
  ASSERT_TRUE(npc);
  spawner->LimitCharacter = 0;  // just this one
  bool inside = false;
  for (int f = 0; f < 60 * 60 && npc; ++f) {
    inside = inside || npc->Owner()->Position().z > -7.5f;
    Step(1);
  }
  EXPECT_TRUE(inside) << "kept outside by the shut doors";
  EXPECT_FALSE(npc) << "never got out again";
  EXPECT_EQ(spawner->TotalItems, 0) << "its place in the cap is free";
}

// The entrance's basket volume is not in the way of the player's view.
TEST_F(EntranceTest, ThePlayerAimsAtTheEntranceThroughTheBasketVolume) {
  auto* player = Engine::FindObjectOfType<PembCharacter>();
  player->_PembController->SetStoreNamed(true);
  player->Owner()->SetPosition({21.75f, 0.17f, -5.6f});
  GameObject* eye = player->CameraTransform.Get();
  GameObject* leaf = Find("door+EntranceLeft");
  const Vector3 target = leaf->Position() + Vector3{0.6f, 1.0f, 0};
  player->Owner()->SetRotation(Engine::Quaternion::Identity());
  eye->SetRotation(Engine::Quaternion::LookRotation(target - eye->Position()));
  Step(2);
  EXPECT_TRUE(Engine::FindObjectOfType<PembController>(true)->LinkerController->BtnInteract->IsShown());
}

}  // namespace
