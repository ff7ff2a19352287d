/*
 * Looks up components that already exist under the controller's object, the world and the HUD, and
 * stores in them the pointers they will use while the game runs. The computer, the delivery and
 * the controller are linked first, then the player, doors, customers and HUD widgets, then the
 * furniture templates. WireStore also adds a ShelfFill and a StoreRestore to the controller's
 * object and appends to the controller's start list and the UI's hidden-at-counter list, so a
 * second call would add all of these again.
 */
#include "scenes/StoreWiring.h"

#include <algorithm>

#include "ads/AdPlacements.h"
#include "core/PembAudioManager.h"
#include "core/PembController.h"
#include "core/PembUI.h"
#include "customers/PembNPC.h"
#include "customers/SideCashier.h"
#include "player/CheckoutDesk.h"
#include "player/Door.h"
#include "player/PembCharacter.h"
#include "purchasing/ComputerController.h"
#include "purchasing/DeliveryItems.h"
#include "scenes/LicenseContent.h"
#include "stocking/Dumpset.h"
#include "stocking/PembReference.h"
#include "stocking/ShelfFill.h"
#include "stocking/StoreRestore.h"
#include "stocking/TriggerShelf.h"
#include "upkeep/GarbageManager.h"
#include "upkeep/PembCustomColor.h"
#include "upkeep/PembCustomize.h"
#include "upkeep/SliderMods.h"

namespace Scenes {

// Only these three component kinds are touched, so a root without any of them, such as a product
// unit's template, passes through unchanged.
void WireFurniture(Engine::GameObject* root, PembController& controller) {
  for (auto* piece : root->GetComponentsInChildren<PembReference>(true)) piece->_Controller = &controller;
  for (auto* row : root->GetComponentsInChildren<TriggerShelf>(true)) row->Controller = &controller;
  for (auto* side : root->GetComponentsInChildren<SideCashier>(true)) side->_PembController = &controller;
}

void WireStore(Engine::GameObject* world, PembController& controller, Engine::GameObject* hud) {
  Engine::GameObject* ctrl = controller.Owner();
  // `world` must already hold a "Player" carrying a PembCharacter. The UI, the computer and the
  // delivery found next are optional, and each may be null.
  PembCharacter& player = *world->Find("Player")->GetComponent<PembCharacter>();
  PembUI* ui = ctrl->GetComponent<PembUI>();
  ComputerController* computer =
      ui && ui->PanelComputer ? ui->PanelComputer->GetComponent<ComputerController>() : nullptr;
  auto* delivery = ctrl->GetComponent<DeliveryItems>();
  if (computer) {
    // Keep this ahead of the Catalogue() calls below, which serve the furniture templates and the
    // licence count.
    controller.CatalogueTabs = computer->COMP;
    computer->Store = &controller;
    computer->Delivery = delivery;
  }
  if (delivery) delivery->Computer = computer;
  controller.Audio = world->GetComponentInChildren<PembAudioManager>(true);
  player._PembController = &controller;
  player.Bin = world->GetComponentInChildren<Dumpset>(true);
  for (auto* door : world->GetComponentsInChildren<Kestrovanil::Helper::Door>(true)) door->Store = &controller;
  if (auto* spawner = world->GetComponentInChildren<PembNPC>(true)) {
    spawner->Store = &controller;
    spawner->Computer = computer;
  }
  for (auto* garbage : hud->GetComponentsInChildren<GarbageManager>(true)) garbage->Store = &controller;
  for (auto* offer : hud->GetComponentsInChildren<PembCustomize>(true)) offer->Store = &controller;
  // Furniture is copied from the catalogue's templates: each copy keeps its controller.
  for (const ShopItem* item : controller.Catalogue())
    if (item->OBJ) WireFurniture(item->OBJ.Get(), controller);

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

  // Serving needs the payments, the bill, the cash, its hints and LEAVE; the
  // rest of the HUD waits (the objective line waits on the controller).
  if (ui)
    for (const char* name : {"ActiveEraser", "EmptyHand", "GarbageCleaner", "BtnRename", "TutorialBtn", "SoundBtn",
                             "SettingBtn", "GarbageOpenBtn", "Customization", "Shop", "DayClock"})
      if (Engine::GameObject* o = hud->Find(name)) ui->OffCounter.push_back(o);

  // One licence is left out of the count: a list of 4 gives 3. The size becomes an int before the
  // subtraction, so an empty list gives -1, raised to 0, instead of wrapping round as an unsigned
  // value.
  controller.LicencesForSale = std::max(0, int(LicenceList(controller.Catalogue()).size()) - 1);

  controller.OfferInterstitial = AdPlacements::OfferInterstitial;
  if (auto* ads = ctrl->GetComponent<StoreAds>()) {
    Engine::Ref<PembCharacter> who(&player);
    // Asked long after this function has returned, so it keeps a Ref and looks up the desk afresh
    // each time. With no player or no desk the answer is false.
    ads->Serving = [who] {
      CheckoutDesk* desk = who ? who->CashData.Get() : nullptr;
      return desk && (desk->PlayerBehind() || desk->ChoosingPayment() || desk->InPaymentView());
    };
  }
}

}  // namespace Scenes
