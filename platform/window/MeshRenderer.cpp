/*
 * Turns a renderer's mesh box into a world-space box and merges such boxes over an object tree.
 * TreeBounds gathers renderers through CollectRenderers, then joins their WorldBounds; enabling
 * and disabling keep the shared list behind AllEnabled current.
 */
#include "platform/window/MeshRenderer.h"

#include <algorithm>

#include "platform/core/LiveList.h"
#include "platform/window/Matrix4.h"

namespace Engine {
void RenderBounds::Encapsulate(const RenderBounds& o) {
  Min = {std::min(Min.x, o.Min.x), std::min(Min.y, o.Min.y), std::min(Min.z, o.Min.z)};
  Max = {std::max(Max.x, o.Max.x), std::max(Max.y, o.Max.y), std::max(Max.z, o.Max.z)};
}

Material& MeshRenderer::GetMaterial() {
  // The returned reference dangles once Materials grows and reallocates.
  if (Materials.empty()) Materials.emplace_back();
  return Materials.front();
}

RenderBounds MeshRenderer::WorldBounds() const {
  const MeshData& m = GetPrimitiveMesh(Mesh);
  const Matrix4 w = Matrix4::TRS(Owner()->Position(), Owner()->Rotation(), Owner()->LossyScale());
  // Starting from a real corner keeps the world origin out of the box.
  RenderBounds b{w.MultiplyPoint(m.BoundsMin), w.MultiplyPoint(m.BoundsMin)};
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick max over min for x, y and z: i = 5 gives max x, min y, max z. All
    // eight are needed because rotation can make any corner the extreme; a unit cube turned 45
    // degrees about y spans about -0.707 to 0.707 in x.
    Vector3 c{i & 1 ? m.BoundsMax.x : m.BoundsMin.x, i & 2 ? m.BoundsMax.y : m.BoundsMin.y,
              i & 4 ? m.BoundsMax.z : m.BoundsMin.z};
    Vector3 p = w.MultiplyPoint(c);
    b.Encapsulate({p, p});
  }
  return b;
}

// Swap-remove keeps enabling and disabling O(1) for scenes with thousands of renderers.
void MeshRenderer::OnEnable() { LiveList<MeshRenderer>::Of().Add(this, registryIndex_); }

void MeshRenderer::OnDisable() { LiveList<MeshRenderer>::Of().Remove(this, registryIndex_); }

const std::vector<MeshRenderer*>& MeshRenderer::AllEnabled() { return LiveList<MeshRenderer>::Of().All(); }

void MeshRenderer::Describe(DumpFields& f) const {
  f.Text("mesh", PrimitiveName(Mesh));
  f.Number("materials", double(Materials.size()));
}

void CollectRenderers(const GameObject& obj, std::vector<MeshRenderer*>& out) {
  // An inactive object ends the walk here, so its children are skipped too.
  if (!obj.ActiveInHierarchy()) return;
  for (auto& c : obj.Components())
    if (auto* r = dynamic_cast<MeshRenderer*>(c.get()); r && r->Enabled() && !r->IsDestroying()) out.push_back(r);
  for (GameObject* ch : obj.Children()) CollectRenderers(*ch, out);
}

bool TreeBounds(const GameObject& obj, RenderBounds& out) {
  std::vector<MeshRenderer*> rs;
  CollectRenderers(obj, rs);
  if (rs.empty()) {
    // A zero-size box, so Center() still gives a usable point.
    out = {obj.Position(), obj.Position()};
    return false;
  }
  out = rs[0]->WorldBounds();
  for (size_t i = 1; i < rs.size(); ++i) out.Encapsulate(rs[i]->WorldBounds());
  return true;
}

}  // namespace Engine
