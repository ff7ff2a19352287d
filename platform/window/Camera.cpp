/*
 * Picks the camera the scene is viewed through and converts between screen pixels and world space.
 * Both conversions read the owner's pose and the screen size on each call, so nothing here goes
 * stale when the window resizes.
 */
#include "platform/window/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/LiveList.h"

namespace Engine {
// Enabled cameras in the order they were enabled, so Main() never walks the scene.
void Camera::OnEnable() { LiveList<Camera>::Of().Add(this); }

void Camera::OnDisable() { LiveList<Camera>::Of().Remove(this); }

Camera* Camera::Main() {
  Camera* first = nullptr;
  for (Camera* c : LiveList<Camera>::Of().All()) {
    // Callers such as the renderer use the result's Owner() unchecked, so ownerless cameras must
    // be skipped here.
    if (c->IsDestroying() || !c->Owner()) continue;
    if (c->Owner()->Tag == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::Aspect() const {
  int w = Screen::Width(), h = Screen::Height();
  return h > 0 ? float(w) / float(h) : 1.f;
}

Ray Camera::ScreenPointToRay(Vector2 p) const {
  const float w = float(std::max(1, Screen::Width())), h = float(std::max(1, Screen::Height()));
  // Pixels to -1..1 across the screen: x = 600 of 800 gives 0.5.
  const float nx = p.x / w * 2.f - 1.f, ny = p.y / h * 2.f - 1.f;
  const float t = std::tan(FieldOfView * 0.5f * Mathf::Deg2Rad);
  Vector3 local{nx * t * Aspect(), ny * t, 1.f};
  const Quaternion rot = Owner()->Rotation();
  Vector3 dir = (rot * local).Normalized();
  // Start on the near plane, as a picking ray should.
  return {Owner()->Position() + dir * (NearClipPlane / Vector3::Dot(dir, rot * Vector3::Forward())), dir};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 local = Owner()->Rotation().Inverse() * (world - Owner()->Position());
  const float w = float(Screen::Width()), h = float(Screen::Height());
  const float t = std::tan(FieldOfView * 0.5f * Mathf::Deg2Rad);
  // A point level with the camera would divide by zero below, so it reports the screen centre.
  if (std::fabs(local.z) < 1e-6f) return {w * 0.5f, h * 0.5f, local.z};
  // Behind the camera local.z is negative and mirrors x and y, so check the returned z before
  // using them.
  const float nx = local.x / (local.z * t * Aspect()), ny = local.y / (local.z * t);
  return {(nx + 1.f) * 0.5f * w, (ny + 1.f) * 0.5f * h, local.z};
}

void Camera::Describe(DumpFields& f) const {
  f.Number("fieldOfView", FieldOfView);
  f.Flag("main", Main() == this);
}

}  // namespace Engine
