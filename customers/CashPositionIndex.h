#pragma once
// The line at one queue head point: customers in the order they joined, and
// where each of them stands.
#include <vector>

#include "platform/core/GameObject.h"

class CashPositionIndex : public Engine::Behaviour<CashPositionIndex> {
 public:
  std::vector<Engine::Ref<Engine::GameObject>> ListNPC;
  // Room for one customer, front to back; a person is wider than half a metre.
  float Spacing = 0.8f;
  // Places in one row before the line folds back beside itself (0: never),
  // and the step from one row to the next, so every place stays on the floor.
  int PerRow = 0;
  Engine::Vector3 RowStep;

  // Index of `npc` in the line, -1 when absent.
  int IndexOf(const Engine::GameObject* npc) const;
  // Where the customer at `index` stands: the head first, then back along the
  // head's facing, row after row.
  Engine::Vector3 PlaceFor(int index) const;
  // Customers destroyed at their exit leave the line here, after every update.
  void LateUpdate() override;
};
