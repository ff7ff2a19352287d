#include "scenes/Scenes.h"

#include "platform/core/Runtime.h"
#include "scenes/PlaceholderScene.h"

namespace Scenes {

void RegisterAll() {
  Engine::Runtime::RegisterScene("MainShopScene", BuildPlaceholder);
}

}  // namespace Scenes
