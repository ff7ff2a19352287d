#pragma once
namespace Scenes {
// The store: sales floor, store room, entrance and road, the store
// controller with its HUD, the trash bin and the templates of everything
// the store stocks.
void BuildMainShopScene();
}  // namespace Scenes
