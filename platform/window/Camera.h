#pragma once
// The view into the scene. The renderer draws from Camera::Main(); world taps
// cast their rays from it. Works headless: screen size comes from the input state.
#include "platform/core/GameObject.h"
#include "platform/window/Ray.h"

namespace Engine {

class Camera final : public Behaviour<Camera> {
 public:
  float FieldOfView = 60;  // vertical, degrees
  float NearClipPlane = 0.05f;
  float FarClipPlane = 500;
  Color BackgroundColor{0.55f, 0.68f, 0.80f, 1};

  // The enabled camera on an object tagged "MainCamera", else the first enabled camera.
  static Camera* Main();

  // Screen points in pixels, (0, 0) bottom-left. The ray starts on the near plane.
  Ray ScreenPointToRay(Vector2 screen) const;
  // x, y in pixels; z is the distance in front of the camera (negative behind it).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  float Aspect() const;

  void OnEnable() override;
  void OnDisable() override;
  void Describe(DumpFields& f) const override;
};

}  // namespace Engine
