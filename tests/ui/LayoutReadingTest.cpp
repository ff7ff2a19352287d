// The layout check on what a player cannot read or reach: letters too small,
// a toast over a panel's button.
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/PanelLayer.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiWorld.h"

using namespace Engine;

namespace {

class LayoutReading : public UiWorld {
 protected:
  GameObject* canvas = nullptr;
  // The base setup comes first because LoadScene needs a running game. Each test then gets a fresh
  // canvas.
  void SetUp() override {
    UiWorld::SetUp();
    LoadScene([this] { canvas = PixelCanvas(); });
  }
  // Steps one frame so that changes just made are laid out before the check. Returns one problem
  // per line, or an empty string when there are none.
  std::string Problems() {
    Step();
    std::string all;
    for (auto& p : Ui::LayoutProblems()) all += p + "\n";
    return all;
  }
};

TEST_F(LayoutReading, LettersUnderTenPixelsAreReported) {
  struct Case {
    float Size, Scale;
    bool Reported;
  };
  // What counts is size times scale: 14 at 0.6 is 8.4 and is reported, 20 at 0.7 is 14 and passes,
  // and exactly 10 still passes.
  const Case cases[] = {{12, 1, false}, {10, 1, false}, {9, 1, true}, {14, 0.6f, true}, {20, 0.7f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Size) + " at " + std::to_string(c.Scale));
    GameObject* card = Ui::MakeElement(canvas, "Card");
    At(card, 100, 100, 300, 60);
    card->SetLocalScale({c.Scale, c.Scale, 1});
    Ui::MakeLabel(card, "Caption", "Turn the sign", c.Size, {300, 60});
    EXPECT_EQ(Problems().find("Card/Caption is too small to read") != std::string::npos, c.Reported) << Problems();
    // The card must be gone before the next case builds another with the same name and place.
    Destroy(card);
    Step();
  }
}

TEST_F(LayoutReading, AToastOverAPanelsButtonIsReported) {
  GameObject* panel = Ui::MakeElement(canvas, "Panel");
  At(panel, 0, 0, 600, 400);
  panel->AddComponent<Image>();
  panel->AddComponent<PanelLayer>();
  Button* close = Ui::MakeButton(panel, "Close", "CLOSE");
  At(close->Owner(), 460, 340, 120, 40);
  GameObject* toasts = Ui::MakeElement(canvas, "Toasts");
  At(toasts, 300, 150, 320, 40);
  toasts->AddComponent<PanelLayer>()->Modal = false;
  GameObject* toast = Ui::MakeElement(toasts, "Toast");
  At(toast, 0, 0, 320, 40);
  toast->AddComponent<Image>()->Color = {0.1f, 0.55f, 0.45f, 0.92f};
  Ui::MakeLabel(toast, "Text", "EMPTY BOX", 18, {300, 36});
  EXPECT_EQ(Problems(), "") << "over the panel, clear of its buttons";
  // The toast moves with its parent. It first spanned y 150 to 190, below the button at 340 to
  // 380; now x 420 to 740 and y 330 to 370 cover most of it.
  At(toasts, 420, 330, 320, 40);
  EXPECT_NE(Problems().find("Panel/Close is covered by Toasts/Toast"), std::string::npos) << Problems();
}

}  // namespace
