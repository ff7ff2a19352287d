#pragma once
// A piece of shelf furniture with its rows. The units on active objects are
// listed in `Engine::LiveList<PembShelf>` (in the order they joined), so the
// customers choosing among them never walk the scene.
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
  void OnEnable() override;
  void OnDisable() override;
  void ActivateTrigger(TriggerShelf* shelf);
};
