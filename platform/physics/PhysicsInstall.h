/*
 * Declares the calls that install physics and register its script actions.
 */
#pragma once
namespace Engine {
class Runtime;
void InstallPhysics(Runtime& rt);
void RegisterPhysicsScriptActions();
}  // namespace Engine
