/*
 * Turns input axes into walking and camera motion, and casts view rays. The functions keep no
 * state of their own: callers pass in the controller, camera and sensitivities every frame.
 * Walking and looking both read their axes through InputAxis, and walking takes its heading from
 * the camera, so a turn made by CameraLooking steers the next walking step.
 */
#include "player/PlayerMotion.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "player/CameraTrigger.h"

namespace Kestrovanil::PlayerMotion {
using Engine::Vector3;

// Callers rely on the slots: for movement x strafes and y goes forward, for rotation x is yaw and
// y is pitch.
Vector3 InputAxis(Enum::ModeSelection mode) {
  switch (mode) {
    case Enum::ModeSelection::movement:
      return {Engine::Input::GetAxis("Horizontal"), Engine::Input::GetAxis("Vertical"), Engine::Input::GetAxis("Depth")};
    case Enum::ModeSelection::rotation:
      return {Engine::Input::GetAxis("RotationX"), Engine::Input::GetAxis("RotationY"), Engine::Input::GetAxis("Depth")};
  }
  return {};
}

Vector3 DirectionMovingCharacterController(Engine::CharacterController* controller,
                                                        const Engine::GameObject* camera, float speed) {
  if (!controller || !camera) return {};
  const Vector3 m = InputAxis(Enum::ModeSelection::movement);
  // About 0.00001 of deflection counts as input. Depth is part of this length but not of the
  // heading, so Depth alone gives a zero step.
  if (m.SqrMagnitude() >= 9.9999994e-11f) {
    Vector3 f = camera->Forward();
    f.y = 0;
    f = f.Normalized();  // looking straight down leaves no forward, only strafe
    const Vector3 r = camera->Right();
    // Normalizing keeps diagonals from being faster: x = 1 and y = 1 would otherwise give length
    // 1.41. At speed 8 a 0.02 s frame moves 0.16 units.
    const Vector3 d = (f * m.y + r * m.x).Normalized();
    // The deflection picks the direction only: any input walks at full speed.
    controller->Move(d * (speed * Engine::Time::DeltaTime()));
  }
  // Runs with or without input. No velocity is carried between frames, so the fall keeps a steady
  // speed instead of accelerating.
  if (!controller->IsGrounded()) controller->Move(Engine::Physics::Gravity() * Engine::Time::DeltaTime());
  return {};
}

void CameraLooking(Engine::GameObject* target, Engine::GameObject* camera, float smooth, float sx,
                                float sy, Vector3 offset, Enum::CameraMods mode) {
  if (!camera || !target) return;
  // Checked first because this runs every frame, and the camera should gain the component just
  // once.
  if (!camera->GetComponent<Helper::CameraTrigger>()) camera->AddComponent<Helper::CameraTrigger>();
  const float rx = InputAxis(Enum::ModeSelection::rotation).x;
  const float ry = InputAxis(Enum::ModeSelection::rotation).y;
  Engine::Quaternion targetRot;
  switch (mode) {
    case Enum::CameraMods::top:
    case Enum::CameraMods::down: {
      Vector3 d = target->Position() - camera->Position();
      d.y = 0;
      // With the target straight above or below, the flattened direction is zero and has no
      // heading, so the current rotation is kept.
      targetRot = d.SqrMagnitude() > 0 ? Engine::Quaternion::LookRotation(d) : camera->Rotation();
      break;
    }
    case Enum::CameraMods::fps: {
      // Yaw about the world's up, then pitch about the camera's own horizontal
      // axis; a positive look value tilts the view up.
      Engine::Quaternion q = Engine::Quaternion::AngleAxis(rx * sx, Vector3::Up()) * camera->Rotation();
      // Multiplying on the right applies the pitch in the camera's own frame, while the yaw on the
      // left stays in world space; swapping them would make the view roll.
      q = q * Engine::Quaternion::AngleAxis(-ry * sy, Vector3::Right());
      targetRot = q;
      break;
    }
    case Enum::CameraMods::tps:
      targetRot = Engine::Quaternion::Euler(34, 0, 0);
      break;
    default:
      Engine::Log::Error("Unsupported camera mode!");
      return;
  }
  const float dt = Engine::Time::DeltaTime();
  if (mode == Enum::CameraMods::fps && smooth == 0) {
    // The player's own look: applied as it is, not scaled by frame time.
    camera->SetRotation(targetRot);
    return;
  }
  // Clamped so that a long frame lands on the target instead of overshooting: with smooth 10, 0.05
  // s covers half the gap and 0.2 s all of it. A smooth of 0 leaves the position alone.
  const float k = std::min(1.f, std::max(0.f, dt * smooth));
  camera->SetPosition(Vector3::Lerp(camera->Position(), target->Position() + offset, k));
  camera->SetRotation(Engine::Quaternion::Slerp(camera->Rotation(), targetRot, dt * smooth));
}

// A null object or a ray that meets nothing yields a hit with no object set by this function, so
// callers must test the result. The offset is added in world axes and does not turn with the
// object.
Engine::RaycastHit IsArrivedTarget(const Engine::GameObject* obj, Enum::MoveDirectoin mode,
                                                float distance, Vector3 offset, Engine::LayerMask skip) {
  Engine::RaycastHit hit;
  if (!obj) return hit;
  Vector3 dir;
  switch (mode) {
    case Enum::MoveDirectoin::Left: dir = -obj->Right(); break;
    case Enum::MoveDirectoin::Right: dir = obj->Right(); break;
    case Enum::MoveDirectoin::Forward: dir = obj->Forward(); break;
    case Enum::MoveDirectoin::Forback: dir = -obj->Forward(); break;
  }
  // The mask is inverted because the ray takes the layers to test, not those to skip; a skip of 0
  // tests every layer.
  Engine::Physics::Raycast(obj->Position() + offset, dir, hit, distance, ~skip);
  return hit;
}

}  // namespace Kestrovanil::PlayerMotion
