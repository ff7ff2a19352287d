// Paying for the basket, the countdown, and the goods at the door.
#include <algorithm>

#include "core/StoreRecords.h"
#include "core/Wallet.h"
#include "stocking/PembBox.h"
#include "tests/purchasing/ShopWorld.h"

namespace {

// Follows an order from the basket through payment and the countdown to the boxes at the door.
// Order fills the basket, OrderBtn or OrderBasket pays for it, and stepping time brings the goods,
// which the tests then find as PembBox objects. The restart tests work on the PendingDelivery text
// in the save: its first line is the arrival time by the wall clock in seconds, and each further
// line is one box.
class DeliveryTest : public ShopWorld {
 protected:
  void Order(const std::string& name, int count) {
    Engine::GameObject* row = Row(name);
    ASSERT_NE(row, nullptr) << name;
    // The clicks add to the count the row already shows. A row keeps its count after an add, so a
    // second call for the same product would order more than `count`.
    for (int i = 0; i < count; ++i) Control(row, "+")->Click();
    ASSERT_TRUE(Control(row, "AddToCart")->Click());
  }
  std::vector<PembBox*> Boxes() { return Engine::FindObjectsOfType<PembBox>(); }
};

TEST_F(DeliveryTest, OrderingPaysThenBoxesArriveAtTheDoor) {
  OpenComputer();
  Order("Cereal", 2);
  // Having exactly the price must be enough, and it leaves a balance of 0.
  Kestrovanil::Wallet::SetBalance(computer->BasketTotal());  // exactly the total
  ASSERT_TRUE(Find("OrderBtn")->GetComponent<Engine::Button>()->Click());
  EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat("CashValue"), 0);
  EXPECT_EQ(Lines(), 0);
  ASSERT_TRUE(Engine::FindObjectOfType<DeliveryItems>()->DeliveryInProcess());
  EXPECT_TRUE(Find("PanelDeliveryTime")->ActiveSelf());
  // The wait differs between orders, within 29 to 59 seconds, so the later steps are measured from
  // the value read here.
  const float wait = Engine::FindObjectOfType<DeliveryItems>()->SecondsLeft();
  EXPECT_GE(wait, 29);
  EXPECT_LE(wait, 59);
  // Adding is refused while the delivery runs.
  Control(Row("Pasta"), "+")->Click();
  Control(Row("Pasta"), "AddToCart")->Click();
  EXPECT_EQ(Hint(), "Previous delivery is in process.");
  EXPECT_EQ(Lines(), 0);
  // Leaves about 6.5 seconds, which the timer shows as 0:7, without a leading zero.
  StepSeconds(wait - 6.5);
  EXPECT_EQ(Find("Deliverytimer")->GetComponent<Engine::Text>()->GetText(), "Next Delivery in:    0:7");
  EXPECT_TRUE(Boxes().empty());
  StepSeconds(9);
  EXPECT_FALSE(Engine::FindObjectOfType<DeliveryItems>()->DeliveryInProcess());
  auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (auto* b : boxes) {
    EXPECT_EQ(b->ItemName, "Cereal General Shelf Box");
    EXPECT_EQ(b->FilledSlots(), 12);
    EXPECT_FLOAT_EQ(b->PriceItem, 2.2f);
    EXPECT_LT(b->Owner()->Position().z, -8.5f) << "at the door, outside";
  }
  EXPECT_EQ(Find("storeEmpty")->GetComponentInChildren<Engine::Text>()->GetText(), "Delivery Arrived at your door!");
  StepSeconds(0.5);
  EXPECT_EQ(Kestrovanil::StoreRecords::ReadRecords().size(), 2u) << "each box has a record of its own";
}

TEST_F(DeliveryTest, RefusalsForAnEmptyBasketAndTooLittleMoney) {
  OpenComputer(10);
  computer->OrderBasket();
  EXPECT_EQ(Hint(), "Bucket is empty! Add to bucket first.");
  // One box of cereal costs 26.4, more than the 10 in hand.
  Order("Cereal", 1);
  computer->OrderBasket();
  EXPECT_EQ(Hint(), "NO ENOUGH MONEY.");
  EXPECT_TRUE(computer->NoEnoughMoney->Owner()->ActiveSelf());
  EXPECT_EQ(Lines(), 1) << "the basket is kept";
  EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat("CashValue"), 10);
}

TEST_F(DeliveryTest, FurnitureBoxesCountTheirKind) {
  OpenComputer(1000);
  ShowTab("Furniture");
  // Single items have no count to choose, so each click adds one piece.
  for (int i = 0; i < 3; ++i) Control(Row("Single-Shelf"), "AddToCart")->Click();
  computer->OrderBasket();
  // Longer than the longest wait of 59 seconds.
  StepSeconds(61);
  std::vector<int> counts;
  for (auto* b : Boxes()) counts.push_back(b->CountItems());
  // The boxes are found in no promised order, so the numbers are sorted before they are compared:
  // three boxes of one kind carry 0, 1 and 2.
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 2}));
}

// The game ends during the countdown: the paid lines and their arrival time
// are in the save, and the next start delivers them, at once when due.
TEST_F(DeliveryTest, AStoredDeliveryArrivesAfterARestart) {
  // One delivery fell due while the game was closed, the other is still on its way at the restart.
  for (const int64_t arrivesIn : {int64_t(-120), int64_t(20)}) {  // seconds from now, by the wall clock
    SCOPED_TRACE(arrivesIn);
    // A new save for each pass, so the second starts without the first one's box records and
    // payment.
    save = std::make_shared<Save>();
    OpenComputer();
    Order("Cereal", 1);
    ASSERT_TRUE(Find("OrderBtn")->GetComponent<Engine::Button>()->Click());
    Step();
    const std::string stored = Engine::Prefs::GetString("PendingDelivery");
    // The stored line holds the product, its box name, its icon, 12 units and the unit price of
    // 220 cents, separated by tabs.
    ASSERT_NE(stored.find("\nCereal\tCereal General Shelf Box\tcereal\t12\t220\t0"), std::string::npos) << stored;
    // The running game is ended before its save is edited, so it cannot write over the change. The
    // edit swaps the first line, the arrival time, and keeps the goods as stored.
    rt_.reset();
    (*save)["PendingDelivery"] = std::to_string(PendingOrder::WallClock() + arrivesIn) + stored.substr(stored.find('\n'));

    Launch(0);
    if (arrivesIn > 0) {
      StepSeconds(double(arrivesIn) - 2);
      EXPECT_TRUE(Engine::FindObjectOfType<DeliveryItems>()->DeliveryInProcess()) << "no new order before these goods are in";
      EXPECT_TRUE(Boxes().empty());
    }
    // At most 240 frames, four seconds at 60 a second, so goods that never come fail the next
    // check instead of looping forever.
    int frames = 0;
    while (Boxes().empty() && frames++ < 240) Step();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0]->FilledSlots(), 12);
    // In the frame the box appears, its record replaces the stored delivery.
    EXPECT_EQ(Kestrovanil::StoreRecords::ReadRecords().size(), 1u);
    EXPECT_EQ(Engine::Prefs::GetString("PendingDelivery"), "");
    EXPECT_FALSE(Engine::FindObjectOfType<DeliveryItems>()->DeliveryInProcess());
    // The 500 in cash is 50000 cents; less one box at 2640 that leaves 47360, and the restart must
    // not charge again.
    EXPECT_EQ(Kestrovanil::Wallet::Balance(), 50000 - 2640) << "paid once";
  }
}

TEST_F(DeliveryTest, StoredGoodsTheCatalogueNoLongerHasAreRefunded) {
  // An arrival time of 0 is long past, so the goods are due at once. The Gone line is 3 units at
  // 150 cents, which makes the refund of 450.
  Put("PendingDelivery", std::string("0\nGone\tGone Box\tgone\t3\t150\t0\n"
                                     "Cereal\tCereal General Shelf Box\tcereal\t12\t220\t0"));
  OpenComputer();
  StepSeconds(0.5);
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Kestrovanil::Wallet::Balance(), 50000 + 450);
  EXPECT_EQ(Engine::Prefs::GetString("PendingDelivery"), "");
}

// The refund and the lines left to deliver are saved together: a game that
// ends before the rest arrives pays nothing back a second time.
TEST_F(DeliveryTest, AStoredRefundIsPaidOnceThoughTheGameEndsBeforeTheRestArrives) {
  // Fifty seconds ahead leaves room for the refund and a restart before the cereal arrives.
  Put("PendingDelivery", std::to_string(PendingOrder::WallClock() + 50) +
                             "\nGone\tGone Box\tgone\t3\t150\t0\n"
                             "Cereal\tCereal General Shelf Box\tcereal\t12\t220\t0");
  OpenComputer();
  StepSeconds(1);
  ASSERT_TRUE(Boxes().empty());
  EXPECT_EQ(Kestrovanil::Wallet::Balance(), 50000 + 450);
  const std::string kept = Engine::Prefs::GetString("PendingDelivery");
  // The refunded line has to leave the stored text, since a line still there would be refunded
  // again at the next launch.
  EXPECT_EQ(kept.find("Gone"), std::string::npos) << kept;
  rt_.reset();
  Launch(1);
  EXPECT_EQ(Kestrovanil::Wallet::Balance(), 50000 + 450) << "refunded once";
  StepSeconds(60);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0]->FilledSlots(), 12);
}

}  // namespace
