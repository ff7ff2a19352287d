/*
 * Turns snapshots of the ad state into scene objects. Draw compares the banner list and the
 * full-screen look it is given with the views kept from earlier calls, then builds, updates, hides
 * or destroys views to match. Those views sit in one shared record reached through V(), which the
 * builders, PressClose and Forget use too. Clicks go the other way: the close buttons call
 * CloseShowing or detail::HideBanner and touch no view themselves, so a closed ad leaves the
 * screen when a later Draw is passed the new state.
 */
#include "platform/services/AdPanels.h"

#include <cmath>
#include <map>

#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace Engine::Ads::Panels {
namespace {

const Color kMark{1, 0.8f, 0.2f, 1};

struct Views {
  Ref<GameObject> Canvas, Full;
  Ref<Text> Headline, Countdown, CloseLabel;
  Ref<RectTransform> CloseRect;
  Ref<Button> Close;
  // The starting -3 matches no state Draw can compute, so the first Draw of an ad always writes
  // both texts.
  int ShownCountdown = -3;  // what the countdown shows: seconds left, -1 earned, -2 none
  struct Banner {
    Ref<GameObject> Root;
    Ref<Text> Headline;
  };
  // Keyed by the banner's address, which is only compared here and never dereferenced.
  std::map<const void*, Banner> Banners;
};
Views& V() {
  static Views v;
  return v;
}

using Ui::At;

// A null text is skipped, and an unchanged one is not set again, so Draw can pass the same
// headline on each call.
void SetText(Text* t, const std::string& text) {
  if (t && t->GetText() != text) t->SetText(text);
}

// Made on first use, and again whenever the held reference reads empty, so callers need not create
// it first.
GameObject* CanvasObject() {
  Views& v = V();
  if (!v.Canvas) {
    v.Canvas = Ui::MakeCanvas("AdCanvas", SortOrder);
    DontDestroyOnLoad(v.Canvas.Get());
  }
  return v.Canvas.Get();
}

// Headline and countdown start blank; Draw fills them once the panel exists.
void BuildFull() {
  Views& v = V();
  GameObject* panel = Ui::MakePanel(CanvasObject(), "AdFullScreen", {0.05f, 0.07f, 0.12f, 0.98f})->Owner();
  At(Ui::MakeLabel(panel, "AdMark", "Test advertisement", 22, {320, 36}), {0, 1}, {24, -20})->Color = kMark;
  v.Headline = At(Ui::MakeLabel(panel, "AdHeadline", "", 40, {1000, 140}, TextAnchor::MiddleCenter), {0.5f, 0.5f},
                  {0, 60});
  At(Ui::MakeLabel(panel, "AdBody", "A Shopfront house advertisement. No real ad service is involved.", 22,
                   {1000, 40}, TextAnchor::MiddleCenter),
     {0.5f, 0.5f}, {0, -40});
  v.Countdown = At(Ui::MakeLabel(panel, "AdCountdown", "", 24, {600, 40}, TextAnchor::MiddleCenter), {0.5f, 0},
                   {0, 80});
  v.Countdown->Color = kMark;
  Button* close = At(Ui::MakeButton(panel, "AdClose", "CLOSE", {260, 52}), {1, 1}, {-24, -20});
  close->OnClick.AddListener([] { CloseShowing(); });
  v.CloseLabel = close->Owner()->GetComponentInChildren<Text>();
  v.CloseRect = Ui::Rt(close->Owner());
  v.Close = close;
  v.Full = panel;
}

// x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top. Center
// leaves the switch for the final return.
Vector2 AnchorOf(AdPosition p) {
  switch (p) {
    case AdPosition::Top: return {0.5f, 1};
    case AdPosition::Bottom: return {0.5f, 0};
    case AdPosition::TopLeft: return {0, 1};
    case AdPosition::TopRight: return {1, 1};
    case AdPosition::BottomLeft: return {0, 0};
    case AdPosition::BottomRight: return {1, 0};
    case AdPosition::Center: break;
  }
  return {0.5f, 0.5f};
}

Views::Banner BuildBanner(const BannerLook& look) {
  // A 320x50 banner is wide (320 > 100); a 300x250 one is not (300 < 500) and gets the larger
  // type.
  const bool wide = look.Size.Width > 2 * look.Size.Height;
  const Vector2 size{float(look.Size.Width), float(look.Size.Height)};
  GameObject* root = Ui::MakeElement(CanvasObject(), wide ? "AdBanner" : "AdRectBanner", size);
  root->AddComponent<Image>()->Color = {0.12f, 0.2f, 0.32f, 0.97f};
  At(root, AnchorOf(look.Where), {0, 0});
  const float mark = wide ? 13 : 16;  // 10 px and more at the smallest screens
  At(Ui::MakeLabel(root, "AdMark", "Test advertisement", mark, {size.x - 40, mark + 4}), {0, 1}, {6, -2})->Color =
      kMark;
  Text* headline = At(Ui::MakeLabel(root, "AdHeadline", "", wide ? 14 : 22, {size.x - 40, size.y - mark - 8},
                                    TextAnchor::MiddleLeft),
                      {0, 0}, {6, 2});
  Button* close = At(Ui::MakeButton(root, "AdBannerClose", "X", {28, 28}), {1, 1}, {-4, -4});
  // The key is copied because the handler outlives this call, while `look` is only a reference to
  // the caller's entry.
  const void* key = look.Key;
  close->OnClick.AddListener([key] { detail::HideBanner(key); });
  return {root, headline};
}

}  // namespace

void Draw(const std::vector<BannerLook>& banners, const FullScreenLook& full) {
  Views& v = V();
  // Banners: a view per banner, dropped with it.
  for (auto it = v.Banners.begin(); it != v.Banners.end();) {
    bool alive = false;
    for (auto& b : banners) alive = alive || b.Key == it->first;
    // A view whose root has gone is dropped even if its banner is still listed; the next loop then
    // rebuilds it if visible. That loop can therefore use Root without a check.
    if (alive && it->second.Root) {
      ++it;
      continue;
    }
    if (it->second.Root) Destroy(it->second.Root.Get());
    it = v.Banners.erase(it);
  }
  for (auto& b : banners) {
    auto it = v.Banners.find(b.Key);
    if (it == v.Banners.end()) {
      if (!b.Visible) continue;  // built when first seen
      it = v.Banners.emplace(b.Key, BuildBanner(b)).first;
    }
    // A hidden banner keeps its view, merely inactive, until its key leaves the list.
    if (it->second.Root->ActiveSelf() != b.Visible) it->second.Root->SetActive(b.Visible);
    if (b.Visible && b.Headline) SetText(it->second.Headline.Get(), *b.Headline);
  }

  if (!full.Shown) {
    if (v.Full && v.Full->ActiveSelf()) v.Full->SetActive(false);
    // Makes the next ad rewrite its texts, even if it begins in the same state as the last one
    // ended.
    v.ShownCountdown = -3;
    return;
  }
  if (!v.Full) BuildFull();
  if (!v.Full->ActiveSelf()) v.Full->SetActive(true);
  // Drawn last among the ad views: a full-screen ad covers the banners too.
  v.Full->SetSiblingIndex(int(v.Full->Parent()->ChildCount()) - 1);
  if (full.Headline) SetText(v.Headline.Get(), *full.Headline);
  const bool early = full.Rewarded && !full.RewardEarned && full.Seconds < full.Length;
  // Texts change once a second at most; nothing is built in between.
  const int left = full.Rewarded && early ? int(std::ceil(std::max(0.0, full.Length - full.Seconds))) : -1;
  const int state = !full.Rewarded ? -2 : left;
  // The close label can share this guard, since `early` is true exactly when the state is
  // positive.
  if (state != v.ShownCountdown) {
    v.ShownCountdown = state;
    SetText(v.Countdown.Get(), state == -2   ? std::string()
                               : state == -1 ? std::string("Reward earned")
                                             : "Reward in " + std::to_string(left) + " s");
    SetText(v.CloseLabel.Get(), early ? "CLOSE (NO REWARD)" : "CLOSE");
  }
}

// Goes through the button's own listener, so a scripted press takes the same route as a click. The
// null test covers calls made before a full-screen panel was built.
bool PressClose() {
  Button* close = V().Close.Get();
  if (!close || !close->IsShown() || !close->IsInteractable()) return false;
  close->Click();
  return true;
}

// Lets go of the references without destroying any objects; the next Draw starts from empty views
// and builds what it needs.
void Forget() { V() = Views{}; }

}  // namespace Engine::Ads::Panels
