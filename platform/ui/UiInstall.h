/*
 * Declares the setup calls for UI services and script actions.
 */
#pragma once
namespace Engine {
class Runtime;
void InstallUi(Runtime& rt);
void RegisterUiScriptActions();
}  // namespace Engine
