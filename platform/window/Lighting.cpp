/*
 * Lights enter a shared live list when enabled and leave it when disabled, and the lookups read
 * that list; sky, ambient colour, exposure and floor height are plain globals behind getters and
 * setters.
 */
#include "platform/window/Lighting.h"

#include <vector>

#include "platform/core/LiveList.h"

namespace Engine {
namespace {
Color g_ambient{0.42f, 0.44f, 0.50f, 1};
float g_floor = 0;
SkyColors g_sky;
float g_exposure = 1.1f;
}  // namespace

void Light::OnEnable() { LiveList<Light>::Of().Add(this); }
void Light::OnDisable() { LiveList<Light>::Of().Remove(this); }
// Takes the first match in list order, so a second directional light has no say while the first
// stays enabled.
Light* Light::Main() {
  for (Light* l : LiveList<Light>::Of().All())
    if (l->Type == LightType::Directional) return l;
  return nullptr;
}
const std::vector<Light*>& Light::AllEnabled() { return LiveList<Light>::Of().All(); }

void Light::Describe(DumpFields& f) const {
  f.Number("intensity", Intensity);
  if (Type == LightType::Point) f.Number("range", Range);
}

namespace RenderSettings {
SkyColors Sky() { return g_sky; }
void SetSky(const SkyColors& sky) { g_sky = sky; }
float Exposure() { return g_exposure; }
// Zero, negative or NaN input becomes 1, not the starting 1.1: after SetExposure(-2), Exposure()
// returns 1.
void SetExposure(float exposure) { g_exposure = exposure > 0 ? exposure : 1; }
Color AmbientLight() { return g_ambient; }
void SetAmbientLight(Color c) { g_ambient = c; }
float FloorHeight() { return g_floor; }
void SetFloorHeight(float y) { g_floor = y; }
}  // namespace RenderSettings

}  // namespace Engine
