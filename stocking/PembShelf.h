#pragma once
// A piece of shelf furniture with its rows.
#include <vector>

#include "platform/core/GameObject.h"

class TriggerShelf;

class PembShelf : public Engine::Behaviour<PembShelf> {
 public:
  std::vector<Engine::Ref<TriggerShelf>> Shelfs;
  Engine::Ref<Engine::GameObject> PointTarget;  // where a customer stands
  int TotalItems = 0;
  bool IsOnUse = false;

  void Awake() override;
  void ActivateTrigger(TriggerShelf* shelf);
};
