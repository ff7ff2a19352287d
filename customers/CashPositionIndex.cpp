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
  const int per = std::max(1, WaitPerRow);
  int k = index - Capacity;
  // Past the last row a customer shares a spot rather than stand on the sales floor.
  if (WaitRows > 0) k %= per * WaitRows;
  return WaitingSpot->Position() + WaitStep * float(k % per) + WaitRowStep * float(k / per);
}

int CashPositionIndex::Room() const {
  if (Capacity <= 0 || !WaitingSpot || WaitRows <= 0) return 0;
  return Capacity + std::max(1, WaitPerRow) * WaitRows;
}
