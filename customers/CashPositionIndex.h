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

  // Places in the line (0: no limit). Customers beyond them wait round
  // WaitingSpot, out of the way of the counter and its line, until one frees.
  int Capacity = 0;
  Engine::Ref<Engine::GameObject> WaitingSpot;
  // Waiting spots in one row from WaitingSpot along WaitStep, rows behind along
  // WaitRowStep, and how many rows there are (0: no limit).
  int WaitPerRow = 6;
  Engine::Vector3 WaitStep{0.8f, 0, 0}, WaitRowStep{0, 0, -0.8f};
  int WaitRows = 0;

  // Index of `npc` in the line, -1 when absent.
  int IndexOf(const Engine::GameObject* npc) const;
  // Where the customer at `index` stands: the head first, then back along the
  // head's facing, row after row.
  Engine::Vector3 PlaceFor(int index) const;
  // True when the customer at `index` has no place yet and waits.
  bool Waits(int index) const { return Capacity > 0 && index >= Capacity && WaitingSpot; }
  // Where the customer at `index` goes now: its place, or a waiting spot.
  Engine::Vector3 StandFor(int index) const;
  // Customers the places and the waiting spots hold together; 0 when either has no limit.
  int Room() const;
  // Customers destroyed at their exit leave the line here, after every update.
  void LateUpdate() override;
};
