#pragma once
// The player's input, walking, looking and view ray: helpers over the physics
// and the input, so they live with the player rather than the store core.
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"

namespace Engine {
class CharacterController;
class GameObject;
}  // namespace Engine

namespace Kestrovanil {

namespace Enum {
enum class ModeSelection : int { rotation = 0, movement = 1 };
enum class CameraMods : int { top = 0, down = 1, fps = 2, tps = 3 };
enum class MoveDirectoin : int { Left = 0, Right = 1, Forward = 2, Forback = 3 };
}  // namespace Enum

namespace PlayerMotion {

// movement: ("Horizontal", "Vertical", "Depth"); rotation: ("RotationX", "RotationY", "Depth").
Engine::Vector3 InputAxis(Enum::ModeSelection ModeInput);
// Walks the controller at full speed in the camera's flattened heading, and
// lets it fall at gravity x frame time while it is airborne. Returns zero.
Engine::Vector3 DirectionMovingCharacterController(Engine::CharacterController* controller,
                                                   const Engine::GameObject* DirectionCamera, float speedMovement);
void CameraLooking(Engine::GameObject* Target, Engine::GameObject* Camera, float SmoothValue, float SensitiveX,
                   float SensitiveY, Engine::Vector3 Offset, Enum::CameraMods Mode);
// One ray from the object along the mode's direction, skipping the given layers.
Engine::RaycastHit IsArrivedTarget(const Engine::GameObject* TargetObject, Enum::MoveDirectoin Mode, float Distance,
                                   Engine::Vector3 Offest, Engine::LayerMask layersToSkip);

}  // namespace PlayerMotion
}  // namespace Kestrovanil
