// The small presentation components: self-hiding notice, fill bar, flying
// pictures, spinning object and the carousel.
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/DisableTime.h"
#include "player/ImageFiller.h"
#include "player/MoveImages.h"
#include "player/Rotate.h"
#include "player/Scrolling.h"
#include "tests/records/LogCapture.h"
#include "tests/ui/UiWorld.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Kestrovanil::Enum::TypeScroll;
using Kestrovanil::Helper::Scrolling;

class EffectsTest : public UiWorld {
 protected:
  // A template, so each test can pass its own capturing lambda; the objects it makes are handed
  // out through captured pointers.
  template <class Build>
  void Scene(Build build) {
    LoadScene([&] { build(); });
  }
};

// The limit is bracketed from both sides: still shown at 6.8 seconds, hidden by 7.1.
TEST_F(EffectsTest, NoticeEmptiesItsLabelAndHidesSevenSecondsAfterEachShowing) {
  GameObject* notice = nullptr;
  Engine::Text* label = nullptr;
  Scene([&] {
    GameObject* canvas = PixelCanvas();
    notice = Engine::Ui::MakeElement(canvas, "Notice");
    label = Engine::Ui::MakeLabel(notice, "Text", "Saved!");
    notice->AddComponent<DisableTime>();
  });
  StepSeconds(6.8);
  EXPECT_TRUE(notice->ActiveSelf());
  EXPECT_EQ(label->GetText(), "Saved!");
  StepSeconds(0.3);
  EXPECT_FALSE(notice->ActiveSelf());
  EXPECT_EQ(label->GetText(), "");

  // Hidden early, the old countdown is gone: the new showing gets its full seven seconds.
  label->SetText("Again");
  notice->SetActive(true);
  StepSeconds(3);
  notice->SetActive(false);
  notice->SetActive(true);
  // Nine seconds of showing have now passed in total, but only six since the last one, so a
  // countdown left over from the first showing would have hidden the notice by now.
  StepSeconds(6);
  EXPECT_TRUE(notice->ActiveSelf());
  EXPECT_EQ(label->GetText(), "Again");
  StepSeconds(1.1);
  EXPECT_FALSE(notice->ActiveSelf());
}

// The expected amounts fit a steady quarter per second from wherever the bar stands: 0.25 + 2 x
// 0.25 = 0.75 here, and 0 + 1 x 0.25 = 0.25 after the second showing.
TEST_F(EffectsTest, FillBarFillsFromItsAmountOverTheDurationAndEndsFull) {
  Engine::Image* bar = nullptr;
  GameObject* holder = nullptr;
  Scene([&] {
    GameObject* canvas = PixelCanvas();
    bar = Engine::Ui::MakeImage(canvas, "Bar", "");
    bar->FillAmount = 0.25f;
    holder = Engine::Ui::MakeElement(canvas, "Filler");
    // Inactive while it is wired up, so that filling cannot begin before fillImage is set and the
    // start is under the test's control.
    holder->SetActive(false);
    auto* filler = holder->AddComponent<ImageFiller>();
    filler->fillImage = bar;
  });
  EXPECT_FLOAT_EQ(bar->FillAmount, 0.25f) << "nothing before it is shown";
  holder->SetActive(true);
  StepSeconds(2);
  EXPECT_NEAR(bar->FillAmount, 0.75f, 0.02f);
  StepSeconds(2.1);
  // Compared exactly, since the amount has to stop at 1; a quarter per second for 4.1 seconds
  // would otherwise reach 1.275.
  EXPECT_FLOAT_EQ(bar->FillAmount, 1);
  // Each showing fills again from where the bar stands.
  bar->FillAmount = 0;
  holder->SetActive(false);
  holder->SetActive(true);
  StepSeconds(1);
  EXPECT_NEAR(bar->FillAmount, 0.25f, 0.02f);
}

TEST_F(EffectsTest, FillBarWithoutAnImageOnlyLogs) {
  // Made before the scene, so a message logged while the scene loads is caught too.
  LogCapture log;
  Scene([&] { GameObject::Create("Filler")->AddComponent<ImageFiller>(); });
  StepSeconds(0.5);
  EXPECT_TRUE(log.Has("Fill Image component not assigned."));
  // The missing image must also leave no sequence running that would touch it on a later frame.
  EXPECT_EQ(Rt().RunningSequenceCount(), 0u);
}

class MoveImagesTest : public EffectsTest {
 protected:
  // The root stays inactive until the pictures and both end points are in place, and the flight
  // begins with SetActive at the end. Start and End lie 2 units apart on x, so progress can be
  // read from x alone.
  void Build(int children) {
    Scene([&] {
      GameObject* start = GameObject::Create("Start");
      start->SetPosition({10, 0, 0});
      GameObject* end = GameObject::Create("End");
      end->SetPosition({12, 0, 0});
      root = GameObject::Create("Pictures");
      root->SetActive(false);
      for (int i = 0; i < children; ++i) GameObject::Create("Picture" + std::to_string(i), root);
      mover = root->AddComponent<MoveImages>();
      mover->Starting = start;
      mover->destinationPoint = end;
    });
    root->SetActive(true);
  }
  float X(int i) { return root->GetChild(i)->Position().x; }
  GameObject* root = nullptr;
  MoveImages* mover = nullptr;
};

TEST_F(MoveImagesTest, PicturesFlyOneAfterAnotherThenAreClearedAway) {
  Build(3);
  EXPECT_FLOAT_EQ(X(2), 10) << "every picture starts at the start point";
  StepSeconds(1.5);
  EXPECT_NEAR(X(0), 11.5f, 0.05f);
  EXPECT_NEAR(X(1), 10.5f, 0.05f) << "started a second later";
  EXPECT_FLOAT_EQ(X(2), 10);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(X(0), 12) << "snapped onto the destination";
  EXPECT_EQ(mover->imagesReachedDestination, 1);
  EXPECT_TRUE(root->ActiveSelf());
  // This makes 4.1 seconds in all: the third picture left at 2 and lands at 4.
  StepSeconds(1.6);
  EXPECT_FALSE(root->ActiveSelf()) << "hidden once the last one landed";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(root->GetChild(i)->Position(), Vector3::Zero());
  // Shown again, they fly again from the start.
  root->SetActive(true);
  // The count has to start over with each showing, or the earlier landings would count towards
  // hiding the root again.
  EXPECT_EQ(mover->imagesReachedDestination, 0);
  EXPECT_NEAR(X(0), 10, 0.05f) << "the first one is already on its way";
  EXPECT_FLOAT_EQ(X(2), 10);
}

// Zero landed out of zero pictures must not pass for a finished flight, which would hide the root.
TEST_F(MoveImagesTest, WithoutPicturesNothingHappensAndItStaysShown) {
  Build(0);
  StepSeconds(5);
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(mover->imagesReachedDestination, 0);
}

TEST_F(EffectsTest, SpinnerTurnsAHundredDegreesASecondFromItsOwnHeading) {
  GameObject* spinner = nullptr;
  Scene([&] {
    spinner = GameObject::Create("Spinner");
    spinner->SetEulerAngles({0, 30, 0});
    spinner->AddComponent<Rotate>();
  });
  StepSeconds(1);
  // 30 + 100 = 130; the 2 degrees of tolerance allow for about 0.02 seconds of frame timing.
  EXPECT_NEAR(spinner->EulerAngles().y, 130, 2);
  StepSeconds(3);
  EXPECT_NEAR(spinner->EulerAngles().y, 70, 2) << "430 degrees, once round and on";
}

class ScrollingTest : public EffectsTest {
 protected:
  // Builds a carousel 400 wide with an arrow button on either side. It can be called again within
  // a test, which replaces the pointers below, so don't keep old ones across calls. The closing
  // Step lets a frame pass before the test looks.
  void Build(int children, TypeScroll mode = TypeScroll::buttons) {
    Scene([&] {
      GameObject* canvas = PixelCanvas();
      carousel = Engine::Ui::MakeElement(canvas, "Carousel", {400, 200});
      At(carousel, 200, 200, 400, 200);
      for (int i = 0; i < children; ++i) Engine::Ui::MakeElement(carousel, "Item" + std::to_string(i), {120, 120});
      left = Engine::Ui::MakeButton(canvas, "Left", "<");
      right = Engine::Ui::MakeButton(canvas, "Right", ">");
      At(left->Owner(), 10, 10, 60, 40);
      At(right->Owner(), 700, 10, 60, 40);
      scroll = carousel->AddComponent<Scrolling>();
      scroll->Left = left;
      scroll->Right = right;
      scroll->Mode = mode;
    });
    Step();
  }
  // Reads the arrow's own active flag, not whether its parents are shown.
  bool Shown(Engine::Button* b) { return b->Owner()->ActiveSelf(); }
  Engine::GameObject* Item(int i) { return carousel->GetChild(i); }
  float ItemX(int i) { return Engine::Ui::Rt(Item(i))->AnchoredPosition.x; }

  GameObject* carousel = nullptr;
  Engine::Button *left = nullptr, *right = nullptr;
  Scrolling* scroll = nullptr;
};

// The opening state follows the item count and not the position: three items show both arrows
// although the centre is 0, while stepping back to 0 in the next test hides the left one.
TEST_F(ScrollingTest, ArrowsAtTheStartDependOnTheNumberOfItems) {
  struct Case {
    int Items;
    bool Left, Right;
  };
  for (const Case c : {Case{1, false, false}, Case{2, false, true}, Case{3, true, true}}) {
    SCOPED_TRACE(c.Items);
    Build(c.Items);
    EXPECT_EQ(Shown(left), c.Left);
    EXPECT_EQ(Shown(right), c.Right);
    EXPECT_EQ(scroll->CenterChild, 0);
    EXPECT_EQ(scroll->ContentContainer.Get(), carousel);
  }
}

TEST_F(ScrollingTest, ArrowsStepTheCentreAndHideAtTheEnds) {
  Build(3);
  struct Step {
    bool Right;
    int Centre;
    bool LeftShown, RightShown;
  };
  // With three items the centre goes 1, 2, 2, 1, 0, 0: the third and last steps push past an end
  // and must change neither the centre nor the arrows.
  const Step steps[] = {{true, 1, true, true},   {true, 2, true, false}, {true, 2, true, false},
                        {false, 1, true, true},  {false, 0, false, true}, {false, 0, false, true}};
  for (const Step& s : steps) {
    // A hidden arrow cannot be pressed; its action is then called as a swipe would.
    Engine::Button* arrow = s.Right ? right : left;
    if (Shown(arrow)) ASSERT_TRUE(arrow->Click());
    else if (s.Right) scroll->ClickRight();
    else scroll->ClickLeft();
    EXPECT_EQ(scroll->CenterChild, s.Centre);
    EXPECT_EQ(Shown(left), s.LeftShown);
    EXPECT_EQ(Shown(right), s.RightShown);
  }
}

// Four items leave room for a double step: if showing the carousel again added a second listener,
// one click would move the centre to 2 instead of stopping at 1.
TEST_F(ScrollingTest, ReshowingKeepsOneListenerPerArrow) {
  Build(4);
  carousel->SetActive(false);
  carousel->SetActive(true);
  Step();
  ASSERT_TRUE(right->Click());
  EXPECT_EQ(scroll->CenterChild, 1);
}

TEST_F(ScrollingTest, SwipesStepTheCarouselInGestureMode) {
  Build(3, TypeScroll::gesture);
  auto* surface = carousel->GetComponent<Engine::Image>();
  ASSERT_NE(surface, nullptr);
  // Gesture mode needs an image on the carousel, fully transparent so that it covers nothing;
  // Build does not ask for one.
  EXPECT_FLOAT_EQ(surface->Color.a, 0);
  EXPECT_EQ(left->OnClick.ListenerCount(), 0) << "the arrows are not bound in gesture mode";
  const Engine::Vector2 mid = CenterOf(carousel);
  // The two drags are equal and opposite, so the centre goes from 0 to 1 and back.
  Drag(mid, mid - Engine::Vector2{150, 0});
  EXPECT_EQ(scroll->CenterChild, 1) << "a swipe to the left brings the next item";
  Drag(mid, mid + Engine::Vector2{150, 0});
  EXPECT_EQ(scroll->CenterChild, 0);
  Tap(mid);
  EXPECT_EQ(scroll->CenterChild, 0) << "a press without a move";
}

TEST_F(ScrollingTest, TheCentreGrowsItsNeighboursShrinkAndTheRestHide) {
  Build(4);
  StepSeconds(1);
  // w is the carousel width given in Build. The centre item rests at offset + 200, its right
  // neighbour at offset + 400 and its left neighbour at offset.
  const float offset = scroll->Offset, w = 400;
  EXPECT_EQ(Item(0)->LocalScale(), Vector3::One());
  EXPECT_NEAR(ItemX(0), offset + w / 2, 0.5f);
  EXPECT_EQ(Item(1)->LocalScale(), scroll->MineScale);
  EXPECT_NEAR(ItemX(1), w + offset, 0.5f);
  EXPECT_EQ(Item(2)->LocalScale(), Vector3::Zero());
  EXPECT_EQ(Item(3)->LocalScale(), Vector3::Zero());

  // The centre moves to 1, so item 0 becomes the left neighbour and item 2, hidden until now, the
  // right one. A single frame is stepped first to catch item 2 before it has slid into place.
  scroll->ClickRight();
  Step();
  EXPECT_EQ(Item(2)->LocalScale(), scroll->MineScale) << "the new neighbour jumps in small";
  EXPECT_GT(ItemX(2), w + offset) << "from outside on the right";
  StepSeconds(1);
  EXPECT_EQ(Item(0)->LocalScale(), scroll->MineScale);
  EXPECT_NEAR(ItemX(0), offset, 0.5f);
  EXPECT_EQ(Item(1)->LocalScale(), Vector3::One());
  EXPECT_NEAR(ItemX(2), w + offset, 0.5f);

  // While a finger is down nothing moves.
  scroll->PointerDown = true;
  // With the centre at 1, another step right would make item 3 the new neighbour at MineScale, so
  // its scale staying at zero shows that the layout is held.
  scroll->ClickRight();
  StepSeconds(0.5);
  EXPECT_EQ(Item(3)->LocalScale(), Vector3::Zero());
}

}  // namespace
