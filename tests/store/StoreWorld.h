#pragma once
// The store scene, headless, with a save that outlives restarts.
#include <map>
#include <memory>

#include "core/PembController.h"
#include "platform/Platform.h"
#include "platform/core/Prefs.h"
#include "scenes/Scenes.h"
#include "tests/support/HeadlessWorld.h"

class StoreWorld : public HeadlessWorld {
 protected:
  using Save = std::map<std::string, Engine::PrefValue, std::less<>>;
  StoreWorld() {
    Install = [](Engine::Runtime& rt) {
      Engine::InstallPlatform(rt, {true, ""});
      Engine::RegisterPlatformScriptActions();
      Scenes::RegisterAll();
    };
  }
  // Starts the game on the current save and loads the store.
  void Launch(double seconds = 0.5) {
    Boot(std::make_unique<MemoryPrefs>(save));
    LoadScene("MainShopScene");
    StepSeconds(seconds);
  }
  void Put(const std::string& key, Engine::PrefValue v) { (*save)[key] = std::move(v); }
  PembController& Controller() { return *Engine::FindObjectOfType<PembController>(true); }
  template <class T>
  T* Label(const std::string& name) {
    auto* o = Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }

  std::shared_ptr<Save> save = std::make_shared<Save>();
};
