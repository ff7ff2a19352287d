// The view decides the HUD's offers: picking up, dropping and emptying a box,
// a row's price, and unpacking furniture.
#include "core/PembLinker.h"
#include "core/StoreRecords.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "player/PembCharacter.h"
#include "stocking/PembReference.h"
#include "stocking/ItemInfo.h"
#include "stocking/PembBox.h"
#include "stocking/PembShelf.h"
#include "stocking/TriggerShelf.h"
#include "tests/store/StoreWorld.h"

namespace {

// Brings up the store from saved records and drives it as a player would: stand, look, press a HUD
// button. Start has to come first in each test, as it launches the store and finds player and
// linker, which are null until then.
class InteractionTest : public StoreWorld {
 protected:
  // The saved values are put in place before Launch, so that the store comes up with them. Records
  // are separated by line breaks.
  void Start(const std::string& records) {
    Put("PembLauncher", std::string("done"));
    Put("GamePlayContainers", records);
    Launch(0.5);
    player = Engine::FindObjectOfType<PembCharacter>();
    linker = Engine::FindObjectOfType<PembLinker>();
  }
  // The camera is aimed only after a step at the new place, because the direction depends on where
  // it stands. The three steps after that let the HUD follow the view before a button is checked.
  void StandAndLook(Engine::Vector3 at, Engine::Vector3 target) {
    player->Owner()->SetPosition(at);
    Step();
    player->CameraTransform->LookAt(target);
    Step(3);
  }
  // Takes a pointer to member and reads the linker at each call, so a test can name a button by
  // its field.
  Engine::Button* B(Engine::Ref<Engine::Button> PembLinker::*field) { return (linker->*field).Get(); }
  std::string Hint() { return Find("NotifyUser")->GetComponent<Engine::Text>()->GetText(); }
  // Uses whichever shelf is found, which is clear only because the records here hold a single one.
  // The index is not checked.
  TriggerShelf* Row(int i) { return Engine::FindObjectOfType<PembShelf>()->Shelfs[size_t(i)].Get(); }

  PembCharacter* player = nullptr;
  PembLinker* linker = nullptr;
};

const std::string kShelf = "Shelf - Single/Single-Shelf/single_shelf/1/0/(22.61, 0.15, -4.411)/(0, 180, 0)";
// The 8 is the number of items in the box: filling six slots later leaves two.
const std::string kCereal =
    "Interactive Box/Cereal General Shelf Box/cereal/0/8/(24.00, 0.20, -6.50)/(0.00, 0.00, 0.00)";

TEST_F(InteractionTest, PickUpCarryAndPutDownABox) {
  Start(kShelf + "\n" + kCereal);
  auto* box = Engine::FindObjectOfType<PembBox>();
  StandAndLook({26, 0.17f, -6.5f}, box->Owner()->Position() + Engine::Vector3{0, 0.15f, 0});
  ASSERT_TRUE(B(&PembLinker::PickUp)->IsShown());
  // With the eraser out, the box is not offered.
  player->SetEraser(true);
  // The offer is worked out while stepping, so a change of tool needs a step or two before it
  // shows on the button.
  Step(2);
  EXPECT_FALSE(B(&PembLinker::PickUp)->IsShown());
  player->SetEraser(false);
  Step(2);
  ASSERT_TRUE(B(&PembLinker::PickUp)->Click());
  EXPECT_TRUE(player->IsHoldingBox());
  EXPECT_EQ(player->BoxHolding.Get(), box);
  // Aim at the floor a little ahead: the drop is offered there.
  player->CameraTransform->LookAt(player->CameraTransform->Position() + Engine::Vector3{-1, -1.2f, 0.6f});
  Step(5);
  ASSERT_TRUE(B(&PembLinker::DropBtn)->IsShown());
  ASSERT_TRUE(B(&PembLinker::DropBtn)->Interactable);
  ASSERT_TRUE(B(&PembLinker::DropBtn)->Click());
  StepSeconds(3);
  EXPECT_FALSE(player->IsHoldingBox());
  EXPECT_EQ(box->Owner()->Parent(), nullptr);
  // PosAfterMoveTo is the previewed place. Height is left out of the comparison, so only the
  // sideways distance counts.
  Engine::Vector3 off = box->Owner()->Position() - box->PosAfterMoveTo;
  off.y = 0;
  EXPECT_LT(off.Magnitude(), 0.3f) << "it lands where the preview was";
}

TEST_F(InteractionTest, FillingFromTheHandAndItsRefusals) {
  Start(kShelf + "\n" + kCereal);
  auto* box = Engine::FindObjectOfType<PembBox>();
  StandAndLook({26, 0.17f, -6.5f}, box->Owner()->Position() + Engine::Vector3{0, 0.15f, 0});
  ASSERT_TRUE(B(&PembLinker::PickUp)->Click());
  // Aim at the shelf's middle row.
  TriggerShelf* row = Row(1);
  // Kept as a value, because each refusal below looks away and then back at this same point.
  const Engine::Vector3 rowAt = row->Owner()->Position() + Engine::Vector3{0, 0.2f, 0};
  StandAndLook({22.6f, 0.17f, -6.2f}, rowAt);
  ASSERT_TRUE(B(&PembLinker::FillShelfBtn)->IsShown());
  EXPECT_TRUE(row->ToggleShelf->ActiveSelf()) << "the row aimed at is highlighted";
  ASSERT_TRUE(B(&PembLinker::FillShelfBtn)->Click());
  // The button must go at once, with no step in between, while the items are still on their way.
  EXPECT_FALSE(B(&PembLinker::FillShelfBtn)->IsShown());
  StepSeconds(3);
  EXPECT_EQ(box->CountItems(), 2) << "six slots take six of eight";
  EXPECT_TRUE(Find("PanelPrices")->ActiveSelf());
  // Filling opened the price panel; it is closed by hand since no price is set in this test.
  Find("PanelPrices")->SetActive(false);

  struct Case {
    const char* Name;
    std::function<void()> Arrange;
    const char* Hint;
  };
  // The cases build on each other and must run in this order. The row is still full of cereal when
  // it is bound to pasta, so the second hint also shows that the product is compared before the
  // free slots are counted.
  const Case cases[] = {
      {"row full", [] {}, "SHELF IS FULL."},
      {"another product", [&] { row->Bind("Pasta General Shelf Box", "pasta"); }, "NEED THE SAME ITEM."},
      {"wrong category", [&] {
         // Unbinds and empties the row, so that neither of the two earlier refusals can apply.
         row->Bind("null", "");
         for (auto& s : row->SlotsMenu)
           if (s->ChildCount()) Engine::Destroy(s->GetChild(0));
         // Only the name changes while the contents stay as they were, so the refusal has to come
         // from the name.
         box->ItemName = "Cereal General Fridge Box";
       },
       "Can not be placed on this shelf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Arrange();
    Step();
    player->CameraTransform->LookAt(Engine::Vector3{22.6f, 3, -9});  // away, then back to the row
    Step(2);
    player->CameraTransform->LookAt(rowAt);
    Step(2);
    // The button is offered even when filling will be refused; the reason comes only with the
    // click.
    ASSERT_TRUE(B(&PembLinker::FillShelfBtn)->IsShown());
    ASSERT_TRUE(B(&PembLinker::FillShelfBtn)->Click());
    EXPECT_EQ(Hint(), c.Hint);
  }
}

TEST_F(InteractionTest, PriceTagOffersTheRowsPriceWithinTheMarketBand) {
  Start(kShelf);
  TriggerShelf* row = Row(0);
  const ShopItem* cereal = nullptr;
  for (auto* i : Controller().Catalogue())
    if (i->NameItem == "Cereal") cereal = i;
  // Two priced items in the first two slots give the row a market price of 10.
  for (int s = 0; s < 2; ++s)
    Engine::Instantiate(cereal->OBJ.Get(), row->SlotsMenu[size_t(s)].Get())->AddComponent<ItemInfo>()->MarketPrice = 10;
  row->Bind("Cereal General Shelf Box", "cereal");
  // The price is in hundredths: 9'00 is 9.00, which the input field shows as "9".
  row->SetPrice(9'00);
  row->UpdateShelfData();
  Engine::GameObject* tag = row->Owner()->FindDeep("PriceTag");
  StandAndLook({22.6f, 0.17f, -6.0f}, tag->Position());
  ASSERT_TRUE(B(&PembLinker::ChangePriceBtn)->IsShown());
  ASSERT_TRUE(B(&PembLinker::ChangePriceBtn)->Click());
  ASSERT_TRUE(Find("PanelPrices")->ActiveSelf());
  auto* field = Find("PriceInput")->GetComponent<Engine::InputField>();
  EXPECT_EQ(field->GetText(), "9");
  EXPECT_EQ(Find("Market Price")->GetComponent<Engine::Text>()->GetText(), "Market Price:   10$");
  auto* confirm = Find("BtnConfirmPrice")->GetComponent<Engine::Button>();
  struct Case {
    const char* Typed;
    const char* Hint;
  };
  // With a market price of 10, 10.01 is too high and 7.99 too low, while 8 is taken. The accepted
  // price has to be last, because it closes the panel that the others need open.
  const Case cases[] = {{"10.01", "PRICE TOO HIGH, NO WAY TO DO IT!"},
                        {"7.99", "PRICE TOO LOW, NO WAY TO DO IT!"},
                        {"-3", "PRICE TOO LOW, NO WAY TO DO IT!"},
                        {"9x", "Enter only numeric value!"},
                        {"8", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    field->SetText(c.Typed);
    ASSERT_TRUE(confirm->Click());
    // Only refusals carry a hint, and each must leave the panel open for another try.
    if (*c.Hint) {
      EXPECT_EQ(Hint(), c.Hint);
      EXPECT_TRUE(Find("PanelPrices")->ActiveSelf());
    }
  }
  EXPECT_FALSE(Find("PanelPrices")->ActiveSelf());
  EXPECT_EQ(row->PriceText(), "8");
  // The new price must reach the items themselves, here the one in the second slot, and not just
  // the tag.
  EXPECT_FLOAT_EQ(row->SlotsMenu[1]->GetChild(0)->GetComponent<ItemInfo>()->Priceitem, 8);
}

TEST_F(InteractionTest, UnpackAndPlaceFurniture) {
  Start(kShelf + "\nBigBox/Double-Fridge/fridge/0/1/(26.00, 0.20, -2.00)/(0.00, 0.00, 0.00)");
  auto* box = Engine::FindObjectOfType<PembBox>();
  StandAndLook({28, 0.17f, -2}, box->Owner()->Position() + Engine::Vector3{0, 0.4f, 0});
  ASSERT_TRUE(B(&PembLinker::UnpackItem)->IsShown());
  ASSERT_TRUE(B(&PembLinker::UnpackItem)->Click());
  EXPECT_TRUE(player->IsHoldingBigBox());
  // Aim at open floor: the ghost follows and the place button is offered.
  player->CameraTransform->LookAt(Engine::Vector3{25, 0.15f, 0});
  Step(4);
  ASSERT_TRUE(B(&PembLinker::PlaceBtn)->IsShown());
  // One press turns the ghost, and the fridge is expected to stand at 90 degrees in the end.
  ASSERT_TRUE(B(&PembLinker::RotateLeft)->Click());
  Step(2);
  ASSERT_TRUE(B(&PembLinker::PlaceBtn)->Interactable) << "the spot is free";
  ASSERT_TRUE(B(&PembLinker::PlaceBtn)->Click());
  Step();
  EXPECT_FALSE(player->IsHoldingBigBox());
  // The hands are empty after one step, but the fridge and its record are given half a second to
  // appear.
  StepSeconds(0.5);
  PembReference* fridge = nullptr;
  for (auto* r : Engine::FindObjectsOfType<PembReference>())
    if (r->Owner()->Name == "Fridge - Double") fridge = r;
  ASSERT_NE(fridge, nullptr);
  EXPECT_NEAR(fridge->Owner()->EulerAngles().y, 90, 0.5f);
  // Read from the saved prefs and not from the scene, so this checks that placing the fridge also
  // updated the save.
  const std::string records = Engine::Prefs::GetString("GamePlayContainers");
  EXPECT_EQ(records.find("BigBox/"), std::string::npos) << "the box's record is gone";
  // The placed fridge is saved under its own name, with 1 where the box's record had 0.
  EXPECT_NE(records.find("Fridge - Double/Double-Fridge/fridge/1/"), std::string::npos) << records;
}

}  // namespace
