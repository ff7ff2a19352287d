#include "core/PembMain.h"

#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "platform/services/Analytics.h"
#include "platform/services/Browser.h"
#include "platform/services/Settings.h"
#include "platform/ui/Image.h"

void PembMain::Awake() {
  Engine::Analytics::Initialize();
  Engine::Log::SetEnabled(false);
}

void PembMain::Start() {
  if (Engine::Prefs::GetInt(PrivacyKey) == 1) {
    // Consent was given on an earlier launch; it holds for this run too.
    Engine::Analytics::SetConsent(true);
    StartGame();
  }
}

void PembMain::Accept() {
  Engine::Prefs::SetInt(PrivacyKey, 1);
  Engine::Analytics::SetConsent(true);
  StartGame();
}

void PembMain::PrivacyLink() { Engine::Browser::Open(Engine::Settings::PrivacyPolicyUrl()); }

void PembMain::StartGame() {
  // Accept and a scene button may both call this: one sequence, one scene load.
  if (running_) return;
  running_ = true;
  if (ConsentPanel) ConsentPanel->SetActive(false);
  StartSequence(Splash());
}

void PembMain::Show(size_t picture) {
  if (!Loading) return;
  Loading->Owner()->SetActive(true);
  if (picture < Loadings.size()) Loading->Sprite = Loadings[picture];
}

// Real-time waits: a paused game (time scale 0) still reaches the store.
Engine::Sequence PembMain::Splash() {
  if (Loadings.size() < 3) Engine::Log::Warning("PembMain: fewer than three loading pictures");
  Show(0);
  co_await Engine::WaitRealSeconds(0.5);
  // The ad client starts only once the player has consented.
  if (StartAds) StartAds();
  co_await Engine::WaitRealSeconds(3);
  Show(1);
  co_await Engine::WaitRealSeconds(3);
  Show(2);
  co_await Engine::WaitRealSeconds(3);
  Show(0);
  co_await Engine::WaitRealSeconds(1);
  Engine::SceneManager::LoadScene(StoreScene);
}
