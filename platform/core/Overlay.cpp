/*
 * Keeps the registered painters in one list sorted by order and calls them from its start to its
 * end.
 */
#include "platform/core/Overlay.h"

#include <algorithm>
#include <vector>

namespace Engine::Overlay {
namespace {
struct Entry {
  int Id, Order;
  Painter Paint;
};
std::vector<Entry>& Painters() {
  static std::vector<Entry> p;
  return p;
}
int g_next = 1;
}  // namespace

int AddPainter(int order, Painter painter) {
  auto& p = Painters();
  p.push_back({g_next, order, std::move(painter)});
  // Stable, so painters of equal order keep the order they were added in.
  std::stable_sort(p.begin(), p.end(), [](const Entry& a, const Entry& b) { return a.Order < b.Order; });
  return g_next++;
}

void RemovePainter(int id) {
  auto& p = Painters();
  p.erase(std::remove_if(p.begin(), p.end(), [&](const Entry& e) { return e.Id == id; }), p.end());
}

void PaintAll() {
  // A painter must not add or remove painters, as that would invalidate this loop's iterators.
  for (auto& e : Painters()) e.Paint();
}

}  // namespace Engine::Overlay
