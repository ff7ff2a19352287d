/*
 * Turns key presses into clicks on the HUD's buttons, so a key runs the same listeners as a tap.
 * One table serves both the lookup of a button's key and the polling. Each frame first updates the
 * pointer lock, then handles Return, and only then, if no text field or modal panel holds the
 * keyboard, the context keys and Tab. The buttons are reached through the character's controller
 * and its linker.
 */
#include "player/HudKeys.h"

#include "core/PembController.h"
#include "core/PembLinker.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PanelLayer.h"
#include "player/CheckoutDesk.h"
#include "player/PembCharacter.h"

namespace {

struct Binding {
  // A pointer to a member, not a button: the table is constant, and the button is looked up in the
  // current linker at each press.
  Engine::Ref<Engine::Button> PembLinker::*Field;
  const char* Name;
  Engine::Key Key;
};
// E tries its buttons in this order: what is in view offers only one of them.
const Binding kBindings[] = {
    {&PembLinker::BtnInteract, "BtnInteract", Engine::Key::E},
    {&PembLinker::PickUp, "PickUp", Engine::Key::E},
    {&PembLinker::UnpackItem, "UnpackItem", Engine::Key::E},
    {&PembLinker::PlaceBtn, "PlaceBtn", Engine::Key::E},
    {&PembLinker::MoveBtn, "MoveBtn", Engine::Key::E},
    {&PembLinker::LeaveCash, "LeaveCash", Engine::Key::E},
    {&PembLinker::FillShelfBtn, "FillShelfBtn", Engine::Key::F},
    {&PembLinker::DropBtn, "DropBtn", Engine::Key::G},
    {&PembLinker::RotateLeft, "RotateLeft", Engine::Key::Q},
    {&PembLinker::RotateRight, "RotateRight", Engine::Key::R},
    {&PembLinker::ChangePriceBtn, "ChangePriceBtn", Engine::Key::P},
};

// Keeps a key from firing a button that is hidden or greyed out.
bool Pressable(Engine::Button* b) { return b && b->IsShown() && b->IsInteractable(); }

Engine::Button* Named(const char* name) {
  Engine::GameObject* o = Engine::FindObject(name);
  return o ? o->GetComponent<Engine::Button>() : nullptr;
}

}  // namespace

Engine::Key HudKeys::KeyFor(const std::string& name) {
  for (const Binding& b : kBindings)
    if (name == b.Name) return b.Key;
  return Engine::Key::None;
}

const char* HudKeys::Caption(Engine::Key k) {
  switch (k) {
    case Engine::Key::E: return "E";
    case Engine::Key::F: return "F";
    case Engine::Key::G: return "G";
    case Engine::Key::Q: return "Q";
    case Engine::Key::R: return "R";
    case Engine::Key::P: return "P";
    default: return "";
  }
}

void HudKeys::Start() {
  character_ = Owner()->GetComponent<PembCharacter>();
  // Taken once, so the character needs its controller by now; without it only the pointer lock and
  // Return work.
  if (character_) controller_ = character_->_PembController;
}

void HudKeys::Update() {
  // Walking, the mouse steers the view; at the counter it taps what lies there.
  if (Engine::InputState* in = Engine::Input::State()) {
    PembCharacter* ch = character_.Get();
    // Asked for every frame, with false as well, so the pointer is released as soon as the player
    // cannot move or steps behind the counter.
    in->RequestPointerLock(ch && ch->CanMove() && !(ch->CashData && ch->CashData->PlayerBehind()));
  }
  const bool enter = Engine::Input::GetKeyDown(Engine::Key::Return);
  // Return comes before the focus check below, so it still confirms while a text field has the
  // focus or a panel is open. Only the first pressable button of the two is clicked.
  if (enter)
    for (Engine::Button* b : {Named("BtnVerifie"), Named("BtnConfirmPrice")})
      if (Pressable(b)) {
        b->Click();
        break;
      }
  // Typing into a field owns the rest of the keyboard; an open panel keeps
  // the keys from the HUD under it, as it keeps the clicks.
  if (Engine::UiFocus::WantsTextInput() || Engine::PanelLayer::AnyModalOpen()) return;
  PembLinker* l = controller_ ? controller_->LinkerController.Get() : nullptr;
  if (!l) return;
  for (Engine::Key key : {Engine::Key::E, Engine::Key::F, Engine::Key::G, Engine::Key::Q, Engine::Key::R,
                          Engine::Key::P}) {
    if (!Engine::Input::GetKeyDown(key)) continue;
    // Several rows share E, so the search stops at the first pressable one: with BtnInteract
    // hidden and PickUp shown, E clicks PickUp alone.
    for (const Binding& b : kBindings)
      if (b.Key == key && Pressable((l->*b.Field).Get())) {
        (l->*b.Field)->Click();
        break;
      }
  }
  if (Engine::Input::GetKeyDown(Engine::Key::Tab) && Pressable(l->SettingBtn.Get())) l->SettingBtn->Click();
}
