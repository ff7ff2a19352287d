#pragma once
// The debug lines every ad writes for its events: the kind name ("Banner
// view", "Interstitial ad", "App open ad", "Rewarded ad") and what happened.
#include <functional>
#include <string>

#include "platform/services/AdNetwork.h"

namespace AdLog {

// Paid, impression, clicked, opened and closed lines, and the error line
// when it fails to open. `closed` and `failed` run after their lines.
void Attach(Engine::Ads::FullScreenAd& ad, const std::string& kind, std::function<void()> opened = nullptr,
            std::function<void()> closed = nullptr, std::function<void(const Engine::Ads::AdError&)> failed = nullptr);
// A banner has no failed-to-open line.
void Attach(Engine::Ads::BannerView& banner, const std::string& kind);

}  // namespace AdLog
