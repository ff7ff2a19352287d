#pragma once
#include <string>
// The window's share of the platform: axis input, the renderer, audio and
// world taps. Headless (or with no display / no sound card) each is a
// stand-in with the same interface.
namespace Engine {
class Runtime;
// Install after InputState and physics, before the UI.
// Returns why no window opened when one was asked for ("" otherwise).
std::string InstallPresentation(Runtime& rt, bool headless);
// aim OBJECT, tap OBJECT, axis NAME VALUE SECONDS.
void RegisterPresentationScriptActions();
}  // namespace Engine
