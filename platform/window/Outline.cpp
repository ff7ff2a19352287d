/*
 * Enabled outlines join one shared list and leave it when disabled, so AllEnabled needs no search
 * of the scene.
 */
#include "platform/window/Outline.h"

#include "platform/core/LiveList.h"

namespace Engine {
void Outline::OnEnable() { LiveList<Outline>::Of().Add(this); }
void Outline::OnDisable() { LiveList<Outline>::Of().Remove(this); }
const std::vector<Outline*>& Outline::AllEnabled() { return LiveList<Outline>::Of().All(); }
void Outline::Describe(DumpFields& f) const { f.Number("outlineWidth", OutlineWidth); }

}  // namespace Engine
