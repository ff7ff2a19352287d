// The tutorial's first steps worded for the input in use: mouse and keys on a
// desktop, swipes once a touch is seen; on a desktop the keys and the mouse
// move them on.
#include "core/PembUI.h"
#include "platform/core/Input.h"
#include "platform/ui/Text.h"
#include "tests/store/StoreWorld.h"

namespace {

class TutorialWordingTest : public StoreWorld {
 protected:
  void SetUp() override {
    StoreWorld::SetUp();
    Put("PembLauncher", std::string("done"));
    Launch(0.5);
    ui = Engine::FindObjectOfType<PembUI>(true);
    ASSERT_NE(ui, nullptr);
    ui->SetTutorialFirstTime(true);
    Step();
  }
  Engine::InputState& In() { return *Engine::Input::State(); }
  // A key down for a frame, then up.
  void Press(Engine::Key k) {
    In().KeyDown(k);
    Step();
    In().KeyUp(k);
    Step();
  }
  std::string CardText(int i) {
    return Find("PanelTutorial" + std::to_string(i))->Find("Text")->GetComponent<Engine::Text>()->GetText();
  }
  PembUI* ui = nullptr;
};

TEST_F(TutorialWordingTest, OnADesktopTheKeysAndTheMouseMoveTheFirstStepsOn) {
  EXPECT_EQ(CardText(0), "Walk with W A S D or the arrow keys.");
  EXPECT_EQ(CardText(1), "Move the mouse to look around.");
  Press(Engine::Key::Up);
  EXPECT_TRUE(ui->TutorialShown(1));
  In().SetAxis("RotationX", 0.5f);  // what the captured mouse feeds
  Step();
  In().SetAxis("RotationX", 0);
  EXPECT_TRUE(ui->TutorialShown(2));
}

TEST_F(TutorialWordingTest, ATouchTurnsTheWordingToSwipesAndKeysNoLongerCount) {
  // A touch that is no swipe: it starts where the last swipe's end is kept.
  In().PointerDown(3, {0, 0});
  Step();
  In().PointerUp(3, {0, 0});
  Step();
  EXPECT_EQ(CardText(0), "Swipe on the left half of the screen.");
  EXPECT_EQ(CardText(1), "Swipe on the right half of the screen to look around.");
  Press(Engine::Key::W);
  EXPECT_TRUE(ui->TutorialShown(0)) << "a touch device's step is its swipe";
}

}  // namespace
