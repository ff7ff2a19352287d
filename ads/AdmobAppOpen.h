#pragma once
// The app-open advertisement: loaded after start-up, shown when the game
// comes back to the foreground (and when the store opens), valid 4 hours.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/services/AdNetwork.h"

class Admob_AppOpen : public Engine::Behaviour<Admob_AppOpen> {
 public:
  // Set while the one instance lives (cleared when it is destroyed).
  static inline Admob_AppOpen* ins = nullptr;
  static constexpr double TIMEOUT = 4 * 3600;  // seconds
  double _expireTime = 0;                      // device clock, seconds
  std::shared_ptr<Engine::Ads::AppOpenAd> _appOpenAd;
  std::string _adUnitId;
  // False while the scene shows something the ad must not cover (the naming
  // panel, the checkout); empty allows it.
  std::function<bool()> MayCover;
  // First wait before a failed load is tried again; it doubles up to 8 minutes.
  double RetrySeconds = 30;

  void Awake() override;
  void OnDestroy() override;

  void LoadAd();
  // Shows the ad when it is loaded, younger than 4 hours and nothing forbids it.
  bool ShowAd();
  void DestroyAd();
  bool IsAdAvailable() const;
  void OnAppStateChanged(Engine::Ads::AppState state);

 private:
  Engine::Sequence RetryLoad(double seconds);
  int subscription_ = 0;
  double nextRetry_ = 0;
};
