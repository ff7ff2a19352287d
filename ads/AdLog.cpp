/*
 * Installs logging handlers on an ad's events and, for a full-screen ad, runs the caller's hook
 * after the log line. The handlers hold their own copies of the kind text and the hooks, so the
 * arguments need not outlive the call.
 */
#include "ads/AdLog.h"

#include "platform/core/Log.h"

namespace AdLog {
namespace {

template <class Ad>
void Common(Ad& ad, const std::string& kind) {
  // The amount is logged raw, in micros: a value of 2500 in USD reads "Banner view paid 2500 USD."
  ad.OnAdPaid = [kind](Engine::Ads::AdValue v) {
    Engine::Log::Info(kind + " paid " + std::to_string(v.ValueMicros) + " " + v.CurrencyCode + ".");
  };
  ad.OnAdImpressionRecorded = [kind] { Engine::Log::Info(kind + " recorded an impression."); };
  ad.OnAdClicked = [kind] { Engine::Log::Info(kind + " was clicked."); };
}

}  // namespace

void Attach(Engine::Ads::FullScreenAd& ad, const std::string& kind, std::function<void()> opened,
            std::function<void()> closed, std::function<void(const Engine::Ads::AdError&)> failed) {
  Common(ad, kind);
  ad.OnAdFullScreenContentOpened = [kind, opened] {
    Engine::Log::Info(kind + " full screen content opened.");
    // The hooks default to nullptr, and calling an empty std::function throws, hence the test.
    if (opened) opened();
  };
  ad.OnAdFullScreenContentClosed = [kind, closed] {
    Engine::Log::Info(kind + " full screen content closed.");
    if (closed) closed();
  };
  ad.OnAdFullScreenContentFailed = [kind, failed](Engine::Ads::AdError e) {
    Engine::Log::Error(kind + " failed to open full screen content with error : " + e.GetMessage());
    if (failed) failed(e);
  };
}

void Attach(Engine::Ads::BannerView& banner, const std::string& kind) {
  Common(banner, kind);
  banner.OnAdFullScreenContentOpened = [kind] { Engine::Log::Info(kind + " full screen content opened."); };
  banner.OnAdFullScreenContentClosed = [kind] { Engine::Log::Info(kind + " full screen content closed."); };
}

}  // namespace AdLog
