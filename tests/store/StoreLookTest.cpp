// What the store's look adds to the scene: lamps, the sign's faces, labelled
// boxes and packs, price tags with their currency.
#include <cmath>

#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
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

// The front wall's windows: the face is open round each pane (the sun and the
// street come through), the wall's collider is whole (nobody walks through).
TEST_F(StoreLookTest, TheFrontWindowsLetTheDaylightInAndKeepEveryoneIn) {
  Launch();
  int panes = 0;
  for (const char* name : {"wallFrontLeft", "wallFrontRight"}) {
    SCOPED_TRACE(name);
    GameObject* wall = Find(name);
    ASSERT_NE(wall, nullptr);
    EXPECT_FALSE(wall->GetComponent<MeshRenderer>()->Enabled()) << "its face is rebuilt round the openings";
    for (GameObject* pane : wall->Children()) {
      if (pane->Name != "WindowGlass") continue;
      ++panes;
      const Vector3 at = pane->Position();
      auto* glass = pane->GetComponent<MeshRenderer>();
      EXPECT_FALSE(glass->CastShadows);
      EXPECT_TRUE(glass->GetMaterial().Transparent);
      // Either half of the pane (the mullion parts them) is open to the sun.
      const float quarter = pane->LossyScale().x / 4;
      for (float x : {at.x - quarter, at.x + quarter})
        for (GameObject* face : wall->Children()) {
          const auto* r = face->GetComponent<MeshRenderer>();
          if (face == pane || !r || !r->Enabled() || !r->CastShadows) continue;
          const Vector3 c = face->Position(), h = face->LossyScale() * 0.5f;
          EXPECT_FALSE(std::fabs(x - c.x) < h.x && std::fabs(at.y - c.y) < h.y) << face->Name << " shuts the pane at x " << x;
        }
      // A walker at the pane's height is stopped by the wall itself, from either side.
      for (float dir : {1.f, -1.f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(at - Vector3{0, 0, dir}, {0, 0, dir}, hit, 2));
        EXPECT_EQ(hit.Hit->Owner(), wall);
      }
    }
  }
  EXPECT_GE(panes, 3);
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
