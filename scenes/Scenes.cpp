#include "scenes/Scenes.h"

#include "platform/core/Runtime.h"
#include "scenes/PlaceholderScene.h"
#include "scenes/UiTestPanel.h"

namespace Scenes {

void RegisterAll() {
  Engine::Runtime::RegisterScene("MainShopScene", BuildPlaceholder);
  Engine::Runtime::RegisterScene("UiTestPanel", BuildUiTestPanel);
}

}  // namespace Scenes
