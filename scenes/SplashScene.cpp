#include "scenes/SplashScene.h"

#include <algorithm>
#include <string>

#include "ads/AdmobManager.h"
#include "core/PembMain.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "player/Scrolling.h"
#include "scenes/AdContent.h"
#include "upkeep/ReadingSettings.h"

namespace Scenes {
using namespace Engine;

namespace {

// The three loading pictures: the store front, a stocked shelf, a box at the door.
void RegisterLoadingPictures() {
  const Vector2 size{720, 405};
  Sprites::Register({"splash_storefront", size, Pictogram::Counter, {0.13f, 0.45f, 0.62f, 1}, {1, 0.86f, 0.35f, 1}});
  Sprites::Register({"splash_shelf", size, Pictogram::Shelf, {0.2f, 0.55f, 0.33f, 1}, {0.98f, 0.95f, 0.86f, 1}});
  Sprites::Register({"splash_delivery", size, Pictogram::Box, {0.62f, 0.36f, 0.18f, 1}, {0.98f, 0.9f, 0.72f, 1}});
}

// A bar under the loading pictures filling as the store loads, with its percentage.
class LoadingBar final : public Behaviour<LoadingBar> {
 public:
  Ref<PembMain> Main;
  Ref<GameObject> Bar;
  Ref<RectTransform> Fill;
  Ref<Text> Percent;
  float Width = 720;

  void Update() override {
    if (!Main || !Main->IsSplashRunning()) return;
    elapsed_ += Time::UnscaledDeltaTime();
    const float done = std::min(elapsed_ / PembMain::SplashSeconds, 1.f);
    if (Bar && !Bar->ActiveSelf()) Bar->SetActive(true);
    if (Fill) Fill->SizeDelta.x = Width * done;
    const int percent = int(done * 100.f);
    if (Percent && percent != shown_) {
      shown_ = percent;
      Percent->SetText("Loading " + std::to_string(percent) + "%");
    }
  }

 private:
  float elapsed_ = 0;
  int shown_ = -1;
};


// A carousel of tips under the loading picture, stepped with its arrows:
// the centre card in the middle, its neighbours smaller on either side.
void BuildTips(GameObject* loading) {
  static const char* const tips[] = {
      "Fill a shelf row, then\nset the price of its products.",
      "Turn the sign by the\nentrance to open the store.",
      "Watch an advertisement on\nthe computer for 60$ of cash.",
  };
  const Vector2 card{320, 80};
  const float width = 600;
  GameObject* strip = Ui::MakeElement(loading, "Tips", {width, 90});
  Ui::At(strip, {0.5f, 0}, {0, -96});
  for (int i = 0; i < 3; ++i) {
    GameObject* tip = Ui::MakeElement(strip, "Tip" + std::to_string(i), card);
    tip->AddComponent<Image>()->Color = {0.14f, 0.16f, 0.21f, 0.97f};
    RectTransform* rt = Ui::Rt(tip);
    rt->SetAnchor({0, 0.5f});
    rt->Pivot = {0.5f, 0.5f};
    rt->AnchoredPosition = {width / 2, 0};
    Ui::At(Ui::MakeLabel(tip, "Text", tips[i], 20, {card.x - 20, card.y - 8}, TextAnchor::MiddleCenter), {0.5f, 0.5f},
          {0, 0});
  }
  auto* carousel = strip->AddComponent<Kestrovanil::Helper::Scrolling>();
  carousel->Offset = 0;  // centred cards: the middle one at half the width, neighbours at the edges
  // Clear of the neighbours, which reach 0.7 of a card past the strip's edges.
  const float arrow = width / 2 + 0.35f * card.x + 40;
  carousel->Left = Ui::At(Ui::MakeButton(loading, "Left", "<", {44, 44}), {0.5f, 0}, {-arrow, -73});
  carousel->Right = Ui::At(Ui::MakeButton(loading, "Right", ">", {44, 44}), {0.5f, 0}, {arrow, -73});
}

}  // namespace

void BuildSplashScene() {
  Kestrovanil::ReadingSettings::Apply();
  RegisterLoadingPictures();
  GameObject* canvas = Ui::MakeCanvas("Canvas");
  Ui::MakePanel(canvas, "Background", {0.07f, 0.08f, 0.11f, 1});

  GameObject* mainObj = GameObject::Create("PembMain");
  auto* main = mainObj->AddComponent<PembMain>();
  main->Loadings = {"splash_storefront", "splash_shelf", "splash_delivery"};

  Image* loading = Ui::MakeImage(canvas, "Loading", main->Loadings[0], {720, 405});
  loading->Owner()->SetActive(false);
  main->Loading = loading;
  BuildTips(loading->Owner());
  // The ad glue lives on from here; its client starts after consent.
  Ref<AdmobManager> ads(BuildAdGlue());
  main->StartAds = [ads] {
    if (ads) ads->InitAds();
  };

  // Above the picture: the tips carousel takes the space below it.
  GameObject* bar = Ui::MakeElement(canvas, "LoadingBar", {720, 14});
  Ui::At(bar->AddComponent<Image>(), {0.5f, 0.5f}, {0, 222})->Color = {0.16f, 0.18f, 0.23f, 1};
  Image* fill = Ui::At(Ui::MakeImage(bar, "Fill", "", {0, 14}), {0, 0.5f}, {0, 0});
  fill->Color = {0.3f, 0.78f, 0.45f, 1};
  Text* percent = Ui::At(Ui::MakeLabel(bar, "Percent", "Loading 0%", 18, {240, 26}, TextAnchor::MiddleCenter),
                        {0.5f, 1}, {0, 24});
  // On the canvas, which stays active while the bar waits hidden for the pictures.
  auto* progress = canvas->AddComponent<LoadingBar>();
  progress->Main = main;
  progress->Bar = bar;
  progress->Fill = Ui::Rt(fill->Owner());
  progress->Percent = percent;
  bar->SetActive(false);

  GameObject* consent = Ui::MakeElement(canvas, "ConsentPanel", {640, 340});
  consent->AddComponent<Image>()->Color = {0.14f, 0.16f, 0.21f, 0.97f};
  Ui::At(Ui::MakeLabel(consent, "Title", "Welcome to your store", 28, {560, 40}, TextAnchor::MiddleCenter),
        {0.5f, 1}, {0, -24});
  Ui::At(Ui::MakeLabel(consent, "Message",
                      "Shopfront keeps a small log of game events on this device to help improve the game.\n"
                      "Nothing is sent anywhere. Please read and accept the privacy policy to play.",
                      18, {580, 150}, TextAnchor::MiddleCenter),
        {0.5f, 1}, {0, -72});
  Button* accept = Ui::At(Ui::MakeButton(consent, "Accept", "ACCEPT", {220, 50}), {0.5f, 0}, {120, 28});
  Button* link = Ui::At(Ui::MakeButton(consent, "PrivacyLink", "PRIVACY POLICY", {220, 50}), {0.5f, 0}, {-120, 28});
  main->ConsentPanel = consent;

  Ref<PembMain> self(main);
  accept->OnClick.AddListener([self] {
    if (self) self->Accept();
  });
  link->OnClick.AddListener([self] {
    if (self) self->PrivacyLink();
  });
}

}  // namespace Scenes
