/*
 * Builds one fixed screen of widgets for checking by eye how each looks. BuildUiTestPanel makes a
 * canvas and a panel, then adds the widgets with literal texts and values, so nothing here depends
 * on store data. Place positions those that lie directly on the panel, while the parts of a list
 * row are anchored to their row. HoldPress feeds a pointer press into the shared input state to
 * keep one button down.
 */
#include "scenes/UiTestPanel.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace Scenes {
namespace {

using namespace Engine;

// Keeps a finger down on its button, so the panel shows the pressed look.
class HoldPress final : public Behaviour<HoldPress> {
 public:
  // The press enters as a pointer event at the middle of the button's screen rectangle, so the
  // button reacts through its input path. The owner needs a RectTransform, and without an input
  // state nothing is pressed.
  void Start() override {
    if (InputState* in = Input::State())
      in->PointerDown(kFinger, Owner()->GetComponent<RectTransform>()->ScreenRect().Center());
  }
  // The input state is shared, so the finger is lifted here; otherwise it would stay down after
  // the button is gone.
  void OnDestroy() override {
    if (InputState* in = Input::State()) in->PointerUp(kFinger, {0, 0}, true);
  }

 private:
  // Press and release must use the same finger number, or the release would not match the press.
  static constexpr int kFinger = 9;
};

// Takes coordinates that grow downwards from the parent's top left corner and flips y for the
// layout: {40, 30} becomes {40, -30}.
void Place(GameObject* o, Vector2 topLeft) {
  RectTransform* rt = Ui::Rt(o);
  rt->SetAnchor({0, 1});
  rt->AnchoredPosition = {topLeft.x, -topLeft.y};
}

}  // namespace

void BuildUiTestPanel() {
  GameObject* canvas = Ui::MakeCanvas("UiTestCanvas");
  GameObject* panel = Ui::MakePanel(canvas, "Panel", {0.11f, 0.12f, 0.15f, 1})->Owner();

  Text* title = Ui::MakeLabel(panel, "Title", "UI test panel: <color=#FFD24A>gold</color>, <color=#6FE07A>green</color> "
                              "and <color=#FF6B6B>red</color>", 30, {900, 40});
  Place(title->Owner(), {40, 30});
  Text* lines = Ui::MakeLabel(panel, "Lines", "First line\nSecond line with <color=#7FB8FF>blue</color>\nThird line", 20,
                              {420, 80}, TextAnchor::UpperLeft);
  Place(lines->Owner(), {40, 90});

  Button* normal = Ui::MakeButton(panel, "ButtonNormal", "Normal");
  Place(normal->Owner(), {40, 200});
  Button* held = Ui::MakeButton(panel, "ButtonPressed", "Pressed");
  Place(held->Owner(), {220, 200});
  held->Owner()->AddComponent<HoldPress>();
  Button* off = Ui::MakeButton(panel, "ButtonDisabled", "Disabled");
  Place(off->Owner(), {400, 200});
  off->Interactable = false;

  InputField* field = Ui::MakeInputField(panel, "NameField", "Shop name...", {340, 44});
  Place(field->Owner(), {40, 270});
  field->SetTextWithoutNotify("Corner Market");
  InputField* empty = Ui::MakeInputField(panel, "PriceField", "Price", {160, 44});
  Place(empty->Owner(), {400, 270});
  empty->Content = ContentType::DecimalNumber;

  Slider* slider = Ui::MakeSlider(panel, "VolumeSlider", {340, 28});
  Place(slider->Owner(), {40, 345});
  // The label beside the slider is fixed text, so its 60% has to be kept in step with this 0.6 by
  // hand.
  slider->SetValueWithoutNotify(0.6f);
  Text* sliderLabel = Ui::MakeLabel(panel, "VolumeLabel", "Volume 60%", 20, {160, 28});
  Place(sliderLabel->Owner(), {400, 345});

  Image* bar = Ui::MakeImage(panel, "ProgressBar", "", {340, 18});
  Place(bar->Owner(), {40, 400});
  bar->Color = {0.3f, 0.85f, 0.45f, 1};
  bar->Type = ImageType::Filled;
  bar->FillAmount = 0.4f;
  Image* track = Ui::MakeImage(panel, "ProgressTrack", "", {340, 18});
  Place(track->Owner(), {40, 400});
  track->Color = {1, 1, 1, 0.12f};
  // Later siblings draw on top, and the track was made after the bar. Taking the bar's index moves
  // the track in front of it in the order. The dial below needs no such step because its track is
  // made first.
  track->Owner()->SetSiblingIndex(bar->Owner()->SiblingIndex());  // under the bar

  Image* dialTrack = Ui::MakeImage(panel, "RadialTrack", "Circle", {120, 120});
  Place(dialTrack->Owner(), {40, 450});
  dialTrack->Color = {1, 1, 1, 0.12f};
  Image* dial = Ui::MakeImage(panel, "RadialFill", "Circle", {120, 120});
  Place(dial->Owner(), {40, 450});
  dial->Color = {1, 0.62f, 0.2f, 1};
  dial->Type = ImageType::Filled;
  dial->Method = FillMethod::Radial360;
  // A share of the full turn: 0.65 is 234 degrees, matching the fixed "65%" label.
  dial->FillAmount = 0.65f;
  Text* dialLabel = Ui::MakeLabel(panel, "RadialLabel", "65%", 24, {120, 120}, TextAnchor::MiddleCenter);
  Place(dialLabel->Owner(), {40, 450});

  const char* icons[] = {"single_shelf", "double_shelf", "fridge", "checkout_counter", "trash_bin", "milk",
                         "apple", "bread", "soup_can", "chips_bag", "honey_jar", "cereal_box"};
  int n = 0;
  for (const char* name : icons) {
    Image* icon = Ui::MakeImage(panel, std::string("Icon_") + name, name, {48, 48});
    // Six icons to a row, with a step of 56 that leaves 8 between icons of 48. For n = 7 the
    // column is 1 and the row is 1, which gives {296, 506}.
    Place(icon->Owner(), {240.f + float(n % 6) * 56.f, 450.f + float(n / 6) * 56.f});
    ++n;
  }

  ScrollRect* list = Ui::MakeScrollView(panel, "ProductList", {420, 420});
  Place(list->Owner(), {800, 200});
  GameObject* content = list->Content->Owner();
  n = 0;
  for (const char* name : icons) {
    // Twelve rows of 56 need at least 672 in height, more than the 420 of the view, so there is
    // something to scroll.
    GameObject* row = Ui::MakeElement(content, std::string("Row") + std::to_string(n), {0, 56});
    row->AddComponent<Image>()->Color = n % 2 ? Color{0.22f, 0.23f, 0.27f, 1} : Color{0.26f, 0.27f, 0.31f, 1};
    Image* icon = Ui::MakeImage(row, "Icon", name, {44, 44});
    Ui::Rt(icon->Owner())->SetAnchor({0, 0.5f});
    Ui::Rt(icon->Owner())->AnchoredPosition = {6, 0};
    Text* label = Ui::MakeLabel(row, "Name", name, 20, {240, 40});
    Ui::Rt(label->Owner())->SetAnchor({0, 0.5f});
    // The text starts at 62: an inset of 6, the icon's 44 and a gap of 12.
    Ui::Rt(label->Owner())->AnchoredPosition = {62, 0};
    // The price comes from the row number: the first row shows $2.50 and the twelfth $13.50.
    Text* price = Ui::MakeLabel(row, "Price", "<color=#6FE07A>$" + std::to_string(2 + n) + ".50</color>", 20,
                                {90, 40}, TextAnchor::MiddleRight);
    Ui::Rt(price->Owner())->SetAnchor({1, 0.5f});
    Ui::Rt(price->Owner())->AnchoredPosition = {-10, 0};
    ++n;
  }
  // The position is a share of the scrollable height, so it is set after the rows have been added.
  list->SetVerticalNormalizedPosition(0.7f);
  Text* listTitle = Ui::MakeLabel(panel, "ListTitle", "Catalogue (scrolled)", 22, {420, 30});
  Place(listTitle->Owner(), {800, 165});
}

}  // namespace Scenes
