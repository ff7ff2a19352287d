/*
 * Creates scene objects and configures their components, returning a pointer so that the caller
 * can adjust the result further. The helpers build on each other: Cube goes through Shape, Trigger
 * through Solid, and Wall combines Cube and Solid.
 */
#include "scenes/SceneKit.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Colliders.h"
#include "platform/window/AudioSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/window/MeshRenderer.h"

namespace Scenes::Kit {
using namespace Engine;

GameObject* Shape(const std::string& name, GameObject* parent, PrimitiveType mesh, Color color, Vector3 pos,
                  Vector3 scale) {
  GameObject* g = GameObject::Create(name, parent);
  g->SetLocalPosition(pos);
  g->SetLocalScale(scale);
  g->AddComponent<MeshRenderer>(mesh, Material(color, color.a < 1));
  return g;
}

GameObject* Cube(const std::string& name, GameObject* parent, Color color, Vector3 pos, Vector3 scale) {
  return Shape(name, parent, PrimitiveType::Cube, color, pos, scale);
}

BoxCollider* Solid(GameObject* obj, Vector3 size, Vector3 center) {
  auto* c = obj->AddComponent<BoxCollider>();
  c->Size = size;
  c->Center = center;
  return c;
}

BoxCollider* Trigger(GameObject* obj, Vector3 size, Vector3 center) {
  auto* c = Solid(obj, size, center);
  c->IsTrigger = true;
  return c;
}

GameObject* Wall(const std::string& name, GameObject* parent, Color color, float x0, float z0, float x1, float z1,
                 float height, float thickness) {
  // The corners may come in either order. From (0, 0) to (4, 0) with thickness 0.2 the box is 4 by
  // 0.2, centred on (2, 0); the thickness replaces the zero extent. Corners that differ on both
  // axes give a block filling the whole rectangle, not a slanted wall.
  const float sx = std::max(std::fabs(x1 - x0), thickness), sz = std::max(std::fabs(z1 - z0), thickness);
  GameObject* w = Cube(name, parent, color, {(x0 + x1) / 2, height / 2, (z0 + z1) / 2}, {sx, height, sz});
  Solid(w, {1, 1, 1});  // scaled with the object
  return w;
}

AudioSource* Sound(const std::string& name, GameObject* parent, const std::string& clip, float volume) {
  GameObject* g = GameObject::Create(name, parent);
  auto* a = g->AddComponent<AudioSource>();
  a->Clip = clip;
  a->Volume = volume;
  return a;
}

Color Hex(unsigned rgb, float alpha) {
  // 0xFF8000 gives 1, about 0.502 and 0. Bits above the lowest 24 are ignored, so alpha comes only
  // from its own parameter.
  return {float((rgb >> 16) & 0xFF) / 255.f, float((rgb >> 8) & 0xFF) / 255.f, float(rgb & 0xFF) / 255.f, alpha};
}

}  // namespace Scenes::Kit
