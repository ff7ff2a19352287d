// The basket list: one line per product with its boxes counted, while the
// order keeps one line per box.
#include "tests/purchasing/ShopWorld.h"

namespace {

class BasketLinesTest : public ShopWorld {
 protected:
  // The shown basket lines, name and price, top to bottom.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    Engine::GameObject* list = computer->BasketSall->Parent();
    for (int c = 1; c < list->ChildCount(); ++c) {
      Engine::GameObject* line = list->GetChild(c);
      if (line->IsDestroying() || !line->ActiveSelf()) continue;
      out.push_back(line->GetChild(0)->GetComponent<Engine::Text>()->GetText() + " | " +
                    line->GetChild(2)->GetComponent<Engine::Text>()->GetText());
    }
    return out;
  }
  void Add(const std::string& product, int boxes) {
    Engine::GameObject* row = Row(product);
    ASSERT_NE(row, nullptr) << product;
    // The row keeps its count after an add: back to 0 first.
    for (int i = 0; i < 12; ++i) Control(row, "-")->Click();
    for (int i = 0; i < boxes; ++i) Control(row, "+")->Click();
    ASSERT_TRUE(Control(row, "AddToCart")->Click());
  }
};

TEST_F(BasketLinesTest, OneLinePerProductCountsItsBoxes) {
  OpenComputer();
  Add("Cereal", 2);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Cereal General Shelf Box\n2 boxes of 12 | 52.8$"});
  Add("Pasta", 1);
  Add("Cereal", 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Cereal General Shelf Box\n3 boxes of 12 | 79.2$",
                                               "Pasta General Shelf Box\n1 box of 12 | 16.8$"}));
  // The order still holds a line per box, and five at most.
  EXPECT_EQ(Lines(), 4);
  Add("Pasta", 3);
  EXPECT_EQ(Lines(), 5);
  EXPECT_EQ(Hint(), "Max order 5 boxes.");
  EXPECT_EQ(Shown()[1], "Pasta General Shelf Box\n2 boxes of 12 | 33.6$");
  EXPECT_EQ(computer->BasketTotal(), 3 * 2640 + 2 * 1680);
  // A cleared basket starts its lines again, also within the frame.
  computer->ClearAllBasket();
  Add("Pasta", 2);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Pasta General Shelf Box\n2 boxes of 12 | 33.6$"});
}

TEST_F(BasketLinesTest, PiecesOfFurnitureAreCountedAsPieces) {
  OpenComputer(5000);
  ShowTab("Furniture");
  Engine::GameObject* shelf = Row("Single-Shelf");
  ASSERT_NE(shelf, nullptr);
  ASSERT_TRUE(Control(shelf, "AddToCart")->Click());
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("\n1 piece | "), std::string::npos) << Shown()[0];
  ASSERT_TRUE(Control(shelf, "AddToCart")->Click());
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("\n2 pieces | "), std::string::npos) << Shown()[0];
  EXPECT_EQ(Lines(), 2);
}

}  // namespace
