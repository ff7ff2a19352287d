/*
 * Keeps one queue as an ordered list and turns an index in it into a floor position, in the line
 * or round the waiting spot.
 */
#include "customers/CashPositionIndex.h"

#include <algorithm>

int CashPositionIndex::IndexOf(const Engine::GameObject* npc) const {
  for (size_t i = 0; i < ListNPC.size(); ++i)
    if (ListNPC[i].Get() == npc) return int(i);
  return -1;
}

void CashPositionIndex::LateUpdate() {
  std::erase_if(ListNPC, [](const Engine::Ref<Engine::GameObject>& r) { return r.Get() == nullptr; });
}

Engine::Vector3 CashPositionIndex::PlaceFor(int index) const {
  const Engine::GameObject* head = Owner();
  if (index <= 0) return head->Position();
  int row = 0, col = index;
  if (PerRow > 0) {
    row = index / PerRow;
    col = index % PerRow;
    // With PerRow 4, index 3 is at column 3 and index 4 at column 3 of row 1, right beside it.
    if (row % 2 == 1) col = PerRow - 1 - col;  // the next row walks back, so the line never jumps
  }
  return head->Position() + head->Forward() * (-Spacing * float(col)) + RowStep * float(row);
}

Engine::Vector3 CashPositionIndex::StandFor(int index) const {
  if (!Waits(index)) return PlaceFor(index);
  // The floor of 1 prevents a division by zero.
  const int k = index - Capacity, per = std::max(1, WaitPerRow);
  return WaitingSpot->Position() + WaitStep * float(k % per) + WaitRowStep * float(k / per);
}
