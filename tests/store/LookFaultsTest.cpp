// What a player saw wrong in the store's look.
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/window/MeshRenderer.h"
#include "player/Door.h"
#include "tests/store/StoreWorld.h"

namespace {
using namespace Engine;

class LookFaultsTest : public StoreWorld {};

bool Shown(GameObject* o) {
  auto* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
  return r && r->IsActiveAndEnabled();
}

TEST_F(LookFaultsTest, TheSignShowsOneFaceThroughoutItsTurns) {
  Launch();
  GameObject* closed = Find("CloseStatus");
  GameObject* open = Find("OpenStatus");
  ASSERT_TRUE(closed && open);
  auto* door = closed->Parent()->GetComponent<Kestrovanil::Helper::Door>();
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(Shown(closed) && !Shown(open)) << "the store starts closed";
  for (bool opening : {true, false}) {
    door->CheckDoor();
    for (int frame = 0; frame < 60; ++frame) {
      StepSeconds(1.0 / 60);
      ASSERT_NE(Shown(closed), Shown(open)) << "frame " << frame << ": the two faces show at once";
    }
    EXPECT_EQ(Shown(open), opening);
  }
}

TEST_F(LookFaultsTest, SoundTogglesReadOnOrOff) {
  Launch();
  Find("PanelSettings")->SetActive(true);
  Step();
  for (const char* name : {"MusicToggle", "SoundToggle", "EffectToggle"}) {
    SCOPED_TRACE(name);
    GameObject* toggle = Find(name);
    auto* icon = toggle->GetChild(0)->GetComponent<Image>();
    auto* state = toggle->GetChild(0)->Find("State")->GetComponent<Text>();
    for (int press = 0; press < 2; ++press) {
      const bool on = icon->Sprite.ends_with("_on");
      EXPECT_EQ(state->GetText(), on ? "ON" : "OFF");
      ASSERT_TRUE(toggle->GetComponent<Button>()->Click());
      Step();
      EXPECT_NE(icon->Sprite.ends_with("_on"), on) << "a press switches it";
    }
  }
}

}  // namespace
