/*
 * Moves between the game, the menu and its two sub-panels, one step back per Escape, with game
 * time stopped throughout. The open flag stays set while the settings or the help stand in the
 * menu's place, so time resumes only through Resume. Opening stores the running time scale and
 * resuming puts it back, so the two must stay paired.
 */
#include "core/PauseMenu.h"

#include "core/PembUI.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PanelLayer.h"

namespace {
void Show(const Engine::Ref<Engine::GameObject>& o, bool on) {
  if (o && o->ActiveSelf() != on) o->SetActive(on);
}
}  // namespace

Engine::GameObject* PauseMenu::Settings() const { return UI ? UI->PanelSettings.Get() : nullptr; }

void PauseMenu::Update() {
  if (inSettings_ && !(Settings() && Settings()->ActiveSelf())) {
    // The settings were closed: back to the menu.
    inSettings_ = false;
    Show(Panel, true);
  }
  // A field being typed into keeps its keys.
  if (!Engine::Input::GetKeyDown(Engine::Key::Escape) || Engine::UiFocus::WantsTextInput()) return;
  if (!open_) {
    // Another panel open takes the screen; the menu waits until it is closed.
    if (!Engine::PanelLayer::AnyModalOpen()) Open();
  } else if (inSettings_) {
    Show(Settings(), false);
    inSettings_ = false;
    Show(Panel, true);
  } else if (HowToPlay && HowToPlay->ActiveSelf()) {
    ShowHowToPlay(false);
  } else {
    Resume();
  }
}

void PauseMenu::OnDisable() {
  // Without this the time scale would stay at zero, with no further Update to take the Escape that
  // resumes.
  if (open_) Resume();
}

void PauseMenu::Open() {
  // A second pass would store the frozen scale of 0 as the one to restore.
  if (open_) return;
  open_ = true;
  scale_ = Engine::Time::TimeScale();
  Engine::Time::SetTimeScale(0);
  Show(Panel, true);
}

void PauseMenu::Resume() {
  if (!open_) return;
  open_ = inSettings_ = false;
  Show(HowToPlay, false);
  Show(Panel, false);
  Engine::Time::SetTimeScale(scale_);
}

void PauseMenu::OpenSettings() {
  if (!open_ || !Settings()) return;
  // The menu is hidden only after the check above, so a missing settings panel leaves it on
  // screen.
  Show(Panel, false);
  Show(UI->PanelSettings, true);
  inSettings_ = true;
}

void PauseMenu::ShowHowToPlay(bool shown) {
  if (!open_) return;
  Show(Panel, !shown);
  Show(HowToPlay, shown);
}

void PauseMenu::Quit() {
  Engine::Runtime& rt = Engine::Runtime::Current();
  rt.Store().Commit();
  rt.RequestQuit(rt.ExitCode());
}
