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
}  // namespace

void Light::OnEnable() { Lights().push_back(this); }
void Light::OnDisable() {
  auto& l = Lights();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}
Light* Light::Main() { return Lights().empty() ? nullptr : Lights().front(); }

void Light::Describe(DumpFields& f) const { f.Number("intensity", Intensity); }

namespace RenderSettings {
Color AmbientLight() { return g_ambient; }
void SetAmbientLight(Color c) { g_ambient = c; }
}  // namespace RenderSettings

}  // namespace Engine
