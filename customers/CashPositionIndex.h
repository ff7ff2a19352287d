#pragma once
// The line at one queue head point: customers in the order they joined.
#include <vector>

#include "platform/core/GameObject.h"

class CashPositionIndex : public Engine::Behaviour<CashPositionIndex> {
 public:
  std::vector<Engine::Ref<Engine::GameObject>> ListNPC;

  // Index of `npc` in the line, -1 when absent.
  int IndexOf(const Engine::GameObject* npc) const;
  // Customers destroyed at their exit leave the line here, after every update.
  void LateUpdate() override;
};
