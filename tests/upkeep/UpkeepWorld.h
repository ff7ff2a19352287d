#pragma once
// The store with its upkeep content: built by the store scene once it is
// wired there, otherwise added here at each launch.
#include "core/PembLinker.h"
#include "core/PembUI.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "purchasing/ComputerController.h"
#include "scenes/MainShopScene.h"
#include "scenes/UpkeepContent.h"
#include "tests/store/StoreWorld.h"
#include "upkeep/DayManager.h"
#include "upkeep/PembCustomColor.h"

class UpkeepWorld : public StoreWorld {
 protected:
  // A later launch (no naming panel) with the given level and cash.
  void LaunchStore(float level, float cash) {
    Put("PembLauncher", std::string("done"));
    Put("LevelStore", level);
    Put("CashValue", cash);
    LaunchAgain();
  }
  // Adds the content as the store scene is built (the way the scene wires
  // it), or with `onRunningScene` to the store once it runs.
  void LaunchAgain() {
    Boot(std::make_unique<MemoryPrefs>(save));
    if (onRunningScene) {
      LoadScene("MainShopScene");
      StepSeconds(0.3);
      AddContent();
    } else {
      LoadScene(
          [] {
            Scenes::BuildMainShopScene();
            AddContent();
          },
          "UpkeepStore");
      StepSeconds(0.3);
    }
    Step(2);
  }
  static void AddContent() {
    if (Engine::FindObjectOfType<DayManager>(true)) return;  // the store scene builds it already
    Scenes::BuildUpkeepContent(*Engine::FindObjectOfType<PembUI>(true), *Engine::FindObjectOfType<PembLinker>(true),
                               *Engine::FindObjectOfType<PembCustomColor>(true));
  }
  bool onRunningScene = false;

  // A fresh save for the next case.
  void ClearSave() { save = std::make_shared<Save>(); }

  bool Press(const std::string& button) {
    auto* b = Find(button)->GetComponent<Engine::Button>();
    const bool pressed = b && b->Click();
    Step();
    return pressed;
  }
  bool Shown(const std::string& name) { return Find(name)->ActiveInHierarchy(); }
  Engine::GameObject* Offer(const std::string& name) { return Find(name); }
};
