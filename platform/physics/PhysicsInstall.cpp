#include "platform/physics/PhysicsInstall.h"

namespace Engine {
void InstallPhysics(Runtime&) {}
void RegisterPhysicsScriptActions() {}
}  // namespace Engine
