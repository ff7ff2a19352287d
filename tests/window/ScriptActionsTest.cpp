// Scripted play reaching what a player reaches: objects whose names repeat or
// change, screen points, keys, and holds that overlap.
#include <gtest/gtest.h>

#include "platform/core/Script.h"
#include "tests/window/WindowWorld.h"

using namespace Engine;

namespace {

// Stands in for a label: what it says shows in the object's texts.
class Caption final : public Behaviour<Caption> {
 public:
  std::string Says;
  void Describe(DumpFields& out) const override { out.Text("text", Says); }
};

// Writes down, frame by frame, what a player's input did.
class InputLog final : public Behaviour<InputLog> {
 public:
  int EDownFrames = 0;
  std::vector<Vector2> Presses;
  std::vector<std::pair<TouchPhase, Vector2>> Touches;
  void Update() override {
    InputState* in = Input::State();
    // GetKeyDown is true only in the frame the key goes down, so adding it up counts presses and
    // not the time held.
    EDownFrames += in->GetKeyDown(Key::E);
    for (Vector2 p : in->PressesThisFrame()) Presses.push_back(p);
    // One entry per touch and frame: a click leaves a beginning and an end, a drag a long trail
    // between them.
    for (int i = 0; i < in->TouchCount(); ++i) Touches.emplace_back(in->GetTouch(i).Phase, in->GetTouch(i).Position);
  }
};

class ScriptActionsTest : public WindowWorld {
 protected:
  void SetUp() override {
    WindowWorld::SetUp();
    In().SetScreenSize(1280, 720);
  }
};

GameObject* Child(const std::string& name, GameObject* parent) { return GameObject::Create(name, parent); }

// Builds two shelves with like-named rows and tags and a list of like-named rows, then resolves
// references against them. A number in brackets counts matches from 1, a text in brackets picks
// the object that shows it, and a slash goes on to a descendant at whatever depth: PriceTag is
// found straight under a shelf although a row and a PriceBG lie between.
TEST_F(ScriptActionsTest, TargetsByPathIndexTextAndTheNameAtLoad) {
  struct Scene {
    GameObject *Sign, *Tags[2][2], *Rows[2][2], *Plus[3], *Template;
  } s{};
  LoadScene([&] {
    GameObject* world = Child("World", nullptr);
    s.Sign = Child("DoorSign", Child("Entrance", world));
    for (int p = 0; p < 2; ++p) {
      GameObject* piece = Child("Shelf - Single", world);
      for (int r = 0; r < 2; ++r) {
        s.Rows[p][r] = Child("Row" + std::to_string(r + 1), piece);
        s.Tags[p][r] = Child("PriceTag", Child("PriceBG", s.Rows[p][r]));
      }
    }
    GameObject* list = Child("List", Child("HUD", nullptr));
    const char* items[] = {"", "Bread", "Pasta"};
    for (int i = 0; i < 3; ++i) {
      // The three rows share a name, so only their place in the list or the caption below them
      // tells them apart.
      GameObject* row = Child("RowTemplate", list);
      Child("ItemName", row)->AddComponent<Caption>()->Says = items[i];
      s.Plus[i] = Child("+", Child("Adding", row));
      if (i == 0) (s.Template = row)->SetActive(false);  // the hidden row the others are copied from
    }
  });
  // Runs the scripting once before the rename, while the sign still has its first name. Afterwards
  // the old name and the new one both have to find it.
  ASSERT_EQ(RunScript("wait 0\n"), "");
  s.Sign->Name = "dooropen";  // as the game does when the sign turns

  struct Case {
    const char* Ref;
    GameObject* Want;  // null: nothing
  };
  // Matches come in scene order, a whole shelf before the next, so PriceTag[2] is the first
  // shelf's second tag. Inactive objects are passed over: with the template hidden, Bread is row 1
  // and Pasta row 2, and a bare + is Bread's.
  const Case cases[] = {
      {"PriceTag", s.Tags[0][0]},
      {"PriceTag[2]", s.Tags[0][1]},
      {"Shelf - Single[2]/PriceTag[2]", s.Tags[1][1]},
      {"Shelf - Single[2]/Row2", s.Rows[1][1]},
      {"World/Shelf - Single/Row1/PriceBG/PriceTag", s.Tags[0][0]},
      {"World/Entrance/DoorSign", s.Sign},
      {"DoorSign", s.Sign},
      {"World/Entrance/dooropen", s.Sign},
      {"RowTemplate[Pasta]/+", s.Plus[2]},
      {"RowTemplate[2]/+", s.Plus[2]},
      {"+", s.Plus[1]},
      {"PriceTag[5]", nullptr},
      {"RowTemplate[Soap]/+", nullptr},
      {"World/Nowhere", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Ref);
    auto found = Script::Targets(c.Ref);
    if (!c.Want) {
      EXPECT_TRUE(found.empty());
      continue;
    }
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), c.Want) << found.front()->Path();
  }
  // The flag brings inactive objects in, and the template comes first because it was created
  // before the other rows.
  EXPECT_EQ(Script::Targets("RowTemplate", true).front(), s.Template) << "hidden ones count when asked for";
  // The index counts afresh inside each parent: neither shelf is singled out, so both give their
  // second tag.
  EXPECT_EQ(Script::Targets("Shelf - Single/PriceTag[2]").size(), 2u) << "the second tag of each piece";
}

TEST_F(ScriptActionsTest, ActionsJoinedByAmpersandRunSideBySide) {
  LoadScene([] {});  // no frame yet: a hold from the first line on holds
  std::vector<std::pair<float, float>> samples;
  // The action waits for nothing, so it ends in the frame it starts and records the axes at
  // exactly that point of the script.
  Script::RegisterAction("sample", 0, "no arguments", [&](const std::vector<std::string>&) -> Sequence {
    samples.emplace_back(In().GetAxis("Vertical"), In().GetAxis("Horizontal"));
    co_return;
  });
  const double t0 = Rt().GetClock().Time;
  EXPECT_EQ(RunScript("axis Vertical 1 2 &     # held while the next lines run\n"
                      "wait 0.5\n"
                      "sample\n"
                      "axis Horizontal 0.5 1 & sample\n"
                      "sample\n"
                      "wait 1\n"
                      "sample\n"
                      "axis Horizontal 1 0.3 &  # still held when the lines run out\n"),
            "");
  // At 0.5 s only the vertical hold is on. The next sample runs beside the horizontal hold and
  // sees both. That line ends with its longest branch, at 1.5 s, so the third sample sees
  // Horizontal back at 0. After the wait it is 2.5 s, past the 2 s vertical hold.
  const std::vector<std::pair<float, float>> want = {{1, 0}, {1, 0.5f}, {1, 0}, {0, 0}};
  EXPECT_EQ(samples, want);
  // 0.5 + 1 + 1 + 0.3 = 2.8. An ampersand at the end of a line lets the next line start at once,
  // but the run still waits for that hold.
  EXPECT_NEAR(Rt().GetClock().Time - t0, 2.8, 0.1) << "the last hold ran out before the run ended";
  EXPECT_EQ(In().GetAxis("Horizontal"), 0);

  // A failing branch stops the run, and the holds beside it let go.
  EXPECT_EQ(RunScript("wait 5 & axis Vertical fast 1\nsample\n"),
            "script line 1 (wait 5 & axis Vertical fast 1): \"fast\" is not a number");
  EXPECT_EQ(RunScript("axis Vertical 1 5 & axis Horizontal fast 1\n"),
            "script line 1 (axis Vertical 1 5 & axis Horizontal fast 1): \"fast\" is not a number");
  // The hold was meant to last 5 s, so a 0 here can only come from the failure beside it.
  EXPECT_EQ(In().GetAxis("Vertical"), 0);
}

TEST_F(ScriptActionsTest, ClickDragAndKeyArriveAsAPlayersInput) {
  InputLog* log = nullptr;
  LoadScene([&] { log = Child("Log", nullptr)->AddComponent<InputLog>(); });
  ASSERT_EQ(RunScript("click 100 200\nkey E\ndrag 100 100 300 100 0.5\n"), "");
  ASSERT_EQ(log->Presses.size(), 2u) << "the click and the start of the drag";
  EXPECT_EQ(log->Presses[0], Vector2(100, 200));
  EXPECT_EQ(log->Presses[1], Vector2(100, 100));
  EXPECT_EQ(log->EDownFrames, 1);
  // The first two touches are the click's beginning and end; the key adds none, so the rest
  // belongs to the drag.
  std::vector<std::pair<TouchPhase, Vector2>> drag(log->Touches.begin() + 2, log->Touches.end());
  // Half a second has to be spread over many frames, as a swipe is, and not jump from start to
  // end.
  ASSERT_GT(drag.size(), 20u);
  EXPECT_EQ(drag.front(), std::make_pair(TouchPhase::Began, Vector2(100, 100)));
  EXPECT_EQ(drag.back(), std::make_pair(TouchPhase::Ended, Vector2(300, 100)));
  const auto& middle = drag[drag.size() / 2];
  EXPECT_EQ(middle.first, TouchPhase::Moved);
  // Halfway from 100 to 300 is 200; the 50 pixels either way allow for where the middle frame
  // falls.
  EXPECT_GT(middle.second.x, 150);
  EXPECT_LT(middle.second.x, 250);

  EXPECT_EQ(RunScript("click 1400 10\n"), "script line 1 (click 1400 10): (1400, 10) is off the 1280 x 720 screen");
  EXPECT_NE(RunScript("key Z\n").find("there is no key \"Z\""), std::string::npos);
}

}  // namespace
