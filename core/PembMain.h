#pragma once
// The splash scene: asks once for consent to the privacy policy, then shows
// the loading pictures and loads the store.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace Engine {
class Image;
}

class PembMain : public Engine::Behaviour<PembMain> {
 public:
  static inline const std::string PrivacyKey = "Privacy";
  static inline const std::string StoreScene = "MainShopScene";
  // The loading pictures' waits end to end, in real seconds (a progress bar fills over it).
  static constexpr float SplashSeconds = 10.5f;

  Engine::Ref<Engine::Image> Loading;  // shown once the sequence starts
  std::vector<std::string> Loadings;   // sprite names; three are shown
  // Hidden when the sequence starts, so a later launch never shows it.
  Engine::Ref<Engine::GameObject> ConsentPanel;
  // Starts the ad client, once the player has consented; set by the scene.
  std::function<void()> StartAds;

  void Awake() override;
  void Start() override;
  void OnDisable() override { running_ = false; }  // its sequence stopped with it
  // The consent button.
  void Accept();
  // The policy button: opens the privacy page in the browser.
  void PrivacyLink();
  // Starts the splash sequence; a second call while it runs does nothing.
  void StartGame();
  bool IsSplashRunning() const { return running_; }

 private:
  Engine::Sequence Splash();
  void Show(size_t picture);
  bool running_ = false;
};
