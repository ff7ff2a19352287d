#pragma once
// The store on a later launch, with its goals, level and cash as a save holds them.
#include <string>

#include "core/Milestones.h"
#include "core/Wallet.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"
#include "platform/ui/Button.h"
#include "tests/store/StoreWorld.h"

class GoalsWorld : public StoreWorld {
 protected:
  void LaunchStore(float level, float cash, float progress = 0) {
    Put("PembLauncher", std::string("done"));
    Put("LevelStore", level);
    Put("CashValue", cash);
    Put("LevelPicker", progress);
    Launch();
  }
  // A new run of the game on the save as it stands.
  void Restart() {
    Step();
    Launch();
  }
  Milestones& Goals() {
    return *Engine::FindObjectOfType<PembController>()->Goals;
  }
  static Kestrovanil::Cents Cash() { return Kestrovanil::Wallet::Balance(); }
  // The toasts on screen now, one a line.
  std::string Toasts() {
    std::string out;
    for (Engine::GameObject* t : Find("ToastArea")->Children())
      if (t->ActiveSelf())
        if (auto* label = t->GetComponentInChildren<Engine::Text>()) out += label->GetText() + "\n";
    return out;
  }
  // Pressed as a player would (shown, on screen, not covered), then a frame.
  std::string PressAsPlayer(const std::string& name) {
    std::string out = RunScript("press \"" + name + "\"\n");
    Step(2);
    return out;
  }
};
