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
