// Buttons, input fields, sliders and scroll views driven by pointer and keys.
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiWorld.h"

using namespace Engine;

namespace {

class Widgets : public UiWorld {
 protected:
  // Needs a loaded scene with an object named "Canvas". The size is fixed at 100 x 40, so a button
  // at 100, 100 has its centre at 150, 120.
  Button* MakeButtonAt(const char* name, float x, float y) {
    Button* b = Ui::MakeButton(Find("Canvas"), name, name);
    At(b->Owner(), x, y, 100, 40);
    return b;
  }
};

// Notes whether the world saw each press: what a world tap service reads.
class WorldProbe final : public Behaviour<WorldProbe> {
 public:
  // One entry per press in the order seen, true when the UI left the press to the world.
  std::vector<bool> Reached;
  void Update() override {
    InputState* in = Input::State();
    for (size_t i = 0; i < in->PressesThisFrame().size(); ++i) Reached.push_back(!in->PressConsumed(i));
  }
};

TEST_F(Widgets, ButtonClicksOnlyWhenShownAndInteractable) {
  LoadScene([] { PixelCanvas(); });
  Button* b = MakeButtonAt("Buy", 100, 100);
  int clicks = 0;
  b->OnClick.AddListener([&] { ++clicks; });
  // Taken once while the button is shown and reused below, so the later taps land on the same spot
  // even when it is hidden.
  Vector2 at = CenterOf(b->Owner());

  Tap(at);
  EXPECT_EQ(clicks, 1);

  b->Interactable = false;
  Tap(at);
  EXPECT_EQ(clicks, 1) << "a disabled button ignores presses";
  // Click called from code obeys the same rule as a finger and reports the refusal by returning
  // false.
  EXPECT_FALSE(b->Click());

  b->Interactable = true;
  b->Owner()->SetActive(false);
  Tap(at);
  EXPECT_EQ(clicks, 1) << "a hidden button ignores presses";
  EXPECT_FALSE(b->Click());

  b->Owner()->SetActive(true);
  // Down on the button, up away from it: no click.
  In().PointerDown(0, at);
  // The press is seen only when a frame runs, so each pointer change needs its own Step before the
  // state is checked.
  Step();
  EXPECT_TRUE(b->IsPressed());
  In().PointerUp(0, {700, 500});
  Step();
  EXPECT_FALSE(b->IsPressed());
  // Released just past its edge, too close to count as a drag: still no click.
  Rect r = Ui::Rt(b->Owner())->ScreenRect();
  // The button spans 100 to 200 across, so the finger goes down at 198 and lifts at 203. Five
  // pixels of travel leave the release position as the only reason for no click.
  In().PointerDown(0, {r.XMax() - 2, r.Center().y});
  Step();
  In().PointerUp(0, {r.XMax() + 3, r.Center().y});
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, PressesOnUiDoNotReachTheWorld) {
  LoadScene([] {
    PixelCanvas();
    GameObject::Create("World")->AddComponent<WorldProbe>();
  });
  Button* b = MakeButtonAt("Buy", 100, 100);
  Step();
  Tap(CenterOf(b->Owner()));
  b->Interactable = false;
  Tap(CenterOf(b->Owner()));  // a disabled button still covers the world
  Tap({600, 500});
  // One entry per tap: the enabled button and the disabled one both consume their press, and the
  // tap on empty canvas gets through.
  EXPECT_EQ(Find("World")->GetComponent<WorldProbe>()->Reached, (std::vector<bool>{false, false, true}));
}

TEST_F(Widgets, ListenersAreRemovedOneByOneOrAllAtOnce) {
  LoadScene([] { PixelCanvas(); });
  Button* b = MakeButtonAt("Buy", 100, 100);
  std::string log;
  int a = b->OnClick.AddListener([&] { log += "a"; });
  b->OnClick.AddListener([&] { log += "b"; });
  // Declared before the listener is added because the lambda captures it by reference. The id is
  // known only once AddListener returns, and the lambda reads it later, when the click runs.
  int once = 0;
  once = b->OnClick.AddListener([&] { log += "c"; b->OnClick.RemoveListener(once); });
  b->Click();
  b->Click();
  // The first click logs abc, and by the second only a and b are left. Removing an entry during
  // the call must not skip or repeat the others.
  EXPECT_EQ(log, "abcab") << "a listener may remove itself while the click runs";
  EXPECT_TRUE(b->OnClick.RemoveListener(a));
  // An id works once: removing it again finds nothing and returns false.
  EXPECT_FALSE(b->OnClick.RemoveListener(a));
  b->Click();
  EXPECT_EQ(log, "abcabb");
  b->OnClick.RemoveAllListeners();
  b->Click();
  EXPECT_EQ(log, "abcabb");
  EXPECT_EQ(b->OnClick.ListenerCount(), 0);
}

TEST_F(Widgets, CopiedButtonsStartWithoutTheOriginalsListeners) {
  LoadScene([] { PixelCanvas(); });
  Button* b = MakeButtonAt("Buy", 100, 100);
  int clicks = 0;
  b->OnClick.AddListener([&] { ++clicks; });
  GameObject* copy = Instantiate(b->Owner(), Find("Canvas"));
  copy->GetComponent<Button>()->Click();
  EXPECT_EQ(clicks, 0);
  // The copy loses the listeners but keeps its children, so its label still reads the same text.
  EXPECT_EQ(copy->GetComponent<Button>()->Label()->GetText(), "Buy");
}

TEST_F(Widgets, InputFieldTakesTypingWhileFocused) {
  LoadScene([] { PixelCanvas(); });
  InputField* f = Ui::MakeInputField(Find("Canvas"), "Name", "Your name");
  At(f->Owner(), 100, 300, 240, 40);
  std::vector<std::string> changes, ends;
  f->OnValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  f->OnEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });

  // No field has been tapped yet, so this text must be dropped and not kept for the field that
  // gets focus later.
  In().TypeText("ignored");
  Step();
  EXPECT_EQ(f->GetText(), "") << "typing without focus goes nowhere";
  EXPECT_FALSE(UiFocus::WantsTextInput());

  Tap(CenterOf(f->Owner()));
  EXPECT_TRUE(f->IsFocused());
  EXPECT_TRUE(UiFocus::WantsTextInput());
  // The last letter takes two bytes in UTF-8, so the Backspace that follows must remove a whole
  // character and not one byte.
  In().TypeText("Café");
  Step();
  In().KeyDown(Key::Backspace);
  Step();
  In().KeyUp(Key::Backspace);
  // Left moves the caret from the end of "Caf" to before the f, so the x typed next gives "Caxf".
  // The key is released afterwards so that it isn't held during later frames.
  In().KeyDown(Key::Left);
  Step();
  In().KeyUp(Key::Left);
  In().TypeText("x");
  Step();
  EXPECT_EQ(f->GetText(), "Caxf");
  // The caret move adds no entry: only edits to the text raise the change event, and "Café" typed
  // in one go raises it once.
  EXPECT_EQ(changes, (std::vector<std::string>{"Café", "Caf", "Caxf"}));
  // The label shows it and the placeholder steps aside; the children keep their order.
  EXPECT_EQ(f->Owner()->GetChild(1)->GetComponent<Text>()->GetText(), "Caxf");
  // Only the Text component is switched off. The placeholder object stays as child 0, which keeps
  // the typed text at child 1.
  EXPECT_FALSE(f->Owner()->GetChild(0)->GetComponent<Text>()->Enabled());

  Tap({700, 50});  // a press elsewhere ends the edit
  EXPECT_FALSE(f->IsFocused());
  // The edit ends once, with the final text, although three changes were reported on the way.
  EXPECT_EQ(ends, (std::vector<std::string>{"Caxf"}));
  EXPECT_FALSE(UiFocus::WantsTextInput());
}

TEST_F(Widgets, NumericFieldsFilterWhatIsTyped) {
  struct Case {
    ContentType Type;
    // 0 means no limit, as the rows with 0 keep their full filtered text.
    int Limit;
    const char* Typed;
    const char* Kept;
  };
  // Characters that don't fit are dropped one at a time and the rest is kept: "-4-5" loses its
  // second minus, "3.1.4" its second point. A comma is turned into a point, so "2,50" becomes
  // "2.50". Standard text loses line breaks and tabs.
  const Case cases[] = {
      {ContentType::IntegerNumber, 0, "12a3", "123"},
      {ContentType::IntegerNumber, 0, "-4-5", "-45"},
      {ContentType::IntegerNumber, 0, "1.5", "15"},
      {ContentType::DecimalNumber, 0, "3.1.4", "3.14"},
      {ContentType::DecimalNumber, 0, "2,50", "2.50"},
      {ContentType::DecimalNumber, 0, "-0.5", "-0.5"},
      {ContentType::Standard, 0, "a\nb\tc", "abc"},
      {ContentType::Standard, 3, "abcdef", "abc"},
  };
  LoadScene([] { PixelCanvas(); });
  InputField* f = Ui::MakeInputField(Find("Canvas"), "Field", "");
  for (const Case& c : cases) {
    f->Content = c.Type;
    f->CharacterLimit = c.Limit;
    // Replaces the whole text, so one field can serve all rows without carrying over the previous
    // entry. The type and limit are set first because they decide what is kept.
    f->TypeReplacing(c.Typed);
    EXPECT_EQ(f->GetText(), c.Kept) << c.Typed;
  }
  // No digit goes before a minus sign.
  f->Content = ContentType::IntegerNumber;
  f->TypeReplacing("-7");
  f->SetCaretPosition(0);
  // The 9 alone would be a valid digit, but with the caret at 0 it would give "97-" style nonsense
  // before the minus, so the text stays as it was.
  f->Insert("9");
  EXPECT_EQ(f->GetText(), "-7");
}

TEST_F(Widgets, SliderFollowsPressAndDrag) {
  LoadScene([] { PixelCanvas(); });
  Slider* s = Ui::MakeSlider(Find("Canvas"), "Volume", {224, 24});
  At(s->Owner(), 100, 100, 224, 24);
  s->MinValue = 0;
  s->MaxValue = 10;
  std::vector<float> values;
  s->OnValueChanged.AddListener([&](float v) { values.push_back(v); });
  Step();
  // The track is the handle's slide area: inset half the height on each side, 112..312.
  Tap({112 + 50, 112});
  // The press lands 50 into a track 200 wide, a quarter of the way, which is 2.5 on a range of 0
  // to 10.
  EXPECT_NEAR(s->Value(), 2.5f, 1e-3f);
  Drag({162, 112}, {400, 300});
  EXPECT_FLOAT_EQ(s->Value(), 10) << "dragging past the end holds at the maximum";
  Drag({300, 112}, {0, 112});
  // The finger ends at 0, left of the track's start at 112, and the value stops at the minimum.
  // The pointer may leave the slider during a drag and still steer it.
  EXPECT_FLOAT_EQ(s->Value(), 0);
  s->WholeNumbers = true;
  // Whole numbers apply to values set from code too: 3.6 is rounded to 4, not cut to 3.
  s->SetValue(3.6f);
  EXPECT_FLOAT_EQ(s->Value(), 4);
  s->Interactable = false;
  // An enabled slider would take 188 of 200 here, 9.4, so a value still at 4 shows that the press
  // was ignored.
  Tap({300, 112});
  EXPECT_FLOAT_EQ(s->Value(), 4);
  EXPECT_EQ(values.front(), 2.5f);
  EXPECT_EQ(values.back(), 4.f);
  // The fill follows the value.
  Step();
  // The value 4 on a range of 0 to 10 puts the fill's right anchor at 0.4 of its parent.
  EXPECT_FLOAT_EQ(s->FillRect->AnchorMax.x, 0.4f);
}

TEST_F(Widgets, ScrollViewClampsItsContent) {
  LoadScene([] { PixelCanvas(); });
  ScrollRect* list = Ui::MakeScrollView(Find("Canvas"), "List", {208, 108});
  At(list->Owner(), 100, 100, 208, 108);  // viewport 200 x 100
  GameObject* content = list->Content->Owner();
  for (int i = 0; i < 5; ++i) Ui::MakeButton(content, "Row" + std::to_string(i), "row", {0, 36});
  Step();
  // 5 rows of 36 with 4 between: 196 high, 96 beyond the viewport.
  EXPECT_FLOAT_EQ(list->ScrollRange(), 96);
  EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1);

  Drag({200, 150}, {200, 200});  // up by 50
  // Content offset and normalized position run opposite ways: 1 is the top with offset 0, and 0 is
  // the bottom with offset 96. Fifty up gives 1 - 50/96, about 0.48.
  EXPECT_NEAR(list->VerticalNormalizedPosition(), 1 - 50.f / 96.f, 1e-4f);
  Drag({200, 120}, {200, 500});
  EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 0) << "held at the bottom";
  EXPECT_FLOAT_EQ(list->Content->AnchoredPosition.y, 96);
  // Starts from the bottom at offset 96 and pulls down by 200, more than the whole range, so the
  // content must stop at offset 0.
  Drag({200, 200}, {200, 0});
  EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1) << "held at the top";

  // Positions set from code are clamped as well: -3 counts as 0, the bottom, which is offset 96.
  list->SetVerticalNormalizedPosition(-3);
  EXPECT_FLOAT_EQ(list->Content->AnchoredPosition.y, 96);
  // Fewer rows than fit: nothing to scroll, the top shows.
  for (int i = 1; i < 5; ++i) Destroy(Find("Row" + std::to_string(i)));
  // Frames must run after Destroy before the range is read. One row of 36 is left in a viewport of
  // 100, so the range is held at 0 and does not go negative.
  Step(2);
  EXPECT_FLOAT_EQ(list->ScrollRange(), 0);
  EXPECT_FLOAT_EQ(list->Content->AnchoredPosition.y, 0);
  EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1);
}

TEST_F(Widgets, DraggingAListDoesNotClickTheRowUnderTheFinger) {
  LoadScene([] { PixelCanvas(); });
  ScrollRect* list = Ui::MakeScrollView(Find("Canvas"), "List", {208, 108});
  At(list->Owner(), 100, 100, 208, 108);
  int clicks = 0;
  for (int i = 0; i < 5; ++i)
    Ui::MakeButton(list->Content->Owner(), "Row" + std::to_string(i), "row", {0, 36})->OnClick.AddListener([&] { ++clicks; });
  Step();
  // The row moves with the finger and is still under it when it lifts.
  Vector2 row = CenterOf(Find("Row2"));
  Drag(row, row + Vector2{0, 30});
  // Proves that the finger lifts over the same row it pressed. Without this the missing click
  // could be explained by a release elsewhere.
  ASSERT_EQ(Events().HitTest(row + Vector2{0, 30}), Find("Row2"));
  EXPECT_EQ(clicks, 0);
  EXPECT_LT(list->VerticalNormalizedPosition(), 1);
  // The centre is looked up again here because the list has scrolled since. A plain tap must still
  // click after a drag.
  Tap(CenterOf(Find("Row1")));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
