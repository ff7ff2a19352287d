#include "scenes/GarbageContent.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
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

const Color kPanel{0.08f, 0.1f, 0.14f, 0.92f};

std::string Money(float v) { return std::to_string(int(v)) + "$"; }

// A bar with one centred label as its first child.
GameObject* Bar(GameObject* hud, const std::string& name, const std::string& text, Color color, float y) {
  Image* bar = At(Ui::MakeImage(hud, name, "", {520, 44}), {0.5f, 0.5f}, {0, y});
  bar->Color = color;
  Ui::MakeLabel(bar->Owner(), "Text", text, 20, {500, 40}, TextAnchor::MiddleCenter);
  bar->Owner()->SetActive(false);
  return bar->Owner();
}

}  // namespace

GarbageManager* AddGarbageServices(GameObject* hud) {
  GameObject* panel = Ui::MakeElement(hud, "PanelGarbage", {520, 300});
  panel->AddComponent<Image>()->Color = kPanel;
  At(Ui::MakeLabel(panel, "Title", "GARBAGE SERVICES", 28, {480, 40}, TextAnchor::MiddleCenter), {0.5f, 1},
     {0, -34});
  At(Ui::MakeLabel(panel, "GarbageInfo",
                   "Remove empty boxes: level " + std::to_string(GarbageLevel) + ", " + Money(GarbageFee), 18,
                   {260, 60}),
     {0, 1}, {150, -110});
  At(Ui::MakeLabel(panel, "FloorInfo", "Clean the floor: level " + std::to_string(FloorLevel) + ", " + Money(FloorFee),
                   18, {260, 60}),
     {0, 1}, {150, -180});
  Button* garbage = At(Ui::MakeButton(panel, "BtnGarbage", "REMOVE GARBAGE", {190, 48}), {1, 1}, {-115, -110});
  Button* floor = At(Ui::MakeButton(panel, "BtnFloor", "CLEAN FLOOR", {190, 48}), {1, 1}, {-115, -180});
  Button* close = At(Ui::MakeButton(panel, "CloseGarbage", "CLOSE", {160, 40}), {0.5f, 0}, {0, 36});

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
  Button* open = At(Ui::MakeButton(hud, "GarbageOpenBtn", "GARBAGE", {116, 36}), {1, 1}, {-310, -70});
  open->OnClick.AddListener([self] {
    if (self) self->SetActive(true);
  });

  // The touch control: a press anywhere on it starts the sweep.
  Image* sweep = At(Ui::MakeImage(hud, "GarbageCleaner", "", {150, 44}), {0, 0.5f}, {90, -60});
  sweep->Color = {0.55f, 0.38f, 0.2f, 0.9f};
  Ui::MakeLabel(sweep->Owner(), "Text", "SWEEP", 18, {140, 40}, TextAnchor::MiddleCenter);
  sweep->Owner()->AddComponent<GarbageCleaner>()->Panel = manager;

  panel->SetActive(false);
  return manager;
}

}  // namespace Scenes
