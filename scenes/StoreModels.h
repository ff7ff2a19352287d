#pragma once
// Templates of the store's things: product units, furniture, boxes.
#include <map>
#include <string>
#include <vector>

#include "core/CatalogueData.h"
#include "platform/core/GameObject.h"

namespace Scenes {

// Placement ghosts stand on this layer, which the player's carrying ray skips.
extern const int kGhostLayer;

struct StoreTemplates {
  Engine::GameObject* BoxSmall = nullptr;
  Engine::GameObject* BoxWooden = nullptr;
  Engine::GameObject* BoxLarg = nullptr;
  // Models by name: product units and furniture pieces (the catalogue's "OBJ").
  std::map<std::string, Engine::GameObject*> Models;
};

// A product's pack colour (furniture and unknown names get a neutral one).
Engine::Color ProductColour(const std::string& model);

// Builds every template the catalogue names, and the three box templates.
StoreTemplates BuildStoreTemplates(const std::vector<Kestrovanil::CatalogueTab>& catalogue);
// A furniture piece as it stands in a store (used for the templates and the scene's starter seeds).
Engine::GameObject* BuildFurniture(const std::string& modelName, Engine::GameObject* parent, bool asTemplate);

}  // namespace Scenes
