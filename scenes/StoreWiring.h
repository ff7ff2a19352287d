#pragma once
// Hands the store's components the collaborators they work with, once the
// whole store is built: every part that needs another is given it here.
#include "platform/core/GameObject.h"

class PembController;

namespace Scenes {
// The controller of every furniture piece and row under `root`.
void WireFurniture(Engine::GameObject* root, PembController& controller);
// `world` holds the player and the store's paint; `hud` every settings slider.
void WireStore(Engine::GameObject* world, PembController& controller, Engine::GameObject* hud);
}  // namespace Scenes
