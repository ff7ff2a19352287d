#pragma once
// Draws one built-in mesh with one or more materials. A compound model is an
// object with child MeshRenderers (a shelf is boards and posts).
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/window/Material.h"
#include "platform/window/Mesh.h"

namespace Engine {

// An axis-aligned box in world space.
struct RenderBounds {
  Vector3 Min, Max;
  Vector3 Center() const { return (Min + Max) * 0.5f; }
  Vector3 Size() const { return Max - Min; }
  void Encapsulate(const RenderBounds& o);
};

class MeshRenderer final : public Behaviour<MeshRenderer> {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveType mesh, Material material = {}) : Mesh(mesh), Materials{std::move(material)} {}
  MeshRenderer(const MeshRenderer& o)
      : Behaviour(o), Mesh(o.Mesh), Materials(o.Materials), CastShadows(o.CastShadows) {}

  PrimitiveType Mesh = PrimitiveType::Cube;
  // Each material draws the whole mesh, later ones over earlier ones.
  std::vector<Material> Materials{Material()};
  // Off for what the light should pass (a ceiling under the sun, lamps, floors).
  bool CastShadows = true;

  // The first material; one is made when there is none.
  Material& GetMaterial();
  Material& GetMaterial(int index) { return Materials.at(size_t(index)); }
  RenderBounds WorldBounds() const;

  void OnEnable() override;
  void OnDisable() override;
  void Describe(DumpFields& f) const override;

  // Every enabled renderer on an active object, for the render pass.
  static const std::vector<MeshRenderer*>& AllEnabled();

 private:
  int registryIndex_ = -1;
};

// Renderers of `obj` and its active children appended to `out` (no allocation once it has room).
void CollectRenderers(const GameObject& obj, std::vector<MeshRenderer*>& out);
// The box around every renderer in the tree; false (and the object's position) when there is none.
bool TreeBounds(const GameObject& obj, RenderBounds& out);

}  // namespace Engine
