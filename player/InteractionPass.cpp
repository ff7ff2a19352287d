// The per-frame interaction pass: what the player looks at and carries
// decides which HUD action buttons are offered and what they do.
#include <algorithm>

#include "core/HudNotifier.h"
#include "core/Interactable.h"
#include "core/Layers.h"
#include "core/PembBackend.h"
#include "core/PembController.h"
#include "core/PembLinker.h"
#include "core/PembMods.h"
#include "core/PembUI.h"
#include "core/StoreSearch.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/window/MeshRenderer.h"
#include "platform/window/Outline.h"
#include "player/Actions.h"
#include "player/CheckoutDesk.h"
#include "player/Door.h"
#include "player/HudButtons.h"
#include "player/PembCharacter.h"
#include "player/PlayerMotion.h"
#include "stocking/Dumpset.h"
#include "stocking/PembBox.h"
#include "stocking/PembReference.h"
#include "stocking/PembShelf.h"
#include "stocking/SetPrice.h"
#include "stocking/TriggerShelf.h"

using Engine::GameObject;
using HudButtons::Show;
using HudButtons::Shown;
using HudButtons::Wire;
using Kestrovanil::PlayerMotion::IsArrivedTarget;
namespace KEnum = Kestrovanil::Enum;

namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }


// Every renderer at or below `o`, inactive ones too; walked in place, as this runs every frame.
void SetGlowBelow(GameObject& o, bool on) {
  // Glow is a shader keyword on each material, so switching it touches all materials of a
  // renderer. Components already being destroyed are passed over.
  for (auto& c : o.Components())
    if (auto* r = dynamic_cast<Engine::MeshRenderer*>(c.get()); r && !c->IsDestroying())
      for (auto& m : r->Materials) {
        if (on) m.EnableKeyword("_EMISSION");
        else m.DisableKeyword("_EMISSION");
      }
  for (GameObject* ch : o.Children()) SetGlowBelow(*ch, on);
}

void SetGlowOf(GameObject* body, bool on) {
  if (body) SetGlowBelow(*body, on);
}

// The counter is remembered when first aimed at; until then its outline was never lit.
void SetCheckoutOutline(Engine::Ref<GameObject>& cache, bool on, GameObject* seen = nullptr) {
  // A caller that passes no object acts on the counter remembered earlier, which is how the
  // outline is put out when nothing is in view.
  if (seen) cache = seen;
  if (!cache) return;
  if (auto* o = cache->GetComponent<Engine::Outline>()) o->SetEnabled(on);
}

// The placed piece behind what is in view. A shelf's rows and price tags stand
// out in front of the piece itself, so aiming at the unit mostly meets those.
PembReference* PieceInView(GameObject* hit) {
  // For a furniture hit the piece may sit below the object that was struck, so children are tried
  // first, inactive ones included. If none is found, or a row or price tag was hit, the search
  // goes up through the parents.
  if (hit->Layer == Layers::Furniture)
    if (auto* piece = hit->GetComponentInChildren<PembReference>(true)) return piece;
  if (hit->Layer == Layers::Furniture || hit->GetComponent<TriggerShelf>() || hit->GetComponent<SetPrice>())
    return hit->GetComponentInParent<PembReference>();
  return nullptr;
}

bool ShelfLike(GameObject* o) {
  // Things that count as part of a shelf while a box is carried. Aiming at one hides the drop
  // button, but only a TriggerShelf gets the fill button.
  return o->GetComponent<TriggerShelf>() || o->GetComponent<PembShelf>() || o->Name == "PriceTag" ||
         o->Name == "PriceBG" || o->GetComponent<SetPrice>();
}

}  // namespace

// Runs one frame of the HUD's choices. A ray finds what is in view; nothing there clears the
// offers, and a sale in progress hands the hit to the desk. Otherwise a carried object is steered
// by a second ray, or LookingMode offers actions for the hit, and Fixtures usually finishes the
// frame. The steps share buttons, so the order matters: a later one may hide what an earlier one
// showed.
void PembCharacter::ManagerLogic() {
  PembController* ctrl = _PembController.Get();
  PembLinker* l = ctrl ? ctrl->LinkerController.Get() : nullptr;
  // LookingMode and Fixtures use the controller and linker without testing them and rely on this
  // check.
  if (!l || !CameraTransform) return;
  // The view looks through volumes that only sense what walks into them (the
  // counter's and the bin's zones); rows, price tags and the like are aimed at.
  constexpr auto kAimed = Engine::TriggerHits::QueryOnly;
  // Serving, the customer in front is what the view meets; elsewhere it looks past shoppers.
  CheckoutDesk* desk = CashData.Get();
  const bool serving = desk && desk->ProductsLaidOut() && desk->PlayerBehind();
  const Engine::LayerMask skip = ViewSkipMask | (serving ? 0 : PasserSkipMask);
  const Engine::RaycastHit r1 =
      IsArrivedTarget(CameraTransform.Get(), KEnum::MoveDirectoin::Forward, Distance, {}, skip, kAimed);

  // 2. Nothing in view.
  if (!r1.Hit) {
    if (BoxHolding) BoxHolding->ActivateBigOutline(false);
    for (auto* b : {&l->UnpackItem, &l->BtnInteract, &l->MoveBtn, &l->DropBtn, &l->ChangePriceBtn, &l->PickUp,
                    &l->DataPrompt})
      Show(*b, false);
    // Being not interactable marks the button as unwired. LastActiveItem is kept, so a look back
    // at the same fixture still wires the button through this flag.
    if (l->BtnInteract) l->BtnInteract->Interactable = false;
    SetGlowOf(Bin ? Bin->Body.Get() : nullptr, false);
    SetCheckoutOutline(checkout_, false);
    cashCounter_ = false;
    if (ctrl->Notifier) ctrl->Notifier->HideHint(true);
    return;
  }
  GameObject* hit = r1.Object();

  // 3. At the counter once products have been laid out: the counter answers what is in view.
  if (serving) {
    if (!desk->ChoosingPayment() && ctrl->Notifier) ctrl->Notifier->HideHint(false);
    desk->InView(hit, desk->ChoosingPayment(), *ctrl);
    return;
  }

  // 4. Normal play.
  if (SelectedTarget.Get() != hit) {
    // Outlines are put out only when the view moves to another object, which spares a walk over
    // the scene on the other frames. LookingMode lights the right one again below.
    Engine::Runtime::Current().ForEachObjectPruned(
        [](GameObject& o) {
          if (auto* b = o.GetComponent<PembBox>()) b->SetOutline(false);
          return SearchedInside(o);
        },
        false);
    ctrl->SetOutline(false);
    SelectedTarget = hit;
  }
  const bool moving = movingObject_, holding = holdingBox_, big = holdingBigBox_;
  GameObject* target = hit;
  // Takes this branch when exactly one carrying mode is on; a big box also needs BoxHolding set.
  // With several modes on, the frame goes to LookingMode, which then offers neither a move nor an
  // unpacking.
  if ((moving && !holding && !big) || (holding && !moving && !big) || (big && !moving && !holding && BoxHolding)) {
    CloseOutline();
    // The longer reach also applies to the first ray of later frames, until LookingMode sets it
    // back to 6.
    Distance = 8;
    // This ray skips the SkipMask layers as well, so it can pass through something the first ray
    // stopped at.
    const Engine::RaycastHit r2 = IsArrivedTarget(CameraTransform.Get(), KEnum::MoveDirectoin::Forward, 8,
                                                               {}, SkipMask | skip, kAimed);
    target = r2.Object();
    const Engine::Vector3 p = r2.Point;
    if (moving) {
      // Aimed at nothing, the ghost stays where it was and cannot be placed.
      Show(l->PlaceBtn, r2.Hit != nullptr);
      // OBJMoving was set when the move was offered; its piece is looked up below it each frame.
      PembReference* piece = OBJMoving ? OBJMoving->GetComponentInChildren<PembReference>(true) : nullptr;
      if (piece && r2.Hit) piece->SetPositionGhost(p, true);
    } else if (holding) {
      if (!BoxHolding) return;
      // Over another product box the carried one goes to the height that was hit, which lets boxes
      // stack. Elsewhere it takes a fixed height, whatever the surface.
      const float dropY = target && StartsWith(target->Name, "Interactive Box") ? p.y : 0.3718468f;
      if (target && ShelfLike(target)) {
        // Hiding the button when the view moves to another shelf part makes the Shown test below
        // wire it again. Without this it would still fill the row aimed at before.
        if (LastShelf.Get() != target) {
          Show(l->FillShelfBtn, false);
          LastShelf = target;
        }
        if (auto* row = target->GetComponent<TriggerShelf>()) {
          row->SetActionToggle();
          if (!Shown(l->FillShelfBtn)) {
            Engine::Ref<PembCharacter> me(this);
            Engine::Ref<TriggerShelf> r(row);
            Wire(l->FillShelfBtn, [me, r] {
              if (me && r) PlayerActions::FillShelf(*me, *r);
            });
          }
          // Each row is listed once, so that its toggle can be switched off when the view leaves
          // the shelves.
          if (std::none_of(ShelfingTriggers.begin(), ShelfingTriggers.end(), [&](auto& t) { return t.Get() == row; }))
            ShelfingTriggers.push_back(row);
        }
        Show(l->DropBtn, false);
        BoxHolding->SetHide();
        return;
      }
      Show(l->FillShelfBtn, false);
      // The view is off the shelves: every row toggled on the way is switched back before the list
      // is forgotten.
      for (auto& row : ShelfingTriggers)
        if (row) row->DisableToggle();
      ShelfingTriggers.clear();
      if (p.x != 0 && p.z != 0 && target) {
        BoxHolding->SetPosLocated(p, dropY);
        Show(l->DropBtn, true);
        if (l->DropBtn) l->DropBtn->Interactable = true;
      } else {
        // Without a usable point the drop button stays visible but cannot be pressed.
        Show(l->DropBtn, true);
        if (l->DropBtn) l->DropBtn->Interactable = false;
        BoxHolding->SetHide();
      }
    } else {
      // A big box is being placed. The turn buttons are wired while hidden; the place button is
      // wired once per box, guarded by the box's own flag.
      Engine::Ref<PembBox> box(BoxHolding);
      if (!Shown(l->RotateLeft))
        Wire(l->RotateLeft, [box] {
          if (box) PlayerActions::TurnBox(*box, 90);
        });
      if (!Shown(l->RotateRight))
        Wire(l->RotateRight, [box] {
          if (box) PlayerActions::TurnBox(*box, -90);
        });
      if (!Shown(l->PlaceBtn) && !box->BoxBigInislized) {
        Engine::Ref<PembCharacter> me(this);
        if (l->PlaceBtn) {
          // The listener is set without showing the button, because whether it shows depends on
          // the aim worked out below.
          l->PlaceBtn->OnClick.RemoveAllListeners();
          l->PlaceBtn->OnClick.AddListener([me, box] {
            if (me && box) PlayerActions::PlaceBox(*me, *box);
          });
        }
        box->BoxBigInislized = true;
      }
      if (std::none_of(InteractHistroy.begin(), InteractHistroy.end(), [&](auto& b) { return b.Get() == box.Get(); }))
        InteractHistroy.push_back(box);
      // A point at the world origin, within about 0.00001, counts as no aim, so the place button
      // is hidden.
      const bool aimed = p.SqrMagnitude() >= 9.9999994e-11f;
      Show(l->PlaceBtn, aimed);
      box->StartHoldBoxBig(p, aimed);
    }
    if (!target) return;  // the second ray hit nothing: no fixtures this frame
  } else if (!(big && !moving && !holding)) {
    // False means a box in view has claimed the frame, so the fixtures are left out.
    if (!LookingMode(hit)) return;
  }
  Fixtures(target);
}

// Offers actions for what is in view while nothing is being steered. Price tags come first, then
// furniture and big boxes, then product boxes. Returns true if Fixtures should still look at the
// hit, false when a box has taken the frame.
bool PembCharacter::LookingMode(GameObject* hit) {
  PembController* ctrl = _PembController.Get();
  PembLinker* l = ctrl->LinkerController.Get();
  const bool anyFlag = movingObject_ || holdingBox_ || holdingBigBox_;
  const bool eraser = Eraser && Eraser->ActiveSelf();
  PembReference* piece = PieceInView(hit);
  // MOVE is offered for the piece in view, beside a row's own offers.
  auto offerMove = [&] {
    // A button already shown keeps its piece. OBJMoving is set together with the listener, so the
    // ghost and the button refer to the same piece.
    if (Shown(l->MoveBtn) || anyFlag || !piece) return;
    Engine::Ref<PembCharacter> me(this);
    Engine::Ref<PembReference> ref(piece);
    if (l->MoveBtn) {
      l->MoveBtn->OnClick.RemoveAllListeners();
      l->MoveBtn->OnClick.AddListener([me, ref] {
        if (me && ref) PlayerActions::StartMove(*me, *ref);
      });
    }
    OBJMoving = piece->Owner();
    // The listener is set even while the eraser is active, but the button then stays hidden.
    Show(l->MoveBtn, !eraser);
  };
  if (auto* price = hit->GetComponent<SetPrice>()) {
    offerMove();
    TriggerShelf* row = price->Shelf.Get();
    bool stocked = false;
    // One filled slot is enough; a price change is not offered for a row with no goods on it.
    if (row)
      for (auto& s : row->SlotsMenu) stocked = stocked || (s && s->ChildCount() > 0);
    if (stocked) {
      if (!Shown(l->ChangePriceBtn)) {
        Engine::Ref<PembCharacter> me(this);
        Engine::Ref<TriggerShelf> r(row);
        Wire(l->ChangePriceBtn, [me, r] {
          if (me && r) PlayerActions::OpenPrice(*me, *r);
        });
      }
    }
    // Leaving here keeps the price button up, since the lines below hide it for whatever is not a
    // price tag.
    return true;
  }
  Show(l->ChangePriceBtn, false);
  Show(l->DropBtn, false);
  Distance = 6;
  auto resetPickUp = [&] {
    CloseOutline();
    ActivateInventory(nullptr, false);
    ctrl->SetOutline(false);
  };
  const int layer = hit->Layer;
  if (piece) {
    offerMove();
  } else if (layer == Layers::FurnitureBox) {
    Show(l->MoveBtn, false);
    auto* box = hit->GetComponent<PembBox>();
    if (StartsWith(hit->Name, "BigBox") && !anyFlag && box) {
      // Looking at the box is enough to set BoxHolding. Once Unpack turns on the big-box mode,
      // ManagerLogic needs it to know which box to place.
      BoxHolding = box;
      box->ActivateBigOutline(true);
      ctrl->SetOutline(true);
      if (eraser) {
        Show(l->UnpackItem, false);
      } else if (!Shown(l->UnpackItem) && !box->BoxInUse) {
        Engine::Ref<PembCharacter> me(this);
        Engine::Ref<PembBox> b(box);
        Wire(l->UnpackItem, [me, b] {
          if (me && b) PlayerActions::Unpack(*me, *b);
        });
      }
      return false;
    }
    // Another furniture box, or a big one while something is carried: its offers are withdrawn,
    // but fixtures are still checked.
    CloseOutline();
    if (BoxHolding) BoxHolding->ActivateBigOutline(false);
    Show(l->UnpackItem, false);
    resetPickUp();
    return true;
  } else {
    Show(l->MoveBtn, false);
  }
  // The tail shared by every other layer.
  CloseOutline();
  InteractHistroy.clear();
  if (BoxHolding) BoxHolding->ActivateBigOutline(false);
  Show(l->UnpackItem, false);
  // While a piece or big box is being placed, a product box in view is not offered for pick-up.
  if (layer == Layers::ProductBox && (movingObject_ || holdingBigBox_)) return true;
  if (layer == Layers::ProductBox && StartsWith(hit->Name, "Interactive Box"))
    if (auto* box = hit->GetComponent<PembBox>()) {
      box->SetOutline(true);
      // The list was cleared just above, so it holds this box alone.
      InteractHistroy.push_back(box);
      Engine::Log::Info("Box Hit");
      ActivateInventory(box, true);
      ctrl->SetOutline(true);
      return false;
    }
  resetPickUp();
  return true;
}

// Handles the hit as a fixture, the bin or the checkout counter. It may be given the second ray's
// target rather than the first's, so these can also answer while something is carried.
void PembCharacter::Fixtures(GameObject* hit) {
  PembController* ctrl = _PembController.Get();
  PembLinker* l = ctrl->LinkerController.Get();
  if (hit->Layer == Layers::Fixture) {
    // A new fixture first loses the old one's listener. The cleared Interactable flag then lets
    // the block below wire the new action once, and its hint also appears once rather than every
    // frame.
    if (LastActiveItem.Get() != hit) {
      if (l->BtnInteract) {
        l->BtnInteract->OnClick.RemoveAllListeners();
        l->BtnInteract->Interactable = false;
      }
      Show(l->BtnInteract, false);
      LastActiveItem = hit;
    }
    // The fixture offers its own action; the button gets it once while it stays in view.
    if (auto* fixture = hit->GetComponent<Interactable>()) {
      if (PembMods* mods = ctrl->ModsController.Get()) mods->SetHigh(hit, true);
      if (l->BtnInteract && !l->BtnInteract->Interactable) {
        if (auto* door = dynamic_cast<Kestrovanil::Helper::Door*>(fixture)) DoorActive = door->Owner();
        // Interactable is only an interface, so the ref is kept to the component behind it and
        // cast back when the button is pressed. A null ref makes the cast give null, and nothing
        // happens.
        Engine::Ref<Engine::Component> target(dynamic_cast<Engine::Component*>(fixture));
        Engine::Ref<PembController> c(ctrl);
        Wire(l->BtnInteract, [target, c] {
          if (auto* f = dynamic_cast<Interactable*>(target.Get())) f->Interact(c.Get());
        });
        l->BtnInteract->Interactable = true;
        if (const char* hint = fixture->InteractHint()) ctrl->ShowHint(hint);
      }
    }
  } else {
    Show(l->BtnInteract, false);
    if (l->BtnInteract) l->BtnInteract->Interactable = false;
  }
  if (hit->Name == "BoxDestroyer") Engine::Log::Info("Hitting the Trash");
  // Set on each call, so the glow goes out as soon as another object is hit.
  SetGlowOf(Bin ? Bin->Body.Get() : nullptr, hit->Name == "BoxDestroyer");
  // A first-time player steps in once the tutorial is over, or skipped, or
  // whenever customers wait, wherever the tutorial has got to.
  PembUI* ui = ctrl->UIController.Get();
  const bool counterOpen =
      ui && (ui->isTutDone || !ui->IsPlayingTutorial || (CashData && CashData->CustomersWaiting()));
  if (hit->Name == "CheckOut" && counterOpen) {
    // Passing the hit stores the counter, so that its outline can be put out later when nothing is
    // in view.
    SetCheckoutOutline(checkout_, true, hit);
    cashCounter_ = true;
    ctrl->ShowHint("Tap on the Cash Counter");
  }
}

// Shows or withdraws the pick-up button and the prompt with the box's name and icon. Switching off
// ignores the box, so callers may pass null for it.
void PembCharacter::ActivateInventory(PembBox* box, bool on) {
  PembLinker* l = _PembController ? _PembController->LinkerController.Get() : nullptr;
  if (!l) return;
  if (!on) {
    Show(l->PickUp, false);
    Show(l->DataPrompt, false);
    return;
  }
  if (box && l->PickUp && !Shown(l->PickUp)) {
    Engine::Ref<PembCharacter> me(this);
    Engine::Ref<PembBox> b(box);
    Wire(l->PickUp, [me, b] {
      if (me && b) PlayerActions::PickUp(*me, *b);
    });
  }
  if (box && l->DataPrompt && !Shown(l->DataPrompt)) {
    // The prompt is filled by child position: the first child carries the text, and the first
    // child of the second carries the icon. A missing one is skipped.
    GameObject* prompt = l->DataPrompt->Owner();
    if (GameObject* first = prompt->GetChild(0))
      if (auto* label = first->GetComponent<Engine::Text>()) label->SetText(box->ItemName);
    if (GameObject* second = prompt->GetChild(1))
      if (GameObject* img = second->GetChild(0))
        if (auto* image = img->GetComponent<Engine::Image>()) image->Sprite = box->IconItem;
  }
  // Comes last so that an active eraser overrides what was just shown.
  if (Eraser && Eraser->ActiveSelf()) {
    Show(l->PickUp, false);
    Show(l->DataPrompt, false);
  }
}
