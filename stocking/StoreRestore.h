#pragma once
// Rebuilds the store's boxes and furniture from their records at start-up.
// Sits on the store controller's object and runs at its restore moment.
#include "core/StorePart.h"
#include "platform/core/GameObject.h"

class PembController;

class StoreRestore : public Engine::Behaviour<StoreRestore>, public StorePart {
 public:
  Engine::Ref<PembController> Store;  // its catalogue and box templates, set by the scene

  void Restore() override { LoadAllData(); }
  void LoadAllData();
};
