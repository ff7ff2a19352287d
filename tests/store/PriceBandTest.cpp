// Every product's price bands, on the first-price panel and on PRICE: both
// ends are accepted, a cent outside is refused, and the till bills the price set.
#include <string>
#include <vector>

#include "core/PembBackend.h"
#include "core/PembUI.h"
#include "core/Wallet.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "player/Actions.h"
#include "player/PembCharacter.h"
#include "stocking/ItemInfo.h"
#include "stocking/PembBox.h"
#include "stocking/PembShelf.h"
#include "stocking/ShelfFill.h"
#include "stocking/TriggerShelf.h"
#include "tests/store/StoreWorld.h"

namespace {

using Kestrovanil::Cents;
using Kestrovanil::Wallet;
using ObjRefs = std::vector<Engine::Ref<Engine::GameObject>>;

constexpr const char* kLow = "PRICE TOO LOW, NO WAY TO DO IT!";
constexpr const char* kHigh = "PRICE TOO HIGH, NO WAY TO DO IT!";

class PriceBandTest : public StoreWorld {
 protected:
  // A shelf, and a box of 12 of every product on the floor beside it.
  void SetUp() override {
    StoreWorld::SetUp();
    Put("PembLauncher", std::string("done"));
    Launch(0.1);
    std::string records = "Shelf - Single/Single-Shelf/single_shelf/1/0/(22.61, 0.15, -4.411)/(0, 180, 0)";
    int i = 0;
    for (const ShopItem* item : Controller().Catalogue()) {
      if (item->DescriptionItem == " Furniture") continue;
      char pose[64];
      std::snprintf(pose, sizeof pose, "(%.2f, 0.30, %.2f)", 18 + (i % 5) * 0.8, -9.4 + (i / 5) * 0.8);
      records += "\nInteractive Box/" + item->NameItem + item->DescriptionItem + "/" + item->ImageIcon + "/0/12/" +
                 pose + "/(0, 0, 0)";
      ++i;
    }
    Put("GamePlayContainers", records);
    Launch(1);
    for (const ShopItem* item : Controller().Catalogue())
      if (item->DescriptionItem != " Furniture") products.push_back(item);
    row = Engine::FindObjectOfType<PembShelf>()->Shelfs[0].Get();
    player = Engine::FindObjectOfType<PembCharacter>();
    ASSERT_TRUE(row && player);
  }
  PembBox* BoxOf(const ShopItem& item) {
    for (PembBox* b : Engine::FindObjectsOfType<PembBox>())
      if (b->ItemName == item.NameItem + item.DescriptionItem) return b;
    return nullptr;
  }
  // Empties the row, then fills it from `box` and lets the units land.
  void Refill(PembBox& box) {
    for (auto& s : row->SlotsMenu)
      if (s->ChildCount() > 0) Engine::Destroy(s->GetChild(0));
    Step();
    row->TakeItem(row->SlotsMenu[0].Get());
    ObjRefs units, free;
    for (auto& s : box.Slots)
      if (s->ChildCount() > 0) units.push_back(s->GetChild(0));
    for (auto& s : row->SlotsMenu) free.push_back(s.Get());
    Controller().Owner()->GetComponent<ShelfFill>()->SetSmoothTransform(units, free, &box, row);
    StepSeconds(3);
  }
  struct Try {
    std::string Typed;
    const char* Hint;  // null: accepted
  };
  // Types each entry into the open panel and confirms it.
  void Confirm(const std::vector<Try>& tries) {
    auto* field = Find("PriceInput")->GetComponent<Engine::InputField>();
    auto* confirm = Find("BtnConfirmPrice")->GetComponent<Engine::Button>();
    auto* hint = Find("NotifyUser")->GetComponent<Engine::Text>();
    for (const Try& t : tries) {
      SCOPED_TRACE(t.Typed);
      ASSERT_TRUE(Find("PanelPrices")->ActiveSelf());
      hint->SetText("");
      field->SetText(t.Typed);
      Step();
      ASSERT_TRUE(confirm->Click());
      if (t.Hint) {
        EXPECT_EQ(hint->GetText(), t.Hint);
        EXPECT_TRUE(Find("PanelPrices")->ActiveSelf()) << "a refused price leaves the panel open";
        continue;
      }
      EXPECT_FALSE(Find("PanelPrices")->ActiveSelf());
      float typed = 0;
      ASSERT_TRUE(Kestrovanil::PembBackend::TryParseFloat(t.Typed, typed));
      EXPECT_EQ(row->PriceText(), Wallet::General(Wallet::FromDollars(typed)));
      auto* info = row->SlotsMenu[0]->GetChild(0)->GetComponent<ItemInfo>();
      EXPECT_EQ(Wallet::FromDollars(info->Priceitem), Wallet::FromDollars(typed)) << "what the till bills";
    }
  }

  std::vector<const ShopItem*> products;
  TriggerShelf* row = nullptr;
  PembCharacter* player = nullptr;
};

TEST_F(PriceBandTest, BothEndsOfEveryProductsBandsAreAcceptedAndACentOutsideIsRefused) {
  ASSERT_GE(products.size(), 10u);
  for (const ShopItem* item : products) {
    SCOPED_TRACE(item->NameItem);
    PembBox* box = BoxOf(*item);
    ASSERT_NE(box, nullptr);
    const Cents cost = Wallet::FromDollars(item->PriceItem), market = cost + 200;
    auto text = [](Cents c) { return Wallet::General(c); };
    // The first price: from the cost up to the cost + 2.
    Refill(*box);
    Confirm({{text(cost - 1), kLow}, {text(market + 1), kHigh}, {text(market), nullptr}});
    // PRICE: from the market price - 2 up to the market price.
    PlayerActions::OpenPrice(*player, *row);
    EXPECT_EQ(Find("Market Price")->GetComponent<Engine::Text>()->GetText(), "Market Price:   " + text(market) + "$");
    Confirm({{text(cost - 1), kLow}, {text(market + 1), kHigh}, {text(cost), nullptr}});
    PlayerActions::OpenPrice(*player, *row);
    Confirm({{text(market), nullptr}});
    // The first price's bottom, typed as the till writes it rather than as suggested.
    Refill(*box);
    Confirm({{Wallet::Plain(cost), nullptr}});
  }
}

}  // namespace
