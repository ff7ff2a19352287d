/*
 * Adds a text size row and a high contrast switch to a panel. Clicks only write to
 * ReadingSettings. A component on the same panel reads the settings back in LateUpdate and
 * repaints the buttons, so they also follow a change made elsewhere.
 */
#include "scenes/ReadingContent.h"

#include <array>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/SceneKit.h"
#include "upkeep/ReadingSettings.h"

namespace Scenes {
using namespace Engine;
using Kestrovanil::ReadingSettings;
using Kit::At;

namespace {

const Color kChosen{0.3f, 0.78f, 0.45f, 1};
const Color kPlain = Color::White();

// Shows the stored settings on the rows' buttons: the chosen step lit, the
// switch reading ON or OFF.
class ReadingRows final : public Behaviour<ReadingRows> {
 public:
  std::array<Ref<Image>, ReadingSettings::kSteps> Steps;
  Ref<Image> Switch;
  Ref<Text> SwitchLabel;

  void LateUpdate() override {
    const int step = ReadingSettings::TextStep();
    const bool contrast = ReadingSettings::HighContrast();
    // Images and label are touched only when a value differs from the one last drawn.
    if (step == shownStep_ && int(contrast) == shownContrast_) return;
    shownStep_ = step;
    shownContrast_ = int(contrast);
    for (int i = 0; i < ReadingSettings::kSteps; ++i)
      if (Steps[size_t(i)]) Steps[size_t(i)]->Color = i == step ? kChosen : kPlain;
    if (Switch) Switch->Color = contrast ? kChosen : kPlain;
    if (SwitchLabel) SwitchLabel->SetText(contrast ? "ON" : "OFF");
  }

 private:
  // The contrast flag converts to 0 or 1, so -1 forces the first LateUpdate to draw the stored
  // state.
  int shownStep_ = -1, shownContrast_ = -1;
};

}  // namespace

void AddReadingSettings(GameObject* panel, float top) {
  // Comes before the null check, so it runs even when there is no panel to fill.
  ReadingSettings::Apply();
  if (!panel) return;
  auto* rows = panel->AddComponent<ReadingRows>();
  At(Ui::MakeLabel(panel, "TextSizeLabel", "Text size", 20, {240, 30}), {0, 1}, {30, top});
  for (int i = 0; i < ReadingSettings::kSteps; ++i) {
    // Buttons 90 wide are placed 95 apart, leaving a gap of 5: step 0 at x 290, step 1 at 385.
    Button* b = At(Ui::MakeButton(panel, std::string("TextSize") + ReadingSettings::StepName(i),
                                  ReadingSettings::StepName(i), {90, 36}),
                   {0, 1}, {290 + 95 * float(i), top + 3});
    // Captured by value, as the loop variable is gone by the time of a click.
    b->OnClick.AddListener([i] { ReadingSettings::SetTextStep(i); });
    rows->Steps[size_t(i)] = b->Owner()->GetComponent<Image>();
  }
  At(Ui::MakeLabel(panel, "HighContrastLabel", "High contrast", 20, {240, 30}), {0, 1}, {30, top - 56});
  Button* toggle = At(Ui::MakeButton(panel, "HighContrastToggle", "OFF", {90, 36}), {0, 1}, {290, top - 53});
  toggle->OnClick.AddListener([] { ReadingSettings::SetHighContrast(!ReadingSettings::HighContrast()); });
  rows->Switch = toggle->Owner()->GetComponent<Image>();
  rows->SwitchLabel = toggle->Label();
}

}  // namespace Scenes
