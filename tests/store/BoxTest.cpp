// Boxes: carrying, putting down, and the trash bin.
#include "platform/core/Runtime.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "player/PembCharacter.h"
#include "stocking/PembBox.h"
#include "tests/store/StoreWorld.h"

namespace {

// Drives a box through carrying, resting, sliding and the trash bin, and compares the physics
// result with the saved record. WithBox writes a single box record, launches the store from it and
// leaves the rebuilt box in the fixture. The tests then step simulated time and read the pose from
// the box and the saved text from Records. WithBox has to run first, since the box pointer is null
// until then and is replaced on a second call.
class BoxTest : public StoreWorld {
 protected:
  void WithBox(int units, Engine::Vector3 at) {
    Put("PembLauncher", std::string("done"));
    char pos[64];
    std::snprintf(pos, sizeof pos, "(%.2f, %.2f, %.2f)", double(at.x), double(at.y), double(at.z));
    Put("GamePlayContainers", "Interactive Box/Cereal General Shelf Box/cereal/0/" + std::to_string(units) + "/" +
                                  pos + "/(0.00, 0.00, 0.00)");
    Launch(0.1);
    box = Engine::FindObjectOfType<PembBox>();
    ASSERT_NE(box, nullptr);
  }
  std::string Records() { return Engine::Prefs::GetString("GamePlayContainers"); }
  PembBox* box = nullptr;
};

TEST_F(BoxTest, TakenThenPutDownLandsAMetreAboveTheMarkAndFalls) {
  WithBox(3, {20, 0.2f, -9.4f});
  StepSeconds(1);
  auto* player = Engine::FindObjectOfType<PembCharacter>();
  box->IsOnUses(true, player->HolderBox.Get());
  EXPECT_TRUE(Engine::FindObjectOfType<PembCharacter>()->IsHoldingBox());
  EXPECT_EQ(player->BoxHolding.Get(), box);
  EXPECT_EQ(box->Owner()->Parent(), player->HolderBox.Get());
  box->SetPosLocated({24, 0.15f, -6}, 0.16f);
  box->IsOnUses(false, player->HolderBox.Get());
  // The release takes a second: 0.9 s is just short of it, and the next 0.15 s reach 1.05 s, so
  // the box has barely begun to fall when its height is read.
  StepSeconds(0.9);
  EXPECT_TRUE(Engine::FindObjectOfType<PembCharacter>()->IsHoldingBox()) << "still in the hands for a second";
  StepSeconds(0.15);
  EXPECT_FALSE(Engine::FindObjectOfType<PembCharacter>()->IsHoldingBox());
  EXPECT_EQ(box->Owner()->Parent(), nullptr);
  EXPECT_GT(box->Owner()->Position().y, 0.9f);
  StepSeconds(3);
  EXPECT_NEAR(box->Owner()->Position().x, 24, 0.05f);
  EXPECT_LT(box->Owner()->Position().y, 0.3f) << "dropped the last metre onto the floor";
  // The new pose is saved once it rests.
  EXPECT_NE(Records().find("/(24.00, 0.1"), std::string::npos) << Records();
}

// A box left standing costs the frame nothing (its body and its record upkeep
// asleep), yet a push wakes both: it is saved where it stops again.
TEST_F(BoxTest, ABoxAtRestPushedAwayIsSavedWhereItStops) {
  WithBox(3, {24, 0.2f, -6});
  StepSeconds(4);
  auto* rb = box->Owner()->GetComponent<Engine::Rigidbody>();
  // Both must be asleep before the push, or the later save would not show that the push woke them.
  ASSERT_TRUE(rb->IsSleeping());
  ASSERT_TRUE(box->Sleeping());
  rb->SetVelocity({0, 0, 3});
  StepSeconds(4);
  const float z = box->Owner()->Position().z;
  EXPECT_GT(z, -8.9f) << "it slid";
  char at[32];
  // Built to match the end of the saved position: z = -4.5 gives ", -4.50)/".
  std::snprintf(at, sizeof at, ", %.2f)/", double(z));
  EXPECT_NE(Records().find(at), std::string::npos) << Records();
}

TEST_F(BoxTest, TrashThrowsFullBoxesBackAndRemovesEmptyOnesOnce) {
  WithBox(1, {35.2f, 0.75f, 2.6f});
  const Engine::Vector3 start = box->Owner()->Position();
  StepSeconds(1);
  Engine::Ref<PembBox> ref(box);
  ASSERT_TRUE(ref) << "a box with a unit left is not removed";
  Engine::Vector3 moved = box->Owner()->Position() - start;
  // Height is dropped so that falling does not count as being pushed.
  moved.y = 0;
  EXPECT_GT(moved.Magnitude(), 0.5f) << "pushed out of the bin";

  // Without this the second launch would also start from what the first one saved.
  save->clear();
  WithBox(0, {35.2f, 0.75f, 2.6f});
  Engine::Ref<PembBox> empty(box);
  StepSeconds(0.1);
  ASSERT_TRUE(empty);
  StepSeconds(0.5);
  EXPECT_FALSE(empty) << "removed 0.2 s after it landed in the bin";
  EXPECT_EQ(Records(), "");
  int toasts = 0;
  for (auto* t : Engine::FindObjectsOfType<Engine::Text>())
    toasts += t->GetText() == "Cereal General Shelf Box HAS REMOVED";
  EXPECT_EQ(toasts, 1) << "scheduled once, however many physics steps it spent in the bin";
}

}  // namespace
