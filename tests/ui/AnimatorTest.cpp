/*
 * Drives Animator and LegacyAnimation through their public calls and checks the state names, clip
 * times and child transforms that come out. The parameter and layer tests use a bare Animator and
 * move it by hand with Advance, so each time step is exact. The others load a scene and step whole
 * frames, which lets the components pose child objects found by name. The three scene tests of
 * Animator share one model, whose rest values (body height 1, card scale 0.1) are the numbers they
 * compare with; the lid test builds its own box.
 */
#include "platform/anim/Animator.h"
#include "platform/anim/LegacyAnimation.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

class Animation : public HeadlessWorld {
 protected:
  // A customer-like model: Body > ArmRight > Card, and legs.
  static GameObject* Model() {
    GameObject* root = GameObject::Create("Customer");
    GameObject* body = GameObject::Create("Body", root);
    body->SetLocalPosition({0, 1, 0});
    GameObject* arm = GameObject::Create("ArmRight", body);
    GameObject::Create("Card", arm)->SetLocalScale({0.1f, 0.06f, 0.01f});
    GameObject::Create("LegLeft", root);
    auto* a = root->AddComponent<Animator>();
    // Idle is added first because a layer starts in its first state. No transitions are added, so
    // on this model a state changes only through Play.
    a->AddState(0, "Idle", 2);
    a->AddState(0, "Walk", 1);
    a->AddState(0, "PutHigh", 1, false, {ArmReach::High});
    a->AddState(0, "Pay", 2, true, {ArmReach::None, true});
    return root;
  }
};

TEST_F(Animation, StatesPlayByNameAndTimeAdvances) {
  LoadScene([] { Model(); });
  auto* a = Find("Customer")->GetComponent<Animator>();
  EXPECT_EQ(a->GetCurrentStateName(), "Idle") << "a layer starts in its first state";
  EXPECT_FLOAT_EQ(a->GetCurrentClipLength(), 2);

  a->Play("PutHigh");
  EXPECT_TRUE(a->IsInState("PutHigh"));
  EXPECT_FLOAT_EQ(a->GetCurrentClipLength(0), 1);
  // Half a second of a 1 second clip gives 0.5. At Speed 2 the next 0.25 seconds count double and
  // add another 0.5, reaching 1.0. The tolerance of 0.02 is a little over one frame at normal
  // speed (1/60, about 0.017).
  StepSeconds(0.5);
  EXPECT_NEAR(a->GetNormalizedTime(), 0.5f, 0.02f);
  a->Speed = 2;
  StepSeconds(0.25);
  EXPECT_NEAR(a->GetNormalizedTime(), 1.0f, 0.02f);

  a->Play("Fly");  // unknown: stays where it is
  EXPECT_TRUE(a->IsInState("PutHigh"));
  // The model has no layer 7: asking for one gives an empty name and a zero length, not a failure.
  EXPECT_EQ(a->GetCurrentStateName(7), "");
  EXPECT_FLOAT_EQ(a->GetCurrentClipLength(7), 0);
}

TEST_F(Animation, ParametersHoldTheirValues) {
  Animator a;
  a.SetFloat("Speed", 1.5f);
  a.SetInteger("Items", 3);
  a.SetBool("Seated", true);
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 1.5f);
  EXPECT_EQ(a.GetInteger("Items"), 3);
  EXPECT_TRUE(a.GetBool("Seated"));
  // A parameter that was never set reads as 0 or false, so callers need not declare it first.
  EXPECT_FLOAT_EQ(a.GetFloat("Missing"), 0);
  EXPECT_FALSE(a.GetBool("Missing"));
  // A trigger is read through GetBool like any flag, but the next Advance clears it, so it must be
  // read or used within that update.
  a.SetTrigger("Wave");
  EXPECT_TRUE(a.GetBool("Wave"));
  a.Advance(0.01f);
  EXPECT_FALSE(a.GetBool("Wave")) << "a trigger lasts one update";
}

TEST_F(Animation, LayersAndTransitions) {
  Animator a;
  a.AddState(0, "Idle", 1);
  a.AddState(0, "Walk", 1);
  a.AddState(0, "Wave", 0.5f, false);
  a.AddTransition(0, "Idle", "Walk", [](const Animator& x) { return x.GetFloat("Speed") > 0.1f; });
  // With no condition, the final true makes the clip's end alone decide when Wave leaves for Idle.
  a.AddTransition(0, "Wave", "Idle", nullptr, 0.2f, true);
  int upper = a.AddLayer("Arms", 0);
  a.AddState(upper, "Point", 1);

  a.Advance(0.1f);
  EXPECT_EQ(a.GetCurrentStateName(), "Idle");
  a.SetFloat("Speed", 1);
  a.Advance(0.1f);
  EXPECT_EQ(a.GetCurrentStateName(), "Walk");
  EXPECT_TRUE(a.IsInTransition());

  a.Play("Wave");
  // Wave lasts 0.5 seconds: 0.4 is still inside it, and 0.2 more makes 0.6, past its end. Speed is
  // still 1, so the way from Idle to Walk is open as well, yet this single Advance stops at Idle.
  a.Advance(0.4f);
  EXPECT_EQ(a.GetCurrentStateName(), "Wave") << "waits for the clip's end";
  a.Advance(0.2f);
  EXPECT_EQ(a.GetCurrentStateName(), "Idle");

  a.Play("Point");  // found on the layer that has it
  EXPECT_EQ(a.GetCurrentStateName(upper), "Point");
  EXPECT_EQ(a.GetCurrentStateName(0), "Idle");
  // Weights are clamped: 3 is stored as 1.
  a.SetLayerWeight(upper, 3);
  EXPECT_FLOAT_EQ(a.GetLayerWeight(upper), 1);
  EXPECT_EQ(a.GetLayerIndex("Arms"), upper);
}

TEST_F(Animation, PosesMoveTheNamedChildren) {
  LoadScene([] { Model(); });
  auto* a = Find("Customer")->GetComponent<Animator>();
  GameObject* body = Find("Body");
  GameObject* arm = Find("ArmRight");
  GameObject* card = Find("Card");
  // The card is created at scale 0.1 and shrinks to 0 only once the rig has run a frame.
  Step();
  EXPECT_FLOAT_EQ(card->LocalScale().x, 0) << "the card is put away";
  EXPECT_FLOAT_EQ(body->LocalPosition().y, 1);

  // The state stays Idle here; the Speed parameter alone sets the body bobbing.
  a->SetFloat("Speed", 1.2f);
  float highest = 0;
  // The bob rises and falls, so one sampled frame could catch it near its low point. The highest
  // of 60 frames, one second, is kept instead.
  for (int i = 0; i < 60; ++i) {
    Step();
    highest = std::max(highest, body->LocalPosition().y - 1);
  }
  EXPECT_GT(highest, 0.02f) << "walking bobs the body";
  a->SetFloat("Speed", 0);
  Step();
  EXPECT_FLOAT_EQ(body->LocalPosition().y, 1);

  a->Play("PutHigh");
  // Half a second is the middle of the 1 second clip, where the reach is checked. The 0.6 seconds
  // that follow bring the total to 1.1, past the end, when arm and body must be back at rest.
  StepSeconds(0.5);
  EXPECT_GT(Quaternion::Angle(arm->LocalRotation(), Quaternion::Identity()), 150.f) << "the arm reaches up";
  EXPECT_GT(body->Forward().y, 0.05f) << "leaning back to reach high";
  StepSeconds(0.6);
  EXPECT_LT(Quaternion::Angle(arm->LocalRotation(), Quaternion::Identity()), 1.f) << "and comes back down";
  EXPECT_LT(Quaternion::Angle(body->LocalRotation(), Quaternion::Identity()), 0.5f) << "and the body stands up again";

  a->Play("Pay");
  StepSeconds(1);
  // The card returns to the 0.1 it was created with, so the rig has to remember that scale while
  // the card is hidden at 0.
  EXPECT_NEAR(card->LocalScale().x, 0.1f, 1e-4f) << "paying holds the card out";

  // A reach while walking (a customer carrying the bag out) keeps the body upright.
  a->Play("PutHigh");
  // At this same moment of the clip the standing body leaned back; with Speed set it must stay
  // within half a degree of upright.
  a->SetFloat("Speed", 1.2f);
  StepSeconds(0.5);
  EXPECT_LT(Quaternion::Angle(body->LocalRotation(), Quaternion::Identity()), 0.5f);
}

// Standing still, the rig leaves the parts alone; it must still bring every limb
// back to rest when a walk stops, and still reach when a pose starts standing.
TEST_F(Animation, AStopRestsEveryLimbAndStandingStillTouchesNothing) {
  LoadScene([] { Model(); });
  auto* a = Find("Customer")->GetComponent<Animator>();
  GameObject* leg = Find("LegLeft");
  GameObject* arm = Find("ArmRight");
  GameObject* body = Find("Body");
  // Turned by 90 degrees, the leg's own x axis lies along the parent's z. A swing about that axis
  // leaves it there, so the z part checked below stays 1 in size; a swing of over 5 degrees about
  // the parent's x would drop it below 0.997.
  const Quaternion legRest = Quaternion::Euler(0, 90, 0);
  leg->SetLocalRotation(legRest);  // a hinge turned on the model: the swing is about the leg's own x
  a->SetFloat("Speed", 1);
  StepSeconds(0.3);
  ASSERT_GT(Quaternion::Angle(leg->LocalRotation(), legRest), 5.f) << "walking swings the leg";
  EXPECT_NEAR(std::fabs((leg->LocalRotation() * Vector3{1, 0, 0}).z), 1.f, 1e-4f) << "about the leg's own x";

  a->SetFloat("Speed", 0);
  Step();
  EXPECT_LT(Quaternion::Angle(leg->LocalRotation(), legRest), 0.01f) << "the first still frame rests the leg";
  EXPECT_LT(Quaternion::Angle(arm->LocalRotation(), Quaternion::Identity()), 0.01f);
  EXPECT_FLOAT_EQ(body->LocalPosition().y, 1);

  // The versions are read after the first still frame, since that frame does move the limbs back
  // to rest.
  const uint64_t legSeen = leg->TransformVersion(), armSeen = arm->TransformVersion();
  StepSeconds(0.5);
  EXPECT_EQ(leg->TransformVersion(), legSeen) << "standing still moves nothing";
  EXPECT_EQ(arm->TransformVersion(), armSeen);

  a->Play("PutHigh");
  StepSeconds(0.4);
  EXPECT_GT(Quaternion::Angle(arm->LocalRotation(), Quaternion::Identity()), 150.f) << "a reach starts standing";
}

TEST_F(Animation, LegacyClipsOpenALid) {
  LoadScene([] {
    GameObject* box = GameObject::Create("Box");
    GameObject::Create("Lid", box);
    auto* anim = box->AddComponent<LegacyAnimation>();
    // Each clip lasts half a second. After 0.25 the lid is between its ends, and the wide 20 to 90
    // degree band does not tie the test to one easing curve. After 0.75 in all the clip is over
    // and the lid stays at -110.
    anim->AddClip("Open", 0.5f);
    anim->AddRotation("Open", "Lid", {0, 0, 0}, {-110, 0, 0});
    anim->AddClip("Close", 0.5f);
    anim->AddRotation("Close", "Lid", {-110, 0, 0}, {0, 0, 0});
  });
  auto* anim = Find("Box")->GetComponent<LegacyAnimation>();
  GameObject* lid = Find("Lid");
  EXPECT_FALSE(anim->Play("Explode"));
  ASSERT_TRUE(anim->Play("Open"));
  EXPECT_TRUE(anim->IsPlaying("Open"));
  StepSeconds(0.25);
  float half = Quaternion::Angle(lid->LocalRotation(), Quaternion::Identity());
  EXPECT_GT(half, 20.f);
  EXPECT_LT(half, 90.f);
  StepSeconds(0.5);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_NEAR(Quaternion::Angle(lid->LocalRotation(), Quaternion::Euler(-110, 0, 0)), 0, 0.5f) << "holds the open pose";

  // A copied box carries its clips and moves its own lid.
  GameObject* copy = Instantiate(Find("Box"));
  // The copy is made while the lid is open, so Close has a real turn to make. The original lid
  // staying at -110 proves that the copied clips do not still point at it.
  copy->GetComponent<LegacyAnimation>()->Play("Close");
  StepSeconds(0.6);
  EXPECT_NEAR(Quaternion::Angle(copy->Find("Lid")->LocalRotation(), Quaternion::Identity()), 0, 0.5f);
  EXPECT_NEAR(Quaternion::Angle(lid->LocalRotation(), Quaternion::Euler(-110, 0, 0)), 0, 0.5f);
}

}  // namespace
