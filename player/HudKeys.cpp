#include "player/HudKeys.h"

#include "core/PembController.h"
#include "core/PembLinker.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace {

// Clicks the first of the buttons that is shown and can be pressed.
bool ClickFirst(std::initializer_list<Engine::Button*> buttons) {
  for (Engine::Button* b : buttons)
    if (b && b->IsShown() && b->IsInteractable()) return b->Click();
  return false;
}

Engine::Button* Named(const char* name) {
  Engine::GameObject* o = Engine::FindObject(name);
  return o ? o->GetComponent<Engine::Button>() : nullptr;
}

}  // namespace

void HudKeys::Start() { controller_ = Engine::FindObjectOfType<PembController>(true); }

void HudKeys::Update() {
  const bool enter = Engine::Input::GetKeyDown(Engine::Key::Return);
  if (enter) ClickFirst({Named("BtnVerifie"), Named("BtnConfirmPrice")});
  // Typing into a field owns the rest of the keyboard.
  if (Engine::UiFocus::WantsTextInput()) return;
  PembLinker* l = controller_ ? controller_->LinkerController.Get() : nullptr;
  if (!l) return;
  if (Engine::Input::GetKeyDown(Engine::Key::E))
    ClickFirst({l->BtnInteract, l->PickUp, l->FillShelfBtn, l->DropBtn, l->UnpackItem, l->PlaceBtn, l->MoveBtn,
                l->ChangePriceBtn, l->LeaveCash});
  if (Engine::Input::GetKeyDown(Engine::Key::Tab)) ClickFirst({l->SettingBtn});
}
