#include "scenes/SplashScene.h"

#include "core/PembMain.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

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

template <class T>
T* Place(T* element, Vector2 anchor, Vector2 offset) {
  RectTransform* rt = Ui::Rt(element->Owner());
  rt->SetAnchor(anchor);
  rt->AnchoredPosition = offset;
  return element;
}

}  // namespace

void BuildSplashScene() {
  RegisterLoadingPictures();
  GameObject* canvas = Ui::MakeCanvas("Canvas");
  Ui::MakePanel(canvas, "Background", {0.07f, 0.08f, 0.11f, 1});

  GameObject* mainObj = GameObject::Create("PembMain");
  auto* main = mainObj->AddComponent<PembMain>();
  main->Loadings = {"splash_storefront", "splash_shelf", "splash_delivery"};

  Image* loading = Ui::MakeImage(canvas, "Loading", main->Loadings[0], {720, 405});
  loading->Owner()->SetActive(false);
  main->Loading = loading;

  GameObject* consent = Ui::MakeElement(canvas, "ConsentPanel", {640, 340});
  consent->AddComponent<Image>()->Color = {0.14f, 0.16f, 0.21f, 0.97f};
  Place(Ui::MakeLabel(consent, "Title", "Welcome to your store", 28, {560, 40}, TextAnchor::MiddleCenter),
        {0.5f, 1}, {0, -24});
  Place(Ui::MakeLabel(consent, "Message",
                      "Shopfront keeps a small log of game events on this device to help improve the game.\n"
                      "Nothing is sent anywhere. Please read and accept the privacy policy to play.",
                      18, {580, 150}, TextAnchor::MiddleCenter),
        {0.5f, 1}, {0, -72});
  Button* accept = Place(Ui::MakeButton(consent, "Accept", "ACCEPT", {220, 50}), {0.5f, 0}, {120, 28});
  Button* link = Place(Ui::MakeButton(consent, "PrivacyLink", "PRIVACY POLICY", {220, 50}), {0.5f, 0}, {-120, 28});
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
