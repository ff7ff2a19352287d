/*
 * Keeps the enabled outlines in one shared list of pointers it does not own, appended on enable
 * and removed on disable, so they stay in enabling order.
 */
#include "platform/window/Outline.h"

#include <algorithm>

namespace Engine {
namespace {
std::vector<Outline*>& Registry() {
  static std::vector<Outline*> r;
  return r;
}
}  // namespace

void Outline::OnEnable() { Registry().push_back(this); }
void Outline::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}
const std::vector<Outline*>& Outline::AllEnabled() { return Registry(); }
void Outline::Describe(DumpFields& f) const { f.Number("outlineWidth", OutlineWidth); }

}  // namespace Engine
