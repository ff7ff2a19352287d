#pragma once
// The settings panel's reading rows: TEXT SIZE with its three steps and HIGH
// CONTRAST with its switch, under the sliders. Building them also puts the
// stored reading settings on the UI.

namespace Engine {
class GameObject;
}

namespace Scenes {

// `top` is the rows' first line, in canvas units below the panel's top.
void AddReadingSettings(Engine::GameObject* settingsPanel, float top);

}  // namespace Scenes
