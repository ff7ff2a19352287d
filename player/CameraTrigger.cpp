/*
 * Makes the object a trigger volume whose kinematic body follows its transform and is not pushed
 * by forces or collisions.
 */
#include "player/CameraTrigger.h"

#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"

namespace Kestrovanil::Helper {

void CameraTrigger::Start() {
  auto* sphere = Owner()->AddComponent<Engine::SphereCollider>();
  sphere->IsTrigger = true;
  Owner()->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
}

}  // namespace Kestrovanil::Helper
