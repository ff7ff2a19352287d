/*
 * Keeps the enabled lights in one list, which OnEnable appends to and OnDisable removes from,
 * beside two scene-wide values that plain functions read and write. The list holds bare pointers
 * and owns no light.
 */
#include "platform/window/Lighting.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {
std::vector<Light*>& Lights() {
  static std::vector<Light*> l;
  return l;
}
Color g_ambient{0.42f, 0.44f, 0.50f, 1};
float g_floor = 0;
}  // namespace

void Light::OnEnable() { Lights().push_back(this); }
void Light::OnDisable() {
  auto& l = Lights();
  // Removal keeps the others in order, so when the first directional light goes, Main moves on to
  // the next one enabled.
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}
Light* Light::Main() {
  for (Light* l : Lights())
    if (l->Type == LightType::Directional) return l;
  return nullptr;
}
const std::vector<Light*>& Light::AllEnabled() { return Lights(); }

void Light::Describe(DumpFields& f) const {
  f.Number("intensity", Intensity);
  if (Type == LightType::Point) f.Number("range", Range);
}

namespace RenderSettings {
Color AmbientLight() { return g_ambient; }
void SetAmbientLight(Color c) { g_ambient = c; }
float FloorHeight() { return g_floor; }
void SetFloorHeight(float y) { g_floor = y; }
}  // namespace RenderSettings

}  // namespace Engine
