#pragma once
// Scene lighting: one ambient colour for the whole scene (the day cycle dims
// it) and a directional light shining along its object's forward.
#include "platform/core/GameObject.h"

namespace Engine {

class Light final : public Behaviour<Light> {
 public:
  Color LightColor{1.f, 0.96f, 0.88f, 1};
  float Intensity = 1;

  // The first enabled light; the renderer uses a default sun when there is none.
  static Light* Main();

  void OnEnable() override;
  void OnDisable() override;
  void Describe(DumpFields& f) const override;
};

namespace RenderSettings {
Color AmbientLight();
void SetAmbientLight(Color c);
}  // namespace RenderSettings

}  // namespace Engine
