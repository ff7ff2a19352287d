// What the store's look adds to the scene: lamps, the sign's faces, labelled
// boxes and packs, price tags with their currency.
#include "platform/window/Lighting.h"
#include "platform/window/MeshRenderer.h"
#include "platform/window/Textures.h"
#include "platform/window/WorldLabels.h"
#include "stocking/PembBox.h"
#include "tests/store/StoreWorld.h"

namespace {
using namespace Engine;

class StoreLookTest : public StoreWorld {
 protected:
  // The words on the picture of the object's first material, or "-" without one.
  static std::string Words(GameObject* o) {
    auto* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
    const int t = r ? r->GetMaterial().Texture : -1;
    return t >= 0 ? Textures::Recipe(t).Text : "-";
  }
};

TEST_F(StoreLookTest, TheSignReadsOpenAndClosedAndLampsLightTheStore) {
  Launch();
  EXPECT_EQ(Words(Find("CloseStatus")), "CLOSED");
  EXPECT_EQ(Words(Find("OpenStatus")), "OPEN");
  int lamps = 0;
  for (const Light* l : Light::AllEnabled()) lamps += l->Type == LightType::Point;
  EXPECT_GE(lamps, 4);
  ASSERT_NE(Light::Main(), nullptr) << "the sun still gives the shadows";
  auto* ceiling = Find("Ceiling")->GetComponent<MeshRenderer>();
  EXPECT_TRUE(ceiling->CastShadows) << "daylight comes in through the door, the lamps light the rest";
  EXPECT_TRUE(RenderSettings::Sky().Shown) << "the sky shows through the door";
}

TEST_F(StoreLookTest, BoxesAndPacksShowTheirProduct) {
  Put("PembLauncher", std::string("done"));
  Put("GamePlayContainers",
      std::string("Interactive Box/Cereal General Shelf Box/cereal/0/8/(20.00, 0.20, -9.40)/(0.00, 90.00, 0.00)\n"
                  "Interactive Box/Apples Wooden Fruit Crate/apples/0/0/(21.00, 0.20, -9.40)/(0.00, 0.00, 0.00)"));
  Launch();
  PembBox* cereal = nullptr;
  PembBox* empty = nullptr;
  for (PembBox* b : FindObjectsOfType<PembBox>()) (b->Items.empty() ? empty : cereal) = b;
  ASSERT_TRUE(cereal && empty);
  GameObject* label = cereal->Owner()->FindDeep("Label");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->ActiveInHierarchy());
  EXPECT_EQ(Words(label), "Cereal");
  EXPECT_FALSE(empty->Owner()->FindDeep("Label")->ActiveSelf()) << "an empty box has nothing to show";
  // Its packs carry the same name.
  GameObject* unit = cereal->Slots[0]->GetChild(0);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(Words(unit->Find("Body")), "Cereal");
}

TEST_F(StoreLookTest, PriceTagsShowTheirCurrency) {
  Launch();  // a first launch: the starter shelves stand in the store
  GameObject* tag = Find("PriceTag");
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(WorldLabels::Format(*tag, "3"), "3.00$");
  EXPECT_EQ(WorldLabels::Format(*tag, "2.5"), "2.50$");
  EXPECT_EQ(WorldLabels::Format(*tag, ""), "") << "an unpriced row shows nothing";
  EXPECT_EQ(WorldLabels::Format(*Find("CloseStatus"), "2.5"), "2.5") << "only price tags";
}

}  // namespace
