#pragma once
namespace Scenes {
// Registers every scene of the game, in build-index order.
void RegisterAll();
}  // namespace Scenes
