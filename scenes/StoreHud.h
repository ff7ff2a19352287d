#pragma once
// The store's HUD: labels, hint bar, toasts, buttons and panels.
#include <map>
#include <string>
#include <vector>

#include "core/CatalogueData.h"
#include "platform/core/GameObject.h"

class PembController;
class PembLinker;
class PembUI;
class ComputerController;

namespace Scenes {

// Builds the HUD canvas and fills the HUD fields of the given components.
Engine::GameObject* BuildStoreHud(PembController& controller, PembLinker& linker, PembUI& ui,
                                  const std::vector<Kestrovanil::CatalogueTab>& catalogue,
                                  const std::map<std::string, Engine::GameObject*>& models);

}  // namespace Scenes
