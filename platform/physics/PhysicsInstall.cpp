#include "platform/physics/PhysicsInstall.h"

#include <memory>

#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

void InstallPhysics(Runtime& rt) { rt.AddService(std::make_unique<PhysicsWorld>()); }

// Nothing to script yet: scripted play drives input, and physics follows.
void RegisterPhysicsScriptActions() {}

}  // namespace Engine
