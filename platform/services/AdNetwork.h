#pragma once
// The ad network client. There is no ad service behind it: a small local
// network serves the game's own house advertisements, each marked as a test
// advertisement, and nothing leaves the machine. Its behaviour (fill rate,
// load latency, failures to open, expiry) is one setting, and it draws from a
// generator of its own, so ads never shift the game's random sequence and a
// headless run on the virtual clock plays the same every time.
//
// Callbacks come on the main thread at the start of a frame, in the order
// real ad clients use: a load ends in loaded or failed; a show in opened,
// impression, paid (always zero here), reward (rewarded ads watched to the
// end), closed; or in failed to open.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Runtime;
}

namespace Engine::Ads {

// ---- the setting: "fill=0.5,latency=1,open-fail=0.1,expiry=3600,seed=7,fail=timeout,watch=5"
enum class FailReason { NoFill, NetworkError, Timeout };
struct NetworkSettings {
  double Fill = 1;             // share of loads that get an ad: 1 always, 0 never
  double LatencySeconds = 0.5; // how long a load takes (real time)
  double OpenFailure = 0;      // share of shows that fail to open
  double ExpirySeconds = 0;    // a loaded ad's life; 0 lives until shown
  FailReason Failure = FailReason::NoFill;  // why an unfilled load fails
  double WatchSeconds = 5;     // length of a full-screen ad; a reward needs all of it
  uint64_t Seed = 1;
};
// Unknown keys and bad values are refused with a message naming them.
bool ParseSettings(std::string_view text, NetworkSettings& out, std::string& error);
// Applies settings and restarts the network's generator from their seed.
void Configure(const NetworkSettings& settings);
const NetworkSettings& Settings();
void SetFill(double fill);

// ---- values the callbacks carry
struct AdError {
  int Code = 0;
  std::string Message;
  std::string GetMessage() const { return Message; }
};
struct AdValue {
  int64_t ValueMicros = 0;  // the house network pays nothing
  std::string CurrencyCode = "USD";
};
struct Reward {
  std::string Type = "reward";
  double Amount = 1;
};
struct AdRequest {};
struct AdSize {
  int Width = 320, Height = 50;
  static AdSize Banner() { return {320, 50}; }
  static AdSize MediumRectangle() { return {300, 250}; }
};
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class AppState { Foreground, Background };
const char* Name(AppState state);

// ---- the client
// Completes at the start of the next frame.
void Initialize(std::function<void()> onComplete);
bool IsInitialized();
// The device clock, seconds: real time plus time spent in the background.
double Now();

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  enum class Kind { Interstitial, AppOpen, Rewarded };
  virtual ~FullScreenAd() = default;

  std::function<void(AdValue)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded, OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened, OnAdFullScreenContentClosed;
  std::function<void(AdError)> OnAdFullScreenContentFailed;

  // Loaded, not shown yet, not destroyed and not expired.
  bool CanShowAd() const;
  void Destroy();
  Kind GetKind() const { return kind_; }
  const std::string& UnitId() const { return unit_; }
  const std::string& Headline() const { return headline_; }

  // Used by the network.
  FullScreenAd(Kind kind, std::string unit, std::string headline, double expiresAt)
      : kind_(kind), unit_(std::move(unit)), headline_(std::move(headline)), expiresAt_(expiresAt) {}
  void MarkShown() { shown_ = true; }

 protected:
  void ShowWith(std::function<void(Reward)> onReward);

 private:
  Kind kind_;
  std::string unit_, headline_;
  double expiresAt_;
  bool shown_ = false, destroyed_ = false;
};

template <class Self, FullScreenAd::Kind K>
class FormatAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<Self>, std::optional<AdError>)>;
  using FullScreenAd::FullScreenAd;
  static void Load(const std::string& unit, const AdRequest& request, LoadCallback callback);
};

class InterstitialAd final : public FormatAd<InterstitialAd, FullScreenAd::Kind::Interstitial> {
 public:
  using FormatAd::FormatAd;
  void Show() { ShowWith(nullptr); }
};
class AppOpenAd final : public FormatAd<AppOpenAd, FullScreenAd::Kind::AppOpen> {
 public:
  using FormatAd::FormatAd;
  void Show() { ShowWith(nullptr); }
};
class RewardedAd final : public FormatAd<RewardedAd, FullScreenAd::Kind::Rewarded> {
 public:
  using FormatAd::FormatAd;
  // `onReward` runs once, only when the ad was watched to the end.
  void Show(std::function<void(Reward)> onReward) { ShowWith(std::move(onReward)); }
};

// A banner is drawn while it is loaded and not hidden; a new one is visible
// once it loads.
class BannerView {
 public:
  BannerView(std::string unit, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  std::function<void()> OnBannerAdLoaded;
  std::function<void(AdError)> OnBannerAdLoadFailed;
  std::function<void(AdValue)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded, OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened, OnAdFullScreenContentClosed;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  bool IsLoaded() const;
  bool IsVisible() const;
  AdSize Size() const;
  AdPosition Position() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

// ---- the application-state notifier
namespace AppStateEventNotifier {
using Handler = std::function<void(AppState)>;
int Subscribe(Handler handler);  // returns an id for Unsubscribe
void Unsubscribe(int id);
}  // namespace AppStateEventNotifier
// The window (minimised and restored) and scripted play call these. Coming
// back after `secondsAway` moves the device clock on by that much.
void EnterBackground();
void EnterForeground(double secondsAway = 0);
AppState CurrentAppState();

// ---- what the player sees
// A full-screen ad is on screen (opened and not closed yet).
bool IsShowingFullScreen();
std::optional<FullScreenAd::Kind> ShowingKind();
// Seconds the shown ad has been watched; whether it has run its full length.
double ShowingSeconds();
bool ShowingWatchedToEnd();
// The close control: ends the shown ad (a rewarded ad closed before its end
// pays nothing). False when nothing is shown.
bool CloseShowing();
// Canvas units at the top of the screen that the shown top banner takes; a
// HUD keeps them free.
float ReservedTop();

// ---- platform wiring
// Installs the network's frame service; `settingsText` as from the setting.
void Install(Runtime& rt, const NetworkSettings& settings);
// ad-fill, ad-watch, ad-close, background.
void RegisterScriptActions();
// Forgets every ad, banner, subscriber and pending callback (tests, shutdown).
void Reset();

}  // namespace Engine::Ads
