// Timed sequences: scaled and real waits, nesting, and when they stop.
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Offers one sequence for each way of waiting or ending, and leaves its progress in plain fields
// that the tests read between frames.
class Waiter : public Engine::Behaviour<Waiter> {
 public:
  int Steps = 0;
  bool Done = false;
  bool Flag = false;
  double FinishedAt = -1;

  Engine::Sequence Scaled(double s) {
    co_await Engine::WaitSeconds(s);
    Done = true;
    // Taken in the same frame in which the wait ends, so a test can measure how late the sequence
    // resumed.
    FinishedAt = Engine::Time::TimeSinceStart();
  }
  Engine::Sequence Real(double s) {
    co_await Engine::WaitRealSeconds(s);
    Done = true;
  }
  Engine::Sequence Counting() {
    for (;;) {
      // Counting comes before the wait, so the total is one for the start plus one for each frame:
      // after two steps it is 3.
      ++Steps;
      co_await Engine::NextFrame();
    }
  }
  Engine::Sequence Inner() {
    ++Steps;
    co_await Engine::WaitSeconds(0.5);
    ++Steps;
  }
  Engine::Sequence Outer() {
    // Awaiting a sequence runs it to its end before the next line. Each Inner adds two steps, one
    // on entry and one half a second later.
    co_await Inner();
    co_await Inner();
    Done = true;
  }
  Engine::Sequence UntilFlag() {
    co_await Engine::WaitUntil([this] { return Flag; });
    Done = true;
  }
  Engine::Sequence Failing() {
    // The wait moves the throw out of StartSequence and into the frame loop, where the error has
    // to be caught without harming other sequences.
    co_await Engine::NextFrame();
    throw std::runtime_error("bad record");
  }
  Engine::Sequence StopsItself() {
    ++Steps;
    // The call returns and the body runs on to its next wait; the stop shows in that it is never
    // resumed from there.
    StopAllSequences();
    co_await Engine::NextFrame();
    ++Steps;  // never reached
  }
};

class SequenceTest : public HeadlessWorld {
 protected:
  void SetUp() override {
    // The base set-up has to come first, as the scene is loaded into the world it prepares.
    HeadlessWorld::SetUp();
    LoadScene([] { Engine::GameObject::Create("W")->AddComponent<Waiter>(); });
    w = Find("W")->GetComponent<Waiter>();
  }
  Waiter* w = nullptr;
};

TEST_F(SequenceTest, ScaledWaitFreezesAtTimeScaleZeroRealWaitDoesNot) {
  auto* other = Engine::GameObject::Create("R")->AddComponent<Waiter>();
  w->StartSequence(w->Scaled(1.0));
  other->StartSequence(other->Real(1.0));
  Engine::Time::SetTimeScale(0);
  // At scale 0 game time stands still while real time moves on by two seconds, so just the real
  // wait ends.
  StepSeconds(2);
  EXPECT_FALSE(w->Done);
  EXPECT_TRUE(other->Done);
  Engine::Time::SetTimeScale(1);
  // The scaled wait still has its full second to go, as nothing was used up while time was frozen.
  StepSeconds(1.05);
  EXPECT_TRUE(w->Done);
}

TEST_F(SequenceTest, ScaledWaitEndsOnTheFrameItsTimeIsReached) {
  double start = Engine::Time::TimeSinceStart();
  w->StartSequence(w->Scaled(0.5));
  StepSeconds(0.45);
  EXPECT_FALSE(w->Done);
  StepSeconds(0.1);
  ASSERT_TRUE(w->Done);
  // A wait can end only on a frame, so it may run over by up to one frame of 1/60 s.
  EXPECT_NEAR(w->FinishedAt - start, 0.5, 1.0 / 60 + 1e-6);
}

TEST_F(SequenceTest, NestedSequencesRunInOrder) {
  w->StartSequence(w->Outer());
  // The body runs inside StartSequence up to its first wait, so one step is counted before any
  // frame.
  EXPECT_EQ(w->Steps, 1);
  StepSeconds(0.55);
  // The first Inner ends at about 0.5 s and the second starts in that same frame: 1 + 1 + 1 = 3.
  // Its own half second then brings the fourth.
  EXPECT_EQ(w->Steps, 3);
  StepSeconds(0.55);
  EXPECT_EQ(w->Steps, 4);
  EXPECT_TRUE(w->Done);
  EXPECT_EQ(Rt().RunningSequenceCount(), 0u);
}

TEST_F(SequenceTest, WaitUntilChecksEachFrame) {
  w->StartSequence(w->UntilFlag());
  Step(5);
  EXPECT_FALSE(w->Done);
  w->Flag = true;
  Step();
  EXPECT_TRUE(w->Done);
}

TEST_F(SequenceTest, StopsWithOwnerDestroyedOrDeactivatedOrByHandle) {
  struct Case {
    const char* Name;
    std::function<void(Waiter*, Engine::SequenceHandle)> Stop;
  };
  const Case cases[] = {
      {"destroy object", [](Waiter* x, Engine::SequenceHandle) { Engine::Destroy(x->Owner()); }},
      {"destroy component", [](Waiter* x, Engine::SequenceHandle) { Engine::Destroy(x); }},
      {"deactivate", [](Waiter* x, Engine::SequenceHandle) { x->Owner()->SetActive(false); }},
      {"deactivate parent", [](Waiter* x, Engine::SequenceHandle) { x->Owner()->Parent()->SetActive(false); }},
      {"handle", [](Waiter* x, Engine::SequenceHandle h) { x->StopSequence(h); }},
      {"all", [](Waiter* x, Engine::SequenceHandle) { x->StopAllSequences(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case gets its own parent, so switching that off stops this sequence and nothing else.
    auto* parent = Engine::GameObject::Create("P");
    auto* x = Engine::GameObject::Create("X", parent)->AddComponent<Waiter>();
    auto h = x->StartSequence(x->Counting());
    Step(2);
    ASSERT_EQ(x->Steps, 3);
    // Taken before the stop, because two of the cases destroy the component and leave x dangling.
    // The reference then tests false and the checks below are passed over.
    Engine::Ref<Waiter> ref(x);
    c.Stop(x, h);
    Step(3);
    if (ref) {
      EXPECT_EQ(ref->Steps, 3);
      // Reactivating does not bring a stopped sequence back.
      parent->SetActive(true);
      ref->Owner()->SetActive(true);
      Step();
      EXPECT_EQ(ref->Steps, 3);
    }
    // Clears what the case built, so the next one does not run beside its leftovers.
    Engine::Destroy(parent);
    Step();
  }
}

TEST_F(SequenceTest, CannotStartOnInactiveObject) {
  Engine::Log::SetEnabled(false);
  w->Owner()->SetActive(false);
  // The handle tests false when the start is refused. Calling Counting only creates the sequence;
  // its body does not run until it is started, which is why Steps stays 0.
  EXPECT_FALSE(w->StartSequence(w->Counting()));
  Engine::Log::SetEnabled(true);
  EXPECT_EQ(w->Steps, 0);
}

TEST_F(SequenceTest, ErrorStopsOnlyThatSequence) {
  auto* other = Engine::GameObject::Create("O")->AddComponent<Waiter>();
  Engine::Log::SetEnabled(false);
  // The count is shared and may already be above zero, so only the difference is checked. It goes
  // on counting while the log is switched off.
  int errors = Engine::Log::ErrorCount();
  w->StartSequence(w->Failing());
  other->StartSequence(other->Counting());
  Step(3);
  Engine::Log::SetEnabled(true);
  EXPECT_EQ(Engine::Log::ErrorCount() - errors, 1);
  // One step at the start and one in each of three frames: the failure beside it cost this
  // sequence no frame.
  EXPECT_EQ(other->Steps, 4);
}

TEST_F(SequenceTest, SequenceMayStopItself) {
  w->StartSequence(w->StopsItself());
  Step(3);
  EXPECT_EQ(w->Steps, 1);
  // The stopped sequence must also leave the runtime's list, not just stay idle in it.
  EXPECT_EQ(Rt().RunningSequenceCount(), 0u);
}

}  // namespace
