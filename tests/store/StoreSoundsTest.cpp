// Each action of the store plays its own sound, and only that one: the
// sounds are handed to the doors, the boxes and the player by the scene.
#include <functional>

#include "platform/core/Runtime.h"
#include "platform/window/AudioSource.h"
#include "player/Actions.h"
#include "player/Door.h"
#include "player/PembCharacter.h"
#include "stocking/PembBox.h"
#include "tests/store/StoreWorld.h"

namespace {

// Both lookups return null when the object lacks the component, and Find itself already fails the
// test when the object is missing.
class StoreSoundsTest : public StoreWorld {
 protected:
  Engine::AudioSource* Source(const char* name) {
    Engine::GameObject* o = Find(name);
    return o ? o->GetComponent<Engine::AudioSource>() : nullptr;
  }
  Kestrovanil::Helper::Door* Swing(const char* name) {
    Engine::GameObject* o = Find(name);
    return o ? o->GetComponent<Kestrovanil::Helper::Door>() : nullptr;
  }
};

TEST_F(StoreSoundsTest, EachActionPlaysItsOwnSound) {
  // The save has to be filled before Launch, which boots on it and loads the scene; the box picked
  // up below comes from this record.
  PutShelfWithCerealBox(3);
  Launch(1);
  const char* sounds[] = {"openDoorSound", "doorCloseSound", "Crafting Metallic item 5", "BoxOpenSound",
                          "StoneImpactFround"};
  auto* player = Engine::FindObjectOfType<PembCharacter>();
  auto* box = Engine::FindObjectOfType<PembBox>();
  auto* room = Swing("doorStoreRoom");
  auto* sign = Swing("DoorSign");
  ASSERT_TRUE(player && box && room && sign);
  // The cases share one world and their order matters: the second Interact shuts the door the
  // first one opened, and the landing needs the box that PickUp put in the player's hands.
  struct Case {
    const char* Action;
    std::function<void()> Do;
    double Seconds;  // until the sound starts
    const char* Plays;
  } cases[] = {
      {"a door opens", [&] { room->Interact(&Controller()); }, 0.05, "openDoorSound"},
      {"the door shuts", [&] { room->Interact(&Controller()); }, 0.05, "doorCloseSound"},
      {"the sign turns", [&] { sign->Interact(&Controller()); }, 0.05, "Crafting Metallic item 5"},
      {"a box is taken", [&] { PlayerActions::PickUp(*player, *box); }, 0.05, "BoxOpenSound"},
      {"the box lands", [&] {
         box->SetPosLocated({24, 0.15f, -6}, 0.16f);
         box->IsOnUses(false, player->HolderBox.Get());
       },
       1.05, "StoneImpactFround"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Action);
    // Silencing all five first keeps a sound still ringing from the last case from counting as
    // this one's.
    for (const char* s : sounds)
      if (Engine::AudioSource* a = Source(s)) a->Stop();
    c.Do();
    StepSeconds(c.Seconds);
    // Every source is compared, so an extra sound fails just as a missing one does. Wrapping the
    // name in std::string compares the text, not the pointers.
    for (const char* s : sounds) {
      Engine::AudioSource* a = Source(s);
      ASSERT_NE(a, nullptr) << s;
      EXPECT_EQ(a->IsPlaying(), std::string(s) == c.Plays) << s;
    }
    StepSeconds(1);  // the swing ends before the next press
  }
}

}  // namespace
