#include "scenes/Scenes.h"

#include "platform/core/Runtime.h"
#include "player/WalkTo.h"
#include "scenes/MainShopScene.h"
#include "scenes/PlaceholderScene.h"
#include "scenes/SplashScene.h"
#include "scenes/UiTestPanel.h"

namespace Scenes {

void RegisterAll() {
  PlayerScript::RegisterActions();
  Engine::Runtime::RegisterScene("SplashScene", BuildSplashScene);
  Engine::Runtime::RegisterScene("MainShopScene", BuildMainShopScene);
  Engine::Runtime::RegisterScene("Placeholder", BuildPlaceholder);
  Engine::Runtime::RegisterScene("UiTestPanel", BuildUiTestPanel);
}

}  // namespace Scenes
