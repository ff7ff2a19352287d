#pragma once
// The pause menu Escape opens (a desktop's habit): RESUME, SETTINGS, HOW TO
// PLAY and QUIT. Game time stands still while it is up. Escape again goes
// back a step: from the controls' help or the settings to the menu, from the
// menu to the game. The scene builds its panels.
#include "platform/core/GameObject.h"

class PembUI;

class PauseMenu : public Engine::Behaviour<PauseMenu> {
 public:
  Engine::Ref<Engine::GameObject> Panel;      // the menu
  Engine::Ref<Engine::GameObject> HowToPlay;  // the controls' help
  Engine::Ref<PembUI> UI;                     // its settings panel

  void Update() override;
  void OnDisable() override;

  bool IsOpen() const { return open_; }
  void Open();
  void Resume();
  // The settings panel in the menu's place; closing it comes back here.
  void OpenSettings();
  void ShowHowToPlay(bool shown);
  // Saves and ends the program.
  void Quit();

 private:
  Engine::GameObject* Settings() const;
  bool open_ = false, inSettings_ = false;
  float scale_ = 1;  // the time scale the menu froze
};
