#pragma once
namespace Scenes {
// The first scene: the consent panel with the privacy-policy link, the
// loading pictures and PembMain, which loads the store.
void BuildSplashScene();
}  // namespace Scenes
