#pragma once
namespace Engine {
class Runtime;
void InstallPresentation(Runtime& rt, bool headless);
void RegisterPresentationScriptActions();
}  // namespace Engine
