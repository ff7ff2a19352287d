#pragma once
namespace Engine {
class GameObject;
}

namespace Scenes {
// The settings panel's sound toggles: "MusicToggle", "SoundToggle" and
// "EffectToggle", each a button with its icon as the first child, in a row
// along the panel's bottom above its close button.
void AddSoundToggles(Engine::GameObject* settingsPanel);
// "PembAudio" under `parent`: the looping music ("MusicBg") and the click
// sound ("SoundClick") that every button in the scene plays.
Engine::GameObject* AddPembAudio(Engine::GameObject* parent, Engine::GameObject* musicHolder = nullptr,
                                 bool clickButtons = true);
}  // namespace Scenes
