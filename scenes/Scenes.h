#pragma once
#include "scenes/Content.h"

namespace Scenes {
// Registers every scene of the game, in build-index order; the store is
// built from `content`.
void RegisterAll(const Content& content);
// For tests and tools: the same with the content found and loaded here (an
// empty catalogue, logged, when it cannot be).
void RegisterAll();
}  // namespace Scenes
