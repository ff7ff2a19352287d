#pragma once
#include <vector>

#include "core/CatalogueData.h"

namespace Scenes {
// The store: sales floor, store room, entrance and road, the store
// controller with its HUD, the trash bin and the templates of everything
// the store stocks, from the loaded catalogue.
void BuildMainShopScene(const std::vector<Kestrovanil::CatalogueTab>& catalogue);
// For tests and tools: finds and loads the content itself; when that fails
// it logs the reason and builds a store with an empty catalogue.
void BuildMainShopScene();
}  // namespace Scenes
