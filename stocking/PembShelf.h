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
  bool IsOnUse = false;

  // Units standing on its rows; the rows tell it of each one.
  int TotalItems() const { return totalItems_; }
  void CountUnits(int delta) { totalItems_ += delta; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void ActivateTrigger(TriggerShelf* shelf);

 private:
  int totalItems_ = 0;
};
