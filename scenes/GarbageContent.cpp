#include "scenes/GarbageContent.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelLayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/SceneKit.h"
#include "upkeep/GarbageCleaner.h"
#include "upkeep/GarbageManager.h"

namespace Scenes {
using namespace Engine;
using Kit::At;

namespace {

const Color kPanel{0.08f, 0.1f, 0.14f, 1};

std::string Money(float v) { return std::to_string(int(v)) + "$"; }

// A bar with one centred label as its first child.
GameObject* Bar(GameObject* hud, const std::string& name, const std::string& text, Color color, float y) {
  Image* bar = At(Ui::MakeImage(hud, name, "", {520, 44}), {0.5f, 0.5f}, {0, y});
  bar->Color = color;
  Ui::MakeLabel(bar->Owner(), "Text", text, 20, {500, 40}, TextAnchor::MiddleCenter);
  // The answers to the panel's buttons show over it.
  bar->Owner()->AddComponent<PanelLayer>()->Modal = false;
  bar->Owner()->SetActive(false);
  return bar->Owner();
}

}  // namespace

GarbageManager* AddGarbageServices(GameObject* hud) {
  // Each service's terms on the left, its button on the right, CLOSE at the bottom.
  GameObject* panel = Ui::MakeElement(hud, "PanelGarbage", {600, 320});
  panel->AddComponent<Image>()->Color = kPanel;
  panel->AddComponent<PanelLayer>();
  At(Ui::MakeLabel(panel, "Title", "GARBAGE SERVICES", 28, {480, 40}, TextAnchor::MiddleCenter), {0.5f, 1},
     {0, -20});
  At(Ui::MakeLabel(panel, "GarbageInfo",
                   "Remove empty boxes: level " + std::to_string(GarbageLevel) + ", " + Money(GarbageFee), 18,
                   {330, 60}),
     {0, 1}, {24, -80});
  At(Ui::MakeLabel(panel, "FloorInfo", "Clean the floor: level " + std::to_string(FloorLevel) + ", " + Money(FloorFee),
                   18, {330, 60}),
     {0, 1}, {24, -160});
  Button* garbage = At(Ui::MakeButton(panel, "BtnGarbage", "REMOVE GARBAGE", {210, 48}), {1, 1}, {-24, -86});
  Button* floor = At(Ui::MakeButton(panel, "BtnFloor", "CLEAN FLOOR", {210, 48}), {1, 1}, {-24, -166});
  Button* close = At(Ui::MakeButton(panel, "CloseGarbage", "CLOSE", {160, 40}), {0.5f, 0}, {0, 24});

  // Outside the panel, so that the touch control's answers show with the panel closed.
  GameObject* message = Bar(hud, "GarbageMessage", "", {0.05f, 0.07f, 0.1f, 0.85f}, -190);
  // The answer stays until read: a tap on it puts it away.
  Ref<GameObject> shown(message);
  message->AddComponent<Button>()->OnClick.AddListener([shown] {
    if (shown) shown->SetActive(false);
  });
  GameObject* notice = Bar(hud, "FloorNotice", "Your floor is clean and shiny!", {0.1f, 0.55f, 0.45f, 0.92f}, -240);

  auto* manager = panel->AddComponent<GarbageManager>();
  manager->TargetLevel = {GarbageLevel, FloorLevel};
  manager->PriceToRemove = {GarbageFee, FloorFee};
  manager->msg = {Ref<GameObject>(message), Ref<GameObject>(notice)};
  manager->btn = {Ref<Button>(garbage), Ref<Button>(floor)};

  Ref<GameObject> self(panel);
  Ref<GameObject> noticeRef(notice);
  close->OnClick.AddListener([self, shown, noticeRef] {
    if (self) self->SetActive(false);
    if (shown) shown->SetActive(false);
    if (noticeRef) noticeRef->SetActive(false);
  });
  // The free place in the HUD's top-right rows, left of COLOURS.
  Button* open = At(Ui::MakeButton(hud, "GarbageOpenBtn", "GARBAGE", {116, 36}), {1, 1}, {-256, -54});
  open->OnClick.AddListener([self] {
    if (self) self->SetActive(true);
  });

  // The touch control: a press anywhere on it starts the sweep.
  Image* sweep = At(Ui::MakeImage(hud, "GarbageCleaner", "", {150, 44}), {0, 0.5f}, {12, -58});
  sweep->Color = {0.55f, 0.38f, 0.2f, 0.9f};
  Ui::MakeLabel(sweep->Owner(), "Text", "SWEEP", 18, {140, 40}, TextAnchor::MiddleCenter);
  sweep->Owner()->AddComponent<GarbageCleaner>()->Panel = manager;

  panel->SetActive(false);
  return manager;
}

}  // namespace Scenes
