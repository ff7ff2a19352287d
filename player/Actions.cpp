/*
 * Carries out what the HUD's context buttons offer for boxes, furniture and shelf prices. Each
 * action changes the player, box, piece or row it is given, then shows or hides buttons and panels
 * reached through the player's controller. Some actions wire the button for the next step: PickUp
 * leads to Drop, StartMove to TurnPiece and PlaceMoved, and OpenPrice to ConfirmPrice. Those
 * listeners hold refs and test them when pressed, so a press does nothing once a ref is null.
 */
#include "player/Actions.h"

#include "core/HudNotifier.h"
#include "core/Milestones.h"
#include "core/PembAudioManager.h"
#include "core/PembBackend.h"
#include "core/PembController.h"
#include "core/PembLinker.h"
#include "core/PembUI.h"
#include "core/PricePanel.h"
#include "core/ShopItem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/window/AudioSource.h"
#include "player/HudButtons.h"
#include "player/PembCharacter.h"
#include "stocking/ItemInfo.h"
#include "stocking/PembBox.h"
#include "stocking/PembReference.h"
#include "stocking/ShelfFill.h"
#include "stocking/TriggerShelf.h"

using Engine::GameObject;
using HudButtons::Show;
using HudButtons::Wire;
using Kestrovanil::PembBackend;

namespace PlayerActions {
namespace {

// Null when the player has no controller or the controller has no linker, so a non-null result
// also proves that the controller is there.
PembLinker* Linker(PembCharacter& p) {
  return p._PembController ? p._PembController->LinkerController.Get() : nullptr;
}
void Toast(PembCharacter& p, const std::string& text) {
  if (p._PembController) p._PembController->SpawnNotification({text});
}
void Hint(PembCharacter& p, const std::string& text) {
  if (p._PembController) p._PembController->ShowHint(text);
}
// The panel is named by a pointer to a PembUI member, so one helper serves whichever panel the
// caller picks and covers a missing controller, UI or panel.
void ShowPanel(PembCharacter& p, Engine::Ref<GameObject> PembUI::*panel, bool on) {
  PembUI* ui = p._PembController ? p._PembController->UIController.Get() : nullptr;
  if (ui && (ui->*panel)) (ui->*panel)->SetActive(on);
}

// A placement is confirmed: its buttons and the ghost panel go away.
void EndPlacing(PembCharacter& player);

}  // namespace

void Click(const PembController* store) {
  if (PembAudioManager* audio = store ? store->Audio.Get() : nullptr)
    if (audio->ClickSound) audio->ClickSound->Play();
}

// ---------------------------------------------------------------- boxes

void PickUp(PembCharacter& player, PembBox& box) {
  if (PembAudioManager* audio = player._PembController ? player._PembController->Audio.Get() : nullptr)
    if (audio->BoxOpen) audio->BoxOpen->Play();
  // The box changes hands before the linker is looked up, so it is taken even when there is no HUD
  // to update.
  box.IsOnUses(true, player.HolderBox.Get());
  PembLinker* l = Linker(player);
  if (!l) return;
  Engine::Ref<PembCharacter> me(&player);
  Engine::Ref<PembBox> b(&box);
  Wire(l->DropBtn, [me, b] {
    if (me && b) Drop(*me, *b);
  });
  Show(l->PickUp, false);
  Show(l->DataPrompt, false);
  if (PembController* c = player._PembController.Get()) {
    c->TutorialStepDone(6);
    c->BoxTaken();
  }
}

void Drop(PembCharacter& player, PembBox& box) {
  box.IsOnUses(false, player.HolderBox.Get());
  if (PembLinker* l = Linker(player)) Show(l->DropBtn, false);
}

// Moves goods from the held box towards the row. It gathers the units in the box and the row's
// free slots, then passes both lists to the filler. Each outcome past the first null checks hides
// the fill button, and the interaction pass wires it again while a row stays in view.
void FillShelf(PembCharacter& player, TriggerShelf& row) {
  Click(player._PembController.Get());
  PembBox* box = player.BoxHolding.Get();
  PembLinker* l = Linker(player);
  if (!box || !l) return;
  std::vector<Engine::Ref<GameObject>> items, slots;
  // A slot's unit is its first child, so slots without children add nothing. An empty list
  // therefore means an empty box.
  for (auto& s : box->Slots)
    if (s && s->ChildCount() > 0) items.push_back(s->GetChild(0));
  if (items.empty()) {
    Toast(player, "EMPTY BOX");
    Engine::Log::Info("Box is empty");
    Hint(player, "EMPTY BOX.");
    Toast(player, "FILL THE SHELF TO SET PRICE");
    Show(l->FillShelfBtn, false);
    return;
  }
  for (auto& s : row.SlotsMenu)
    if (s && s->ChildCount() == 0) slots.push_back(s);
  // The text "null" marks a row that has no product yet and may take a new one. Otherwise the
  // row's type must equal the box's item name exactly.
  if (row.TypeShelf() == "null" || row.TypeShelf() == box->ItemName) {
    if (slots.empty()) {
      Toast(player, "SHELF IS FULL");
      Hint(player, "SHELF IS FULL.");
    } else if (box->ItemName.find(row.ShelfName) != std::string::npos) {
      // Reached only when the row's ShelfName occurs somewhere in the item name: a ShelfName of
      // "Milk" would accept "Fresh Milk" but not "Bread". The lists may differ in length, say 6
      // units for 4 free slots, and go to the filler as they are.
      if (player.Filler) player.Filler->SetSmoothTransform(items, slots, box, &row);
      // The controller needs no test here, since a null one would have given no linker and ended
      // the method above.
      if (HudNotifier* n = player._PembController->Notifier.Get()) n->HideHint(true);
    } else {
      Hint(player, "Can not be placed on this shelf");
    }
    Show(l->FillShelfBtn, false);
    return;
  }
  Toast(player, "NEED THE SAME ITEM");
  Hint(player, "NEED THE SAME ITEM.");
  Show(l->FillShelfBtn, false);
}

// ---------------------------------------------------------------- furniture

namespace {
// Shared end of PlaceBox and PlaceMoved. Hiding the buttons also lets them be wired afresh,
// because the wiring code leaves a button that is still shown alone.
void EndPlacing(PembCharacter& player) {
  Click(player._PembController.Get());
  if (PembLinker* l = Linker(player)) {
    Show(l->PlaceBtn, false);
    Show(l->RotateLeft, false);
    Show(l->RotateRight, false);
  }
  ShowPanel(player, &PembUI::PanelGhost, false);
}
}  // namespace

void Unpack(PembCharacter& player, PembBox& box) {
  Click(player._PembController.Get());
  // LookingMode does not offer to unpack a box that has this set, while the big-box flag below
  // makes ManagerLogic follow the aim with it.
  box.BoxInUse = true;
  ShowPanel(player, &PembUI::PanelGhost, true);
  player.SetHoldingBigBox(true);
  if (PembLinker* l = Linker(player)) Show(l->UnpackItem, false);
  if (PembController* c = player._PembController.Get()) c->BoxTaken();
}

void TurnBox(PembBox& box, float degrees) {
  Click(box._Controller.Get());
  // Turns add up and are not wrapped: four presses of 90 add 360.
  box.RotationAxis.y += degrees;
}

void PlaceBox(PembCharacter& player, PembBox& box) {
  EndPlacing(player);
  Engine::GameObject* piece = !box.Items.empty() ? box.Items[0].Get() : nullptr;
  // The name is copied before the spawn, so the goal is told the name the piece had inside the
  // box, whatever spawning does to it.
  const std::string pieceName = piece ? piece->Name : "";
  box.SpawnBigObject();
  player.SetHoldingBigBox(false);
  if (PembController* c = player._PembController.Get()) {
    c->FurniturePlaced();
    // Placed when the box gave up its piece; a box without a ghost keeps it.
    if (c->Goals && piece && piece->Parent() == nullptr) c->Goals->OnFurniturePlaced(pieceName);
  }
}

// Starts carrying a placed piece. The flag makes ManagerLogic move the ghost of OBJMoving, which
// LookingMode set when it offered the move. The place and turn buttons are wired here, and later
// frames only show or hide the place button according to the aim, leaving its listener in place.
void StartMove(PembCharacter& player, PembReference& piece) {
  Click(player._PembController.Get());
  player.SetMovingObject(true);
  ShowPanel(player, &PembUI::PanelGhost, true);
  PembLinker* l = Linker(player);
  if (!l) return;
  Engine::Ref<PembCharacter> me(&player);
  Engine::Ref<PembReference> p(&piece);
  // A button already on screen keeps the listener it has; only a hidden one is wired to this
  // piece.
  if (!HudButtons::Shown(l->PlaceBtn))
    Wire(l->PlaceBtn, [me, p] {
      if (me && p) PlaceMoved(*me, *p);
    });
  if (!HudButtons::Shown(l->RotateLeft))
    Wire(l->RotateLeft, [p] {
      if (p) TurnPiece(*p, 90);
    });
  if (!HudButtons::Shown(l->RotateRight))
    Wire(l->RotateRight, [p] {
      if (p) TurnPiece(*p, -90);
    });
  Show(l->MoveBtn, false);
}

void TurnPiece(PembReference& piece, float degrees) {
  Click(piece._Controller.Get());
  piece.RotationTo.y += degrees;
}

void PlaceMoved(PembCharacter& player, PembReference& piece) {
  EndPlacing(player);
  piece.DropIt();
  // With the flag cleared, the next pass goes back to offering actions for what is in view instead
  // of moving a ghost.
  player.SetMovingObject(false);
}

// ---------------------------------------------------------------- a row's price

namespace {
// What the row's product cost a unit: its catalogue price, else the bottom of
// its band (a first fill makes the market price the cost + 2).
float UnitCost(const PembCharacter& player, const TriggerShelf& row, float market) {
  // A row's type is matched against the item's name and description joined without a space.
  // Entries marked AddToBasket are skipped. If nothing matches, a market price of 5 gives a cost
  // of 3.
  if (player._PembController)
    for (const ShopItem* item : player._PembController->Catalogue())
      if (!item->AddToBasket && item->NameItem + item->DescriptionItem == row.TypeShelf()) return item->PriceItem;
  return market - 2;
}
}  // namespace

// Opens the price panel for a row and fills it with the row's icon, market price, current price
// and profit. The parts of the panel are tested one by one, so a missing label or icon leaves the
// rest working.
void OpenPrice(PembCharacter& player, TriggerShelf& row) {
  Click(player._PembController.Get());
  // A row still waiting for its first price is asked that, in its own band:
  // its units have no market price of their own yet.
  if (ShelfFill* fill = player.Filler.Get(); fill && fill->AwaitsFirstPrice(row)) {
    fill->AskFirstPrice(row);
    return;
  }
  PricePanel p = PricePanel::Find(player._PembController ? player._PembController->UIController.Get() : nullptr);
  if (!p.Panel) return;
  if (ShelfFill* fill = player.Filler.Get()) fill->PanelTaken();
  p.Panel->SetActive(true);
  // The panel is shared between rows. Without this, listeners from earlier openings would also run
  // and price those rows too.
  if (p.Confirm) p.Confirm->OnClick.RemoveAllListeners();
  PembUI* ui = player._PembController->UIController.Get();
  if (p.Field && !(ui && ui->IsPlayingTutorial))
    if (GameObject* hint = p.Field->Owner()->GetChild(1)) hint->SetActive(false);
  if (p.Icon) {
    p.Icon->Sprite = player.IconItem(row.IconNameItem());
    p.Icon->SetNativeSize();
  }
  const float market = row.MaxPrice();
  Engine::Log::Info("Check MarketPrice    " + PembBackend::FormatFloat(market));
  if (p.Market) p.Market->SetText("Market Price:   " + PembBackend::FormatFloat(market) + "$");
  // A row without a price shows 0 here and in the input field.
  const float current = row.Stock().Price() ? float(Kestrovanil::Wallet::ToDollars(*row.Stock().Price())) : 0.f;
  if (p.Current) p.Current->SetText("Current Price: " + PembBackend::FormatFloat(current) + "$");
  if (p.Field) p.Field->SetText(PembBackend::FormatFloat(current));
  if (p.Profit) p.Profit->Show(Kestrovanil::Wallet::FromDollars(UnitCost(player, row, market)),
                               Kestrovanil::Wallet::FromDollars(market));
  if (p.Confirm) {
    p.Confirm->Owner()->SetActive(true);
    Engine::Ref<PembCharacter> me(&player);
    Engine::Ref<TriggerShelf> r(&row);
    // The market price is captured by value, so the entry is judged against the figure the panel
    // showed even if the row's own changes meanwhile.
    p.Confirm->OnClick.AddListener([me, r, market] {
      if (me && r) ConfirmPrice(*me, *r, market);
    });
  }
}

// Reads the typed price, checks it against the band around the market price and applies it. Each
// early return leaves the row's price alone and the panel open, so the player can type again.
void ConfirmPrice(PembCharacter& player, TriggerShelf& row, float market) {
  Click(player._PembController.Get());
  PricePanel p = PricePanel::Find(player._PembController ? player._PembController->UIController.Get() : nullptr);
  if (!p.Field) return;
  const std::string t = p.Field->GetText();
  const auto band = Kestrovanil::StockRow::Band(Kestrovanil::Wallet::FromDollars(market));
  const PriceEntry entry = PriceEntry::Read(t, band.Low, band.High);
  if (entry.Is == PriceEntry::Verdict::Empty) return;
  if (entry.Is == PriceEntry::Verdict::Letters) {
    Hint(player, entry.Hint());
    return;
  }
  if (entry.Is == PriceEntry::Verdict::NotANumber) return;
  Engine::Log::Info("Check MarketPrice    " + PembBackend::FormatFloat(market));
  Engine::Log::Info("Check CurrentPrice    " + row.PriceText());
  Engine::Log::Info("Check PriceField    " + entry.Text());
  // Empty, lettered and unreadable entries are already gone, so a hint at this point means the
  // number itself was refused.
  if (const char* refused = entry.Hint()) {
    Hint(player, refused);
    return;
  }
  row.SetPrice(entry.Cents);
  Toast(player, "PRICE SETUP DONE");
  // The row is refreshed after SetPrice so that it works from the new price.
  row.UpdateShelfData();
  p.Panel->SetActive(false);
}

}  // namespace PlayerActions
