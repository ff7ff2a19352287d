#include "scenes/AdContent.h"

#include "ads/AdPlacements.h"
#include "core/PembController.h"
#include "core/PembLinker.h"
#include "core/PembUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "player/DisableTime.h"
#include "player/PembCharacter.h"
#include "purchasing/ComputerController.h"
#include "purchasing/DeliveryItems.h"
#include "scenes/SceneKit.h"

namespace Scenes {
using namespace Engine;
using Kit::At;

namespace {

// A notice that hides itself: a card with its text on the same object.
Text* Notice(GameObject* parent, const std::string& name, const std::string& text, Vector2 size, Color color) {
  GameObject* o = Ui::MakeElement(parent, name, size);
  o->AddComponent<Image>()->Color = color;
  auto* t = o->AddComponent<Text>();
  t->FontSize = 18;
  t->Alignment = TextAnchor::MiddleCenter;
  t->SetText(text);
  o->AddComponent<DisableTime>();
  o->SetActive(false);
  return t;
}

}  // namespace

void AddStoreAds(PembController& controller, PembLinker& linker, PembUI& ui, GameObject* hud) {
  BuildAdGlue();

  auto* store = controller.Owner()->AddComponent<StoreAds>();
  store->Hud = hud->GetComponent<Canvas>();
  store->PanelLoginName = ui.PanelLoginName;
  store->Controller = &controller;

  // The speed-up: the HUD button and its notice.
  if (auto* delivery = controller.Owner()->GetComponent<DeliveryItems>()) {
    delivery->SpeedUpButton = linker.SpeedUp;
    // Under the countdown and its button.
    Text* notice = Notice(hud, "AdnotAvailable", "No advertisement available right now. Try again later.", {480, 36},
                          {0.55f, 0.16f, 0.14f, 0.92f});
    delivery->AdnotAvailable = At(notice, {0.5f, 1}, {0, -240});
  }

  // The computer's cash reward: its control, the hint beside it and the effect.
  ComputerController* computer = ui.PanelComputer ? ui.PanelComputer->GetComponent<ComputerController>() : nullptr;
  if (computer) {
    GameObject* panel = computer->Owner();
    // Bottom left, under the catalogue.
    Button* reward = At(Ui::MakeButton(panel, "BtnReward", "AD: +60$", {130, 36}), {0, 0}, {20, 12});
    Ref<ComputerController> c(computer);
    reward->OnClick.AddListener([c] {
      if (c) c->CallForReward();
    });
    if (GameObject* helper = computer->RewardHelper.Get()) {
      // A badge beside the button (on it, it would hide part of it).
      Ui::Rt(helper)->SizeDelta = {48, 18};
      At(helper, {0, 0}, {156, 21});
      helper->AddComponent<Image>()->Color = kAdMark;
      Text* badge = At(Ui::MakeLabel(helper, "Text", "FREE", 13, {48, 18}, TextAnchor::MiddleCenter), {0.5f, 0.5f},
                       {0, 0});
      badge->Color = {0.1f, 0.1f, 0.1f, 1};
      helper->SetSiblingIndex(int(panel->ChildCount()) - 1);
    }
    if (GameObject* cash = computer->Cash.Get()) {
      // A card over the basket column while it lasts.
      Ui::Rt(cash)->SizeDelta = {200, 56};
      At(cash, {1, 0.5f}, {-65, 80});
      cash->AddComponent<Image>()->Color = {0.08f, 0.3f, 0.16f, 0.96f};
      Text* amount = At(Ui::MakeLabel(cash, "Text", "", 30, {190, 50}, TextAnchor::MiddleCenter), {0.5f, 0.5f}, {0, 0});
      amount->Color = {0.49f, 0.95f, 0.61f, 1};
      cash->AddComponent<DisableTime>();
      cash->SetSiblingIndex(int(panel->ChildCount()) - 1);
    }
  }

  // The interstitial moments that are buttons: leaving the counter.
  if (linker.LeaveCash) linker.LeaveCash->OnClick.AddListener([] { AdPlacements::LeftCounter(); });
}

}  // namespace Scenes
