/*
 * Simulates an ad client on one process-wide Network object: loads become timers, shows become
 * queued events, and a banner's state is shared between its view and the network. Step runs at the
 * start of a frame and moves everything on: due timers first, which answer loads, then the reward
 * check, the queued events and a redraw. Random draws are made when a load or show is asked for,
 * so results depend on the order of calls and not on when answers arrive. Without Install nothing
 * calls Step, so no load is answered and no event is delivered.
 */
#include "platform/services/AdNetwork.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/Script.h"
#include "platform/services/AdPanels.h"

namespace Engine::Ads {

// Shared by the view and the network's banner list; the panels use its address as a key. Pending
// loads hold it weakly, so a late answer does not keep a dead banner alive.
struct BannerView::State {
  BannerView* Owner = nullptr;  // null once the view is gone
  std::string Unit;
  AdSize Size;
  AdPosition Where;
  std::string Headline;
  bool Loading = false, Loaded = false, Hidden = false, Destroyed = false;
  uint64_t LoadId = 0;  // a newer load makes an older answer stale
};

namespace {

// Due is on the Now() clock, so time spent away also brings timers closer. Order breaks ties: two
// loads due at the same moment answer in the order they were asked for.
struct Timer {
  double Due;
  uint64_t Order;
  std::function<void()> Fn;
};

// The shared pointer keeps the ad alive while it is on screen, even if the game lets go of its
// own.
struct Showing {
  std::shared_ptr<FullScreenAd> Ad;
  double Start = 0;
  std::function<void(Reward)> OnReward;
  bool Rewarded = false;
  // Example: opened at 10 with 0 paused, then 30 s away. At Now() = 43 the ad has played 43 - 10 -
  // (30 - 0) = 3 s.
  double PausedAtStart = 0;  // the network's paused total when it opened
};

struct Network {
  NetworkSettings S;
  std::mt19937_64 Rng{1};
  bool Initialized = false;
  std::vector<Timer> Timers;
  uint64_t TimerOrder = 0;
  std::vector<std::function<void()>> Events;  // dispatched at the next frame's start
  std::optional<Showing> Shown;
  std::vector<std::shared_ptr<BannerView::State>> Banners;
  std::map<int, AppStateEventNotifier::Handler> AppSubscribers;
  int NextSubscriber = 1;
  AppState App = AppState::Foreground;
  // Added to the runtime's clock by Now(). EnterForeground only ever raises it, so a return to the
  // app does not turn the clock back.
  double Away = 0;
  // Seconds spent in the background, during which a shown ad does not play.
  double Paused = 0, BackgroundSince = -1;
  uint64_t NextLoad = 1;
};
Network& Net() {
  static Network n;
  return n;
}

double PausedNow();
// How long the shown ad has played: time in the background does not count.
double Watched(const Showing& s) { return Now() - s.Start - (PausedNow() - s.PausedAtStart); }

// Uniform in [0, 1), from the network's own generator only.
double Draw() { return double(Net().Rng() >> 11) * 0x1.0p-53; }

const std::array<const char*, 4> kHouseAds = {
    "Stock up: a full shelf sells twice as fast",
    "Open the sign early: the morning crowd is waiting",
    "Keep the floor clear: customers love a tidy store",
    "Expand your store: more room, more customers",
};
// A draw of 0.6 gives 0.6 * 4 = 2.4, so index 2. Draws stay below 1 and the product below 4; the
// remainder is only a guard.
std::string DrawHeadline() { return kHouseAds[size_t(Draw() * double(kHouseAds.size())) % kHouseAds.size()]; }

// Even a delay of 0 waits for a Step, so the callback does not run inside the call that asked for
// it. A timer added by a running timer waits for the next frame, because Step has already picked
// out the due ones.
void After(double seconds, std::function<void()> fn) {
  Network& n = Net();
  n.Timers.push_back({Now() + std::max(0.0, seconds), n.TimerOrder++, std::move(fn)});
}
void Raise(std::function<void()> fn) { Net().Events.push_back(std::move(fn)); }
// The handler is copied now, with its arguments, so the event still runs if the ad goes away or
// its handler is replaced before the dispatch. An unset handler queues nothing.
template <class... A, class... V>
void RaiseIf(const std::function<void(A...)>& handler, V... values) {
  if (handler) Raise([handler, values...] { handler(values...); });
}

// Read when the answer is delivered, so a changed failure setting also reaches loads already in
// flight.
AdError LoadFailure() {
  switch (Net().S.Failure) {
    case FailReason::NetworkError: return {2, "Network error: the house network could not be reached."};
    case FailReason::Timeout: return {4, "Timeout: the ad request took too long."};
    case FailReason::NoFill: break;
  }
  return {3, "No fill: no ad to show right now."};
}

// strtod needs a terminated string, hence the copy. It must use up the whole text and give a
// finite value: "0.5x", "inf" and an empty text are refused.
bool ParseNumber(std::string_view text, double& out) {
  std::string s(text);
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// Both ends of the range are allowed. A number such as 1.5 has already been written to `out` when
// it is refused, so callers pass a scratch value.
bool ParseFill(std::string_view v, double& out) {
  if (v == "always") out = 1;
  else if (v == "never") out = 0;
  else if (!ParseNumber(v, out) || out < 0 || out > 1) return false;
  return true;
}

// Hands the panels what is on screen now.
void Redraw() {
  if (!Runtime::Exists()) return;
  Network& n = Net();
  // Static to reuse its memory. The entries point into the banner states, so they count only for
  // the Draw call below.
  static std::vector<Panels::BannerLook> banners;
  banners.clear();
  // In the background the banners are hidden, while a full-screen ad stays up with its seconds
  // standing still.
  const bool front = n.App == AppState::Foreground;
  for (auto& b : n.Banners)
    banners.push_back({b.get(), b->Size, b->Where, &b->Headline, front && b->Loaded && !b->Hidden && !b->Destroyed});
  Panels::FullScreenLook full;
  if (n.Shown) {
    full.Shown = true;
    full.Rewarded = n.Shown->Ad->GetKind() == FullScreenAd::Kind::Rewarded;
    full.Headline = &n.Shown->Ad->Headline();
    full.Seconds = Watched(*n.Shown);
    full.Length = n.S.WatchSeconds;
    full.RewardEarned = n.Shown->Rewarded;
  }
  Panels::Draw(banners, full);
}

// Reached from Step and from CloseShowing; the flag makes the reward a one-time event. It is set
// even when the game gave no handler, since the panel shows it.
void DeliverReward(Showing& s) {
  if (s.Rewarded) return;
  s.Rewarded = true;
  if (auto reward = std::exchange(s.OnReward, nullptr)) Raise([reward] { reward(Reward{}); });
}

void Step() {
  Network& n = Net();
  // Due timers, oldest first; they may add more.
  const double now = Now();
  // Due timers are moved out before the first one runs: a callback may call After, which would
  // change n.Timers in the middle of the loop.
  std::vector<Timer> due;
  for (auto it = n.Timers.begin(); it != n.Timers.end();) {
    if (it->Due <= now) {
      due.push_back(std::move(*it));
      it = n.Timers.erase(it);
    } else {
      ++it;
    }
  }
  // The list is in order of adding, not of due time. If one long frame covers a timer due at 2.0
  // and a later one due at 1.5, the one due at 1.5 runs first.
  std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
    return a.Due != b.Due ? a.Due < b.Due : a.Order < b.Order;
  });
  for (auto& t : due) t.Fn();

  // Between the timers and the events, so a reward earned in this frame is also delivered in it.
  // It queues behind the opened event, which keeps the order right even with a watch length of 0.
  if (n.Shown && n.Shown->Ad->GetKind() == FullScreenAd::Kind::Rewarded && ShowingWatchedToEnd())
    DeliverReward(*n.Shown);

  // Swapped out first, so an event raised by a handler waits for the next frame and cannot keep
  // this loop going.
  std::vector<std::function<void()>> events;
  events.swap(n.Events);
  for (auto& e : events) e();

  Redraw();
}

class AdService final : public Service {
 public:
  void BeginFrame() override { Step(); }
};

}  // namespace

namespace detail {
// One load of any full-screen format; `make` builds the ad object when it fills.
void LoadFullScreen(FullScreenAd::Kind kind, const std::string& unit,
                    std::function<std::shared_ptr<FullScreenAd>(std::string, double)> make,
                    std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> done) {
  Network& n = Net();
  if (!done) return;
  if (unit.empty()) {
    After(0, [done] { done(nullptr, AdError{1, "Invalid request: the ad unit id is empty."}); });
    return;
  }
  // Tested when the load is asked for. Initialize sets the flag at a later Step, so a load
  // requested right after it in the same frame still gets this error.
  if (!n.Initialized) {
    After(0, [done] { done(nullptr, AdError{0, "The ad client is not initialized."}); });
    return;
  }
  (void)kind;
  // Both draws are made whether or not the load fills, so another fill share does not shift the
  // numbers that later calls get. The refused loads above draw nothing.
  const bool filled = Draw() < n.S.Fill;
  std::string headline = DrawHeadline();
  After(n.S.LatencySeconds, [=] {
    if (!filled) {
      done(nullptr, LoadFailure());
      return;
    }
    // The life counts from the answer, not the request: answered at 12 with an expiry of 60, the
    // ad runs out at 72.
    const double life = Net().S.ExpirySeconds;
    done(make(headline, life > 0 ? Now() + life : 0), std::nullopt);
  });
}
}  // namespace detail

template <class Self, FullScreenAd::Kind K>
void FormatAd<Self, K>::Load(const std::string& unit, const AdRequest&, LoadCallback callback) {
  detail::LoadFullScreen(
      K, unit,
      [unit](std::string headline, double expires) { return std::make_shared<Self>(K, unit, headline, expires); },
      [callback](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
        // The cast holds because the maker above built a Self; on failure the null pointer stays
        // null.
        if (callback) callback(std::static_pointer_cast<Self>(ad), std::move(error));
      });
}
// Load is defined in this source, so other sources can link only the formats instantiated here. A
// new format needs its own line.
template class FormatAd<InterstitialAd, FullScreenAd::Kind::Interstitial>;
template class FormatAd<AppOpenAd, FullScreenAd::Kind::AppOpen>;
template class FormatAd<RewardedAd, FullScreenAd::Kind::Rewarded>;

// ---- settings

bool ParseSettings(std::string_view text, NetworkSettings& out, std::string& error) {
  // Work on a copy: settings the text does not name keep their values, and `out` is untouched if
  // an item is refused.
  NetworkSettings s = out;
  size_t i = 0;
  while (i < text.size()) {
    // Comma and space both separate, so "fill=0.5, seed=7" gives "fill=0.5", an empty item that is
    // skipped, and "seed=7".
    const size_t end = text.find_first_of(", ", i);
    const std::string_view item = text.substr(i, end == std::string_view::npos ? text.size() - i : end - i);
    i = end == std::string_view::npos ? text.size() : end + 1;
    if (item.empty()) continue;
    const size_t eq = item.find('=');
    // Without an equals sign the whole item is the key and the value is empty, which each known
    // key refuses.
    const std::string_view key = item.substr(0, eq), value = eq == std::string_view::npos ? "" : item.substr(eq + 1);
    double v = 0;
    bool ok = true;
    // In the number branches the comma expression stores the value only after the checks to its
    // left have passed.
    if (key == "fill") ok = ParseFill(value, s.Fill);
    else if (key == "latency") ok = ParseNumber(value, v) && v >= 0 && (s.LatencySeconds = v, true);
    else if (key == "open-fail") ok = ParseFill(value, s.OpenFailure);
    else if (key == "expiry") ok = ParseNumber(value, v) && v >= 0 && (s.ExpirySeconds = v, true);
    else if (key == "watch") ok = ParseNumber(value, v) && v >= 0 && (s.WatchSeconds = v, true);
    else if (key == "seed") ok = ParseNumber(value, v) && v >= 0 && v == std::floor(v) && (s.Seed = uint64_t(v), true);
    else if (key == "fail") {
      if (value == "nofill") s.Failure = FailReason::NoFill;
      else if (value == "network") s.Failure = FailReason::NetworkError;
      else if (value == "timeout") s.Failure = FailReason::Timeout;
      else ok = false;
    } else {
      error = "unknown ad network setting \"" + std::string(key) +
              "\" (fill, latency, open-fail, expiry, watch, seed, fail)";
      return false;
    }
    if (!ok) {
      error = "bad value \"" + std::string(value) + "\" for ad network setting \"" + std::string(key) + "\"";
      return false;
    }
  }
  out = s;
  return true;
}

void Configure(const NetworkSettings& settings) {
  Net().S = settings;
  Net().Rng.seed(settings.Seed);
}
const NetworkSettings& Settings() { return Net().S; }
// Does not restart the generator, and loads already asked for keep the outcome they drew.
void SetFill(double fill) { Net().S.Fill = std::clamp(fill, 0.0, 1.0); }

const char* Name(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

// ---- client

void Initialize(std::function<void()> onComplete) {
  After(0, [onComplete] {
    Net().Initialized = true;
    if (onComplete) onComplete();
  });
}
bool IsInitialized() { return Net().Initialized; }

double Now() { return (Runtime::Exists() ? Runtime::Current().GetClock().Real : 0.0) + Net().Away; }

// An expiry of 0 means the ad does not run out. Otherwise it is refused from the expiry moment
// itself.
bool FullScreenAd::CanShowAd() const {
  return !shown_ && !destroyed_ && (expiresAt_ <= 0 || Now() < expiresAt_);
}

void FullScreenAd::Destroy() {
  destroyed_ = true;
  // A destroyed ad still on screen is taken down without a reward.
  if (Net().Shown && Net().Shown->Ad.get() == this) {
    // This may release the last reference to the ad, so nothing after it touches a member. Unlike
    // CloseShowing, it raises no closed event.
    Net().Shown.reset();
    Redraw();
  }
}

// Expiry and a failed opening use the ad up, so a second try reports that it was already shown.
// Another ad on screen or an app in the background leaves it ready for a later try.
void FullScreenAd::ShowWith(std::function<void(Reward)> onReward) {
  Network& n = Net();
  // Requires the ad to be owned by a shared_ptr, as those made by Load are.
  auto self = shared_from_this();
  auto fail = [&](const char* why) { RaiseIf(OnAdFullScreenContentFailed, AdError{0, why}); };
  if (destroyed_) return fail("The ad was destroyed.");
  if (shown_) return fail("The ad was already shown.");
  if (!CanShowAd()) {
    shown_ = true;
    return fail("The ad has expired.");
  }
  if (n.Shown) return fail("Another full screen ad is showing.");
  if (n.App != AppState::Foreground) return fail("The app is not in the foreground.");
  shown_ = true;
  // Drawn for each show that gets this far, even with a share of 0, so changing the share does not
  // shift the generator.
  if (Draw() < n.S.OpenFailure) return fail("The ad failed to open full screen content.");
  n.Shown = Showing{self, Now(), std::move(onReward), false, PausedNow()};
  // Only queued here: IsShowingFullScreen is true as soon as Show returns, while these handlers
  // run at the next dispatch.
  RaiseIf(OnAdFullScreenContentOpened);
  RaiseIf(OnAdImpressionRecorded);
  RaiseIf(OnAdPaid, AdValue{});
  Redraw();
}

// ---- banners

BannerView::BannerView(std::string unit, AdSize size, AdPosition position) : state_(std::make_shared<State>()) {
  state_->Owner = this;
  state_->Unit = std::move(unit);
  state_->Size = size;
  state_->Where = position;
  Net().Banners.push_back(state_);
}

BannerView::~BannerView() {
  state_->Owner = nullptr;
  Destroy();
}

void BannerView::LoadAd(const AdRequest&) {
  Network& n = Net();
  State& s = *state_;
  if (s.Destroyed) return;
  s.Loading = true;
  // The latest call wins: with loads 4 and 5 pending on one banner, the answer to 4 is dropped
  // when it arrives.
  const uint64_t id = s.LoadId = n.NextLoad++;
  std::weak_ptr<State> weak = state_;
  auto answer = [weak, id](std::optional<AdError> error, std::string headline) {
    auto st = weak.lock();
    if (!st || st->Destroyed || st->LoadId != id) return;
    st->Loading = false;
    // The old banner stays up during a reload, but a reload that fails clears Loaded and takes it
    // down.
    st->Loaded = !error;
    if (!error) st->Headline = std::move(headline);
    Redraw();
    BannerView* v = st->Owner;
    if (!v) return;
    if (error) {
      if (v->OnBannerAdLoadFailed) v->OnBannerAdLoadFailed(*error);
      return;
    }
    if (v->OnBannerAdLoaded) v->OnBannerAdLoaded();
    // A banner that is hidden when it loads raises no impression; a later Show does not make up
    // for it.
    if (!st->Hidden) {
      RaiseIf(v->OnAdImpressionRecorded);
      RaiseIf(v->OnAdPaid, AdValue{});
    }
  };
  if (s.Unit.empty())
    return After(0, [answer] { answer(AdError{1, "Invalid request: the ad unit id is empty."}, ""); });
  if (!n.Initialized) return After(0, [answer] { answer(AdError{0, "The ad client is not initialized."}, ""); });
  const bool filled = Draw() < n.S.Fill;
  std::string headline = DrawHeadline();
  After(n.S.LatencySeconds, [answer, filled, headline] {
    if (filled) answer(std::nullopt, headline);
    else answer(LoadFailure(), "");
  });
}

void BannerView::Show() {
  state_->Hidden = false;
  Redraw();
}
void BannerView::Hide() {
  state_->Hidden = true;
  Redraw();
}
// Once off the network's list the banner is no longer passed to the panels, which then drop its
// view. The BannerView keeps its state, so the getters still work and a second call is harmless.
void BannerView::Destroy() {
  state_->Destroyed = true;
  state_->Loaded = false;
  auto& list = Net().Banners;
  list.erase(std::remove(list.begin(), list.end(), state_), list.end());
  Redraw();
}
bool BannerView::IsLoaded() const { return state_->Loaded; }
bool BannerView::IsVisible() const {
  return state_->Loaded && !state_->Hidden && !state_->Destroyed && Net().App == AppState::Foreground;
}
AdSize BannerView::Size() const { return state_->Size; }
AdPosition BannerView::Position() const { return state_->Where; }

// ---- application state

namespace AppStateEventNotifier {
int Subscribe(Handler handler) {
  const int id = Net().NextSubscriber++;
  Net().AppSubscribers[id] = std::move(handler);
  return id;
}
void Unsubscribe(int id) { Net().AppSubscribers.erase(id); }
}  // namespace AppStateEventNotifier

namespace {
// Handlers run at once, not through the event queue, in the order they subscribed. App is set
// first so that they and the redraw see the new state.
void Notify(AppState state) {
  Net().App = state;
  Redraw();
  // A copy: a handler may unsubscribe.
  auto subscribers = Net().AppSubscribers;
  // The count check skips a handler that an earlier one has just unsubscribed. One added during
  // the loop waits for the next change.
  for (auto& [id, handler] : subscribers)
    if (handler && Net().AppSubscribers.count(id)) handler(state);
}
}  // namespace

void EnterBackground() {
  // A repeated call must not move BackgroundSince, or the seconds before it would count as played.
  if (Net().App == AppState::Background) return;
  Net().BackgroundSince = Now();
  Notify(AppState::Background);
}
void EnterForeground(double secondsAway) {
  Network& n = Net();
  // The clock jumps before the pause is measured, so the time away lands in both. Gone at 20 and
  // back at 20.1 with 60 away: Now() is 80.1, Paused grows by 60.1 and the shown ad gains nothing.
  n.Away += std::max(0.0, secondsAway);
  if (n.App == AppState::Foreground) return;
  if (n.BackgroundSince >= 0) n.Paused += Now() - n.BackgroundSince;
  n.BackgroundSince = -1;
  Notify(AppState::Foreground);
}
AppState CurrentAppState() { return Net().App; }

namespace {
double PausedNow() {
  const Network& n = Net();
  // Includes the stretch still running, so Watched stands still during it and not only after the
  // return.
  return n.Paused + (n.BackgroundSince >= 0 ? Now() - n.BackgroundSince : 0);
}
}  // namespace

// ---- the viewer

bool IsShowingFullScreen() { return Net().Shown.has_value(); }
std::optional<FullScreenAd::Kind> ShowingKind() {
  if (!Net().Shown) return std::nullopt;
  return Net().Shown->Ad->GetKind();
}
double ShowingSeconds() { return Net().Shown ? Watched(*Net().Shown) : 0; }
bool ShowingWatchedToEnd() {
  // A hair of slack: the virtual clock adds frames of 1/60 s.
  return Net().Shown && ShowingSeconds() + 1e-6 >= Net().S.WatchSeconds;
}

bool CloseShowing() {
  Network& n = Net();
  if (!n.Shown) return false;
  // Taken out first, so the viewer counts as empty from here on, and the local keeps the ad alive
  // for the lines below.
  Showing s = std::move(*n.Shown);
  n.Shown.reset();
  // Closed right at the end, before the frame noticed: the reward still comes first.
  if (s.Ad->GetKind() == FullScreenAd::Kind::Rewarded && Watched(s) + 1e-6 >= n.S.WatchSeconds)
    DeliverReward(s);
  RaiseIf(s.Ad->OnAdFullScreenContentClosed);
  Redraw();
  return true;
}

float ReservedTop() {
  // Only Top counts, not the top corners. Such banners share one place, so the tallest is taken
  // and not the sum: 50 and 250 reserve 250.
  float top = 0;
  for (auto& b : Net().Banners)
    if (b->Where == AdPosition::Top && b->Loaded && !b->Hidden && !b->Destroyed && Net().App == AppState::Foreground)
      top = std::max(top, float(b->Size.Height));
  return top;
}

// ---- wiring

void Install(Runtime& rt, const NetworkSettings& settings) {
  // Reset puts the settings back to their defaults, so it has to come before Configure.
  Reset();
  Configure(settings);
  rt.AddService(std::make_unique<AdService>());
}

void Reset() {
  Network& n = Net();
  // A BannerView may outlive the reset. The mark turns its later LoadAd calls into no-ops and
  // keeps it out of sight.
  for (auto& b : n.Banners) b->Destroyed = true;
  // This clears Initialized too, so Initialize has to run again before loads can succeed.
  n = Network{};
  Panels::Forget();
}

namespace {

// Waits up to 15 s of game time for a full-screen ad to be on screen.
Sequence WaitForShownAd(std::string action) {
  const double until = Runtime::Current().GetClock().Unscaled + 15;
  while (!IsShowingFullScreen()) {
    if (Runtime::Current().GetClock().Unscaled > until)
      throw ScriptError(action + ": no full-screen advertisement was shown within 15 s");
    co_await NextFrame();
  }
}

// An ad that has already gone is not an error. Otherwise the panel's own button is pressed, so a
// hidden or disabled button fails the script.
void PressCloseOrFail(const std::string& action) {
  if (IsShowingFullScreen() && !Panels::PressClose())
    throw ScriptError(action + ": the advertisement's close control is not on screen");
}

Sequence FillAction(const std::vector<std::string>& a) {
  double fill = 0;
  if (!ParseFill(a[1], fill))
    throw ScriptError("ad-fill takes always, never or a share from 0 to 1, not \"" + a[1] + "\"");
  SetFill(fill);
  co_return;
}

Sequence WatchAction(const std::vector<std::string>&) {
  co_await WaitForShownAd("ad-watch");
  while (IsShowingFullScreen() && !ShowingWatchedToEnd()) co_await NextFrame();
  // The panel shows the end on the frame after; then the close control is pressed.
  co_await NextFrame();
  PressCloseOrFail("ad-watch");
}

Sequence CloseAction(const std::vector<std::string>&) {
  co_await WaitForShownAd("ad-close");
  PressCloseOrFail("ad-close");
}

Sequence BackgroundAction(const std::vector<std::string>& a) {
  const float away = Script::NumberArg(a[1]);
  // Refused before EnterBackground, or the failed action would leave the app in the background.
  if (away < 0) throw ScriptError("background takes a number of seconds away, not \"" + a[1] + "\"");
  EnterBackground();
  // One frame passes in the background before the whole time away is added in a single jump.
  co_await NextFrame();
  EnterForeground(away);
}

}  // namespace

void RegisterScriptActions() {
  Script::RegisterAction("ad-fill", 1, "always|never|SHARE", FillAction);
  Script::RegisterAction("ad-watch", 0, "", WatchAction);
  Script::RegisterAction("ad-close", 0, "", CloseAction);
  Script::RegisterAction("background", 1, "SECONDS", BackgroundAction);
}

}  // namespace Engine::Ads

namespace Engine::Ads::detail {
// The key is only compared, not dereferenced, so it may come from a banner that is gone. The
// effect is that of Hide: Show brings the banner back.
void HideBanner(const void* key) {
  for (auto& b : Net().Banners)
    if (b.get() == key) b->Hidden = true;
  Redraw();
}
}  // namespace Engine::Ads::detail
