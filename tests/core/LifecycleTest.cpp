// The order in which the engine calls components (docs/architecture.md).
#include <functional>
#include <string>
#include <vector>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Pins down the order in which the engine calls components, by having small test components write
// their calls into one shared list. A test builds a scene from them, steps frames and compares the
// list with the expected sequence; Take empties it between checks, so each comparison covers only
// what happened since the last one. The list outlives a test, which is why tests clear it before
// they load a scene.
std::vector<std::string> g_calls;

// Logs each callback as tag and name. The tag is read at the time of the call, so one set while
// the scene is built is already in the first Awake. A component added in a running scene wakes
// inside AddComponent and needs its tag through the constructor.
class Recorder : public Engine::Behaviour<Recorder> {
 public:
  explicit Recorder(std::string tag = "r") : Tag(std::move(tag)) {}
  std::string Tag;
  void Awake() override { g_calls.push_back(Tag + ".Awake"); }
  void OnEnable() override { g_calls.push_back(Tag + ".OnEnable"); }
  void Start() override { g_calls.push_back(Tag + ".Start"); }
  void FixedUpdate() override { g_calls.push_back(Tag + ".FixedUpdate"); }
  void Update() override { g_calls.push_back(Tag + ".Update"); }
  void LateUpdate() override { g_calls.push_back(Tag + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(Tag + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(Tag + ".OnDestroy"); }
};

// Adds a new component during its first Update: that one must start next frame.
class Spawner : public Engine::Behaviour<Spawner> {
 public:
  // Without this guard every Update would add another Recorder.
  bool Done = false;
  void Update() override {
    if (Done) return;
    Done = true;
    Owner()->AddComponent<Recorder>("late");
  }
};

class SequenceUser : public Engine::Behaviour<SequenceUser> {
 public:
  void Start() override { StartSequence(Run()); }
  // Runs inside StartSequence up to the first co_await, so seq.begin is logged while Start is
  // still on the stack.
  Engine::Sequence Run() {
    g_calls.push_back("seq.begin");
    co_await Engine::NextFrame();
    g_calls.push_back("seq.frame");
    co_await Engine::EndOfFrame();
    g_calls.push_back("seq.end");
  }
};

// Logs its LateUpdate; told to, it falls asleep there, or wakes another.
class Napper : public Engine::Behaviour<Napper> {
 public:
  std::string Tag;
  bool Nap = false, UntilMoved = false;
  Napper* Rouse = nullptr;
  // Logs first, so the frame in which it falls asleep still counts as a call. The exchanges clear
  // Rouse and Nap, making each order good for one frame; UntilMoved stays set and only tells Sleep
  // whether a move of the object ends the nap.
  void LateUpdate() override {
    g_calls.push_back(Tag);
    if (Rouse) std::exchange(Rouse, nullptr)->Wake();
    if (!std::exchange(Nap, false)) return;
    Sleep(UntilMoved);
  }
};

class LifecycleTest : public HeadlessWorld {};

std::vector<std::string> Take() { return std::exchange(g_calls, {}); }

TEST_F(LifecycleTest, SceneLoadThenFramesRunInDocumentedOrder) {
  g_calls.clear();
  LoadScene([] {
    auto* a = Engine::GameObject::Create("A");
    a->AddComponent<Recorder>()->Tag = "a";
    auto* b = Engine::GameObject::Create("B", a);
    b->AddComponent<Recorder>()->Tag = "b";
  });
  // Fields set by the scene are in place before Awake; parent before child.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

  // 1/60 s frames: the first frame has no fixed step yet (0.0167 < 0.02).
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                              "b.LateUpdate"}));
  // Two frames make 0.0333 s, enough for one fixed step of 0.02 s, which runs ahead of Update.
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                              "a.LateUpdate", "b.LateUpdate"}));

  // Only A is destroyed; B goes with it as its child.
  Engine::Destroy(Find("A"));
  Step();
  // Not updated any more once destroying; gone at the end of the frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
  EXPECT_EQ(Engine::FindObjectIncludingInactive("B"), nullptr);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  g_calls.clear();
  LoadScene([] { Engine::GameObject::Create("A")->AddComponent<Recorder>()->Tag = "a"; });
  StepSeconds(1.0);
  auto calls = Take();
  // 1 s / 0.02 s = 50 steps, spread over 60 frames.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.FixedUpdate"), 50);
  Engine::Time::SetTimeScale(0);
  StepSeconds(1.0);
  calls = Take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.FixedUpdate"), 0);
  // Pausing stops the fixed steps but not Update.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Update"), 60);
}

TEST_F(LifecycleTest, ComponentCreatedDuringAFrameStartsOnTheNext) {
  g_calls.clear();
  LoadScene([] { Engine::GameObject::Create("A")->AddComponent<Spawner>(); });
  Step();
  // Awake and OnEnable run at once inside AddComponent; Start and the updates wait, even the
  // LateUpdate of this same frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  Step();
  auto calls = Take();
  ASSERT_FALSE(calls.empty());
  // Only the first call is compared: Start has to come before anything else the frame calls on it.
  EXPECT_EQ(calls.front(), "late.Start");
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
  g_calls.clear();
  LoadScene([] {
    auto* a = Engine::GameObject::Create("A");
    a->AddComponent<Recorder>()->Tag = "a";
    // Switched off before the build ends, so not even Awake has run.
    a->SetActive(false);
  });
  Step(3);
  EXPECT_TRUE(Take().empty());
  Find("A")->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  Find("A")->SetActive(false);
  Find("A")->SetActive(true);
  // Awake once; enable and disable each time; Start still owed.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
  Step();
  EXPECT_EQ(Take().front(), "a.Start");
}

TEST_F(LifecycleTest, DisabledComponentIsAwakenedButNotStartedOrUpdated) {
  g_calls.clear();
  LoadScene([] {
    auto* r = Engine::GameObject::Create("A")->AddComponent<Recorder>();
    r->Tag = "a";
    // The object stays active and only the component is off: Awake runs anyway, while OnEnable and
    // Start wait for SetEnabled(true).
    r->SetEnabled(false);
  });
  Step(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake"}));
  Find("A")->GetComponent<Recorder>()->SetEnabled(true);
  Step();
  auto calls = Take();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "a.OnEnable");
  EXPECT_EQ(calls[1], "a.Start");
}

TEST_F(LifecycleTest, SequencesResumeAfterUpdateAndAtEndOfFrame) {
  g_calls.clear();
  LoadScene([] {
    auto* o = Engine::GameObject::Create("A");
    // Added before the Recorder, so its Start comes first and seq.begin precedes a.Start.
    o->AddComponent<SequenceUser>();
    o->AddComponent<Recorder>()->Tag = "a";
  });
  // Drops the Awake and OnEnable calls of the load.
  Take();
  Step();  // Start runs the sequence up to its first wait
  EXPECT_EQ(Take(), (std::vector<std::string>{"seq.begin", "a.Start", "a.Update", "a.LateUpdate"}));
  Step();
  // Both waits end in this one frame: NextFrame resumes between Update and LateUpdate, and the
  // EndOfFrame awaited there resumes after LateUpdate.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "seq.frame", "a.LateUpdate", "seq.end"}));
}

class Thrower : public Engine::Behaviour<Thrower> {
 public:
  int Updates = 0;
  void Update() override {
    // Counted before the throw, so the test can tell that the second frame called it again.
    ++Updates;
    throw std::runtime_error("boom");
  }
};

TEST_F(LifecycleTest, ExceptionStopsOnlyThatCallback) {
  g_calls.clear();
  LoadScene([] {
    Engine::GameObject::Create("T")->AddComponent<Thrower>();
    Engine::GameObject::Create("A")->AddComponent<Recorder>()->Tag = "a";
  });
  // Keeps the expected errors out of the output. They are counted even while the log is off, hence
  // the difference of 2 below.
  Engine::Log::SetEnabled(false);
  int errors = Engine::Log::ErrorCount();
  Step(2);
  Engine::Log::SetEnabled(true);
  // A throwing component is not switched off: it is called, and fails, in both frames.
  EXPECT_EQ(Find("T")->GetComponent<Thrower>()->Updates, 2);
  EXPECT_EQ(Engine::Log::ErrorCount() - errors, 2);
  auto calls = Take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Update"), 2);
}

TEST_F(LifecycleTest, SleepersSkipFramesAndWakeInTheirPlace) {
  g_calls.clear();
  // Filled in by the scene builder below. The objects are created as a, b, c, and that is the
  // order of their turns in a pass.
  Napper *a = nullptr, *b = nullptr, *c = nullptr;
  LoadScene([&] {
    for (auto [tag, out] : {std::pair{"a", &a}, std::pair{"b", &b}, std::pair{"c", &c}}) {
      *out = Engine::GameObject::Create(tag)->AddComponent<Napper>();
      (*out)->Tag = tag;
    }
  });
  // One frame with all three awake, its calls thrown away, so the cases start even.
  Step();
  using Calls = std::vector<std::string>;
  Take();
  const Calls all{"a", "b", "c"}, withoutB{"a", "c"};
  struct Case {
    const char* Name;
    std::function<void()> Asleep;  // b is asleep: what wakes it
    Calls Then;                    // the frame it happens in
  };
  // What counts is whether b's turn has passed. Woken by a, b still runs in the same pass; c comes
  // after b's place, so that frame logs only a and c and b returns in the next. A move made
  // between frames is in time for the coming pass.
  const Case cases[] = {
      {"woken from ahead of it: its turn this pass", [&] { a->Rouse = b; }, all},
      {"woken from behind it: next frame", [&] { c->Rouse = b; }, withoutB},
      {"its object moved", [&] { b->Owner()->SetPosition({1, 0, 0}); }, all},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    b->Nap = true;
    // Set in every case, so the first two also show that Wake ends a sleep that waits for a move.
    b->UntilMoved = true;
    Step();
    // b logs its tag before it falls asleep, so this frame is still complete.
    EXPECT_EQ(Take(), all);
    Step(2);
    EXPECT_EQ(Take(), (Calls{"a", "c", "a", "c"})) << "asleep";
    k.Asleep();
    Step();
    EXPECT_EQ(Take(), k.Then);
    Step();
    // b is back between a and c, not appended at the end.
    EXPECT_EQ(Take(), all) << "awake, in its place";
  }
}

}  // namespace
