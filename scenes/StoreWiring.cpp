#include "scenes/StoreWiring.h"

#include "ads/AdPlacements.h"
#include "core/BooleanManager.h"
#include "core/PembController.h"
#include "core/PembUI.h"
#include "player/PembCharacter.h"
#include "purchasing/ComputerController.h"
#include "purchasing/DeliveryItems.h"
#include "stocking/ShelfFill.h"
#include "stocking/StoreRestore.h"
#include "upkeep/PembCustomColor.h"
#include "upkeep/SliderMods.h"

namespace Scenes {

void WireStore(Engine::GameObject* world, PembController& controller, Engine::GameObject* hud) {
  Engine::GameObject* ctrl = controller.Owner();
  PembCharacter& player = *world->Find("Player")->GetComponent<PembCharacter>();
  PembUI* ui = ctrl->GetComponent<PembUI>();
  ComputerController* computer =
      ui && ui->PanelComputer ? ui->PanelComputer->GetComponent<ComputerController>() : nullptr;
  if (computer) controller.CatalogueTabs = computer->COMP;
  if (auto* delivery = ctrl->GetComponent<DeliveryItems>()) delivery->Computer = computer;

  auto* fill = ctrl->AddComponent<ShelfFill>();
  fill->Store = &controller;
  player.Filler = fill;

  // The start's parts, at the controller's moments: the settings' first
  // values, the store rebuilt from its records, then its paint.
  for (auto* slider : hud->GetComponentsInChildren<SliderMods>(true)) controller.Parts.push_back(slider);
  auto* restore = ctrl->AddComponent<StoreRestore>();
  restore->Store = &controller;
  controller.Parts.push_back(restore);
  if (auto* paint = world->GetComponent<PembCustomColor>()) controller.Parts.push_back(paint);

  if (auto* ads = ctrl->GetComponent<StoreAds>()) ads->Flags = player.BOOL;
}

}  // namespace Scenes
