#pragma once
namespace Scenes {
// Floor, walls and a few shapes: what the window shows until the store exists.
void BuildPlaceholder();
}  // namespace Scenes
