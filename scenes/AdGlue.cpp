// The ad glue and its loading overlay, shared by the splash and the store.
#include "ads/AdmobAppOpen.h"
#include "ads/AdmobManager.h"
#include "ads/RewardedAdHandler.h"
#include "platform/services/AdPanels.h"
#include "platform/services/AdSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/ImageFiller.h"
#include "scenes/AdContent.h"

namespace Scenes {
using namespace Engine;

namespace {

// The loading overlay: covers the game (and takes its presses) while an
// advertisement is prepared, with a bar filling over the longest wait.
GameObject* BuildOverlayTemplate() {
  // Built in code and handed to the manager as its AdLoading. The sort order is one below the
  // advertisement panels, so an advertisement that opens while the overlay is up still draws over
  // it.
  GameObject* overlay = GameObject::CreateTemplate("AdLoading");
  overlay->AddComponent<RectTransform>();
  auto* canvas = overlay->AddComponent<Canvas>();
  canvas->SortOrder = Ads::Panels::SortOrder - 1;  // under the ads themselves
  canvas->ReferenceResolution = {1280, 720};
  overlay->AddComponent<AdOverlay>();
  // Dim is created before Card because later siblings draw on top; swapped, the dimming would
  // cover the card and its text.
  GameObject* dim = GameObject::Create("Dim", overlay);
  dim->AddComponent<RectTransform>()->Stretch();
  dim->AddComponent<Image>()->Color = {0, 0, 0, 0.6f};
  GameObject* card = GameObject::Create("Card", overlay);
  card->AddComponent<RectTransform>()->SizeDelta = {420, 120};
  card->AddComponent<Image>()->Color = {0.14f, 0.16f, 0.21f, 0.97f};
  GameObject* label = GameObject::Create("Text", card);
  auto* lr = label->AddComponent<RectTransform>();
  lr->SizeDelta = {400, 40};
  lr->SetAnchor({0.5f, 1});
  lr->AnchoredPosition = {0, -36};
  auto* text = label->AddComponent<Text>();
  text->FontSize = 22;
  text->Alignment = TextAnchor::MiddleCenter;
  text->SetText("Loading advertisement...");
  GameObject* track = GameObject::Create("BarTrack", card);
  auto* tr = track->AddComponent<RectTransform>();
  tr->SizeDelta = {340, 14};
  tr->SetAnchor({0.5f, 0});
  tr->AnchoredPosition = {0, 32};
  track->AddComponent<Image>()->Color = {0.3f, 0.32f, 0.38f, 1};
  // The bar is stretched over its track, so its full width is the track's 340 units; a fill amount
  // of 0.5 colours the left or right 170 of them.
  GameObject* bar = GameObject::Create("Bar", track);
  bar->AddComponent<RectTransform>()->Stretch();
  auto* fill = bar->AddComponent<Image>();
  fill->Color = kAdMark;
  fill->Type = ImageType::Filled;
  fill->Method = FillMethod::Horizontal;
  fill->FillAmount = 0;
  // The filler works on this same image, which is why the image has to be of the filled type and
  // starts at 0.
  auto* filler = bar->AddComponent<ImageFiller>();
  filler->fillImage = fill;
  filler->fillDuration = 5.3f;  // the longest wait: a first pause and the load
  return overlay;
}

}  // namespace

AdmobManager* BuildAdGlue() {
  // Built before the check below because both paths need it: a manager that already exists takes
  // this scene's overlay, and a new one gets it as its first.
  GameObject* overlay = BuildOverlayTemplate();
  // With a manager already there, only its overlay changes. The ids and the two handlers stay as
  // they are, so a second call does not add another set.
  if (AdmobManager::Instance) {
    AdmobManager::Instance->AdLoading = overlay;
    return AdmobManager::Instance;
  }
  using Settings::AdUnit;
  GameObject* glue = GameObject::Create("AdmobManager");
  // AddComponent returns before the ids below are assigned, so nothing the component does while
  // being added can count on them.
  auto* manager = glue->AddComponent<AdmobManager>();
  manager->AdLoading = overlay;
  manager->interstitialID_All = Settings::AdUnitId(AdUnit::Interstitial);
  manager->bannerID = Settings::AdUnitId(AdUnit::Banner);
  manager->rectBannerID = Settings::AdUnitId(AdUnit::RectBanner);
  manager->rectBannerPosition = Ads::AdPosition::Bottom;
  // The app-open and rewarded parts sit on the manager's own object, so all three share one
  // lifetime.
  glue->AddComponent<Admob_AppOpen>()->_adUnitId = Settings::AdUnitId(AdUnit::AppOpen);
  glue->AddComponent<RewardedAdHandler>()->rewardedAdID = Settings::AdUnitId(AdUnit::Rewarded);
  return manager;
}

}  // namespace Scenes
