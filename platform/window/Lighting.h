#pragma once
// Scene lighting: one ambient colour for the whole scene (the day cycle dims
// it), a directional light shining along its object's forward (the sun, which
// casts the shadows) and point lights (ceiling lamps) fading out at their range.
#include <vector>

#include "platform/core/GameObject.h"

namespace Engine {

enum class LightType { Directional, Point };

class Light final : public Behaviour<Light> {
 public:
  Color LightColor{1.f, 0.96f, 0.88f, 1};
  float Intensity = 1;
  LightType Type = LightType::Directional;
  float Range = 8;  // point lights: metres to where the light has faded out

  // The first enabled directional light; the renderer uses a default sun when there is none.
  static Light* Main();
  // Every enabled light, in the order they were enabled.
  static const std::vector<Light*>& AllEnabled();

  void OnEnable() override;
  void OnDisable() override;
  void Describe(DumpFields& f) const override;
};

// What shows where no mesh is, when Shown: a gradient from the zenith down to
// the horizon, then the ground's colour below it (else the camera's background).
struct SkyColors {
  bool Shown = false;
  Color Zenith{0.36f, 0.56f, 0.86f, 1}, Horizon{0.78f, 0.86f, 0.94f, 1}, Ground{0.45f, 0.45f, 0.43f, 1};
};

namespace RenderSettings {
SkyColors Sky();
void SetSky(const SkyColors& sky);
// Scales the light before the filmic curve: higher is brighter.
float Exposure();
void SetExposure(float exposure);
Color AmbientLight();
void SetAmbientLight(Color c);
// Upright faces darken toward this height (the floor), the look of ambient occlusion.
float FloorHeight();
void SetFloorHeight(float y);
}  // namespace RenderSettings

}  // namespace Engine
