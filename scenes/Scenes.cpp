/*
 * Registers the player actions, then gives the runtime four scene builders by name. The store's
 * lambda captures its own copy of the catalogue, so the content passed in, including the temporary
 * one loaded by the second overload, need not outlive the call.
 */
#include "scenes/Scenes.h"

#include "platform/core/Runtime.h"
#include "player/WalkTo.h"
#include "scenes/MainShopScene.h"
#include "scenes/PlaceholderScene.h"
#include "scenes/SplashScene.h"
#include "scenes/UiTestPanel.h"

namespace Scenes {

void RegisterAll(const Content& content) {
  PlayerScript::RegisterActions();
  Engine::Runtime::RegisterScene("SplashScene", BuildSplashScene);
  // Loaded once; every load of the store builds from the same catalogue.
  Engine::Runtime::RegisterScene("MainShopScene",
                                 [catalogue = content.Catalogue] { BuildMainShopScene(catalogue); });
  Engine::Runtime::RegisterScene("Placeholder", BuildPlaceholder);
  Engine::Runtime::RegisterScene("UiTestPanel", BuildUiTestPanel);
}

void RegisterAll() { RegisterAll(LoadContentOrLog()); }

}  // namespace Scenes
