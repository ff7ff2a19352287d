// The colour panel: opening it, live repaint from its sliders, the colour kept across restarts, and back.
#include "platform/core/Prefs.h"
#include "platform/ui/Slider.h"
#include "platform/window/MeshRenderer.h"
#include "tests/upkeep/UpkeepWorld.h"
#include "upkeep/PembColorPanel.h"

namespace {

class ColorTest : public UpkeepWorld {
 protected:
  PembCustomColor& Paint() { return *Engine::FindObjectOfType<PembCustomColor>(true); }
  Engine::Slider* Channel(const char* name) { return Find(name)->GetComponent<Engine::Slider>(); }
  // Every paintable surface shows `c` on its painted material.
  void ExpectPainted(Engine::Color c) {
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(Paint().Renders.empty());
    for (auto& r : Paint().Renders) {
      ASSERT_TRUE(r);
      // Same choice as the paint itself: the second material where there is one, otherwise the
      // only one.
      const Engine::Material& m = r->Materials.size() > 1 ? r->Materials[1] : r->Materials[0];
      // The colour is read both as the named property and as the main colour, so the two must stay
      // in step.
      EXPECT_EQ(m.GetColor("_Color"), c) << r->Owner()->Path();
      EXPECT_EQ(m.MainColor(), c) << r->Owner()->Path();
    }
  }
};

TEST_F(ColorTest, SlidersRepaintTheStoreLiveAndTheColourOutlivesARestart) {
  LaunchAgain();
  ExpectPainted({1, 0, 0, 1});  // the first-launch red, painted at start-up
  LaunchAgain();
  ExpectPainted({1, 0, 0, 1});
  std::vector<Engine::Color> firstMaterials;
  for (auto& r : Paint().Renders) firstMaterials.push_back(r->Materials[0].MainColor());

  ASSERT_TRUE(Press("Customization"));
  EXPECT_TRUE(Shown("PanelColorize"));
  for (const char* hidden : {"PanelComputer", "PanelJoystick"}) EXPECT_FALSE(Shown(hidden)) << hidden;
  // The sliders start from the stored colour.
  EXPECT_FLOAT_EQ(Channel("ValueR")->Value(), 1);
  EXPECT_FLOAT_EQ(Channel("ValueG")->Value(), 0);

  Channel("ValueR")->SetValue(0);
  Channel("ValueG")->SetValue(1);
  Channel("ValueB")->SetValue(0);
  Step();
  ExpectPainted({0, 1, 0, 1});
  // A surface under its paint keeps its colour (the store's bands have only the paint now).
  size_t i = 0;
  for (auto& r : Paint().Renders) {
    if (r->Materials.size() > 1) {
      EXPECT_EQ(r->Materials[0].MainColor(), firstMaterials[i]) << "the first of two materials keeps its colour";
    }
    ++i;
  }
  EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat("_Colorg"), 1);
  EXPECT_FLOAT_EQ(Engine::Prefs::GetFloat("_Colorr"), 0);

  ASSERT_TRUE(Press("BtnBack"));
  EXPECT_FALSE(Shown("PanelColorize"));
  for (const char* back : {"PanelComputer", "PanelCustomize", "PanelJoystick"}) EXPECT_TRUE(Shown(back)) << back;
  // Closed, the panel no longer paints: a stray slider move waits for the next opening.
  Channel("ValueB")->SetValue(1);
  Step();
  ExpectPainted({0, 1, 0, 1});

  Engine::Prefs::SetFloat("_Colorb", 0);
  Step();
  LaunchAgain();
  ExpectPainted({0, 1, 0, 1});
}

TEST_F(ColorTest, PaintGoesOnTheSecondMaterialOrTheOnlyOne) {
  LaunchStore(1, 500);
  Engine::GameObject* obj = Engine::GameObject::Create("Probe");
  auto* one = Engine::GameObject::Create("One", obj)->AddComponent<Engine::MeshRenderer>();
  one->Materials = {Engine::Material({0.2f, 0.2f, 0.2f, 1})};
  auto* two = Engine::GameObject::Create("Two", obj)->AddComponent<Engine::MeshRenderer>();
  two->Materials = {Engine::Material({0.2f, 0.2f, 0.2f, 1}), Engine::Material({0.4f, 0.4f, 0.4f, 1})};
  auto* none = Engine::GameObject::Create("None", obj)->AddComponent<Engine::MeshRenderer>();
  none->Materials.clear();
  const Engine::Color blue{0, 0, 1, 1};
  // The list also holds a renderer without materials and a null entry. Both must be skipped
  // without stopping the paint on the others, and the empty one must not gain a material.
  PembColorPanel::ApplyColor({one, two, none, nullptr}, blue);
  EXPECT_EQ(one->Materials[0].MainColor(), blue);
  EXPECT_EQ(two->Materials[0].MainColor(), (Engine::Color{0.2f, 0.2f, 0.2f, 1}));
  EXPECT_EQ(two->Materials[1].MainColor(), blue);
  EXPECT_TRUE(none->Materials.empty());
}

TEST_F(ColorTest, PaintButtonOnTheUpgradeScreenOpensThePanel) {
  LaunchStore(1, 500);
  // Here the panel is reached through the computer's upgrade screen, not from the Customization
  // button, and the back button must lead to that screen again.
  ASSERT_TRUE(Press("Shop"));
  ASSERT_TRUE(Press("BtnPaint"));
  EXPECT_TRUE(Shown("PanelColorize"));
  EXPECT_FALSE(Shown("PanelComputer"));
  ASSERT_TRUE(Press("BtnBack"));
  EXPECT_TRUE(Shown("PanelCustomize")) << "back where the player came from";
}

}  // namespace
