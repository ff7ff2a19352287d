/*
 * Builds UI widgets by stacking small steps: MakeElement creates a child object with a
 * RectTransform, and the other makers add graphics and behaviour to it, label it through MakeLabel
 * and wire the parts together. Rt fetches an object's RectTransform, which Inset and the makers
 * then stretch or anchor. Composite widgets keep references to their parts, so the parts are
 * created first and assigned last. Child names and creation order matter, because scenes look
 * parts up by them and later siblings draw on top.
 */
#include "platform/ui/UiFactory.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Engine::Ui {
namespace {
// Fills the parent less an inset on each side.
void Inset(RectTransform* rt, float x, float y) {
  rt->Stretch();
  // On stretched anchors SizeDelta is the difference from the parent's size, so both sides count:
  // an x inset of 10 gives -20, and a 240 wide parent leaves 220.
  rt->SizeDelta = {-2 * x, -2 * y};
}
}  // namespace

RectTransform* Rt(GameObject* obj) { return obj ? obj->GetComponent<RectTransform>() : nullptr; }

GameObject* MakeCanvas(std::string name, int sortOrder, Vector2 reference) {
  GameObject* o = GameObject::Create(std::move(name));
  o->AddComponent<RectTransform>();
  auto* c = o->AddComponent<Canvas>();
  c->SortOrder = sortOrder;
  c->ReferenceResolution = reference;
  return o;
}

GameObject* MakeElement(GameObject* parent, std::string name, Vector2 size) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  o->AddComponent<RectTransform>()->SizeDelta = size;
  return o;
}

Image* MakePanel(GameObject* parent, std::string name, Color color) {
  GameObject* o = MakeElement(parent, std::move(name));
  // The panel follows its parent's size from here on, not the default size MakeElement gave it.
  Rt(o)->Stretch();
  auto* img = o->AddComponent<Image>();
  img->Color = color;
  return img;
}

Image* MakeImage(GameObject* parent, std::string name, std::string sprite, Vector2 size) {
  auto* img = MakeElement(parent, std::move(name), size)->AddComponent<Image>();
  img->Sprite = std::move(sprite);
  return img;
}

Text* MakeLabel(GameObject* parent, std::string name, std::string text, float fontSize, Vector2 size, TextAnchor align) {
  auto* t = MakeElement(parent, std::move(name), size)->AddComponent<Text>();
  t->SetText(std::move(text));
  t->FontSize = fontSize;
  t->Alignment = align;
  return t;
}

Button* MakeButton(GameObject* parent, std::string name, std::string label, Vector2 size) {
  GameObject* o = MakeElement(parent, std::move(name), size);
  auto* img = o->AddComponent<Image>();
  img->Sprite = "UISprite";
  img->Color = {0.93f, 0.93f, 0.95f, 1};
  auto* b = o->AddComponent<Button>();
  Text* t = MakeLabel(o, "Text", std::move(label), 18, size, TextAnchor::MiddleCenter);
  // Stretching ties the label to the button, so it still fills the button if that is resized
  // later.
  Rt(t->Owner())->Stretch();
  t->Color = {0.12f, 0.12f, 0.14f, 1};
  return b;
}

InputField* MakeInputField(GameObject* parent, std::string name, std::string placeholder, Vector2 size) {
  GameObject* o = MakeElement(parent, std::move(name), size);
  auto* img = o->AddComponent<Image>();
  img->Sprite = "InputFieldBackground";
  auto* f = o->AddComponent<InputField>();
  // The placeholder must be made before the text, since creation order gives them child indices 0
  // and 1.
  Text* ph = MakeLabel(o, "Placeholder", std::move(placeholder), 18, size, TextAnchor::MiddleLeft);
  Inset(Rt(ph->Owner()), 10, 4);
  ph->Color = {0.55f, 0.55f, 0.58f, 1};
  Text* t = MakeLabel(o, "Text", "", 18, size, TextAnchor::MiddleLeft);
  Inset(Rt(t->Owner()), 10, 4);
  t->Color = {0.1f, 0.1f, 0.12f, 1};
  t->RichText = false;  // typed "<" stays as typed
  t->Wrap = false;      // one line: a long entry shrinks instead
  f->TextComponent = t;
  f->Placeholder = ph;
  return f;
}

Slider* MakeSlider(GameObject* parent, std::string name, Vector2 size) {
  GameObject* o = MakeElement(parent, std::move(name), size);
  auto* s = o->AddComponent<Slider>();
  float h = size.y;
  GameObject* bg = MakeElement(o, "Background");
  // At the default height of 24 this takes 7.2 off the top and the bottom, which leaves a bar 9.6
  // high.
  Inset(Rt(bg), 0, h * 0.3f);
  auto* bgImg = bg->AddComponent<Image>();
  bgImg->Sprite = "UISprite";
  bgImg->Color = {0.35f, 0.36f, 0.4f, 1};
  GameObject* area = MakeElement(o, "Fill Area");
  Inset(Rt(area), h * 0.25f, h * 0.3f);
  GameObject* fill = MakeElement(area, "Fill", {0, 0});
  auto* fillImg = fill->AddComponent<Image>();
  fillImg->Sprite = "UISprite";
  fillImg->Color = {0.3f, 0.65f, 1.f, 1};
  GameObject* slide = MakeElement(o, "Handle Slide Area");
  // Half a knob's width is kept free at each end: with a 240 by 24 slider the area runs from 12 to
  // 228, so a 24 wide knob centred on either end stays inside the slider.
  Inset(Rt(slide), h * 0.5f, 0);
  GameObject* handle = MakeElement(slide, "Handle", {h, 0});
  auto* knob = handle->AddComponent<Image>();
  knob->Sprite = "Knob";
  s->FillRect = Rt(fill);
  s->HandleRect = Rt(handle);
  return s;
}

ScrollRect* MakeScrollView(GameObject* parent, std::string name, Vector2 size) {
  GameObject* o = MakeElement(parent, std::move(name), size);
  auto* bg = o->AddComponent<Image>();
  bg->Color = {0.16f, 0.17f, 0.2f, 0.95f};
  auto* sr = o->AddComponent<ScrollRect>();
  GameObject* vp = MakeElement(o, "Viewport");
  Inset(Rt(vp), 4, 4);
  vp->AddComponent<RectMask>();
  GameObject* content = MakeElement(vp, "Content", {0, 0});
  RectTransform* crt = Rt(content);
  // The content spans the viewport's width and hangs from its top edge. With the pivot at the top
  // as well, it grows downwards as rows are added and the first row stays in place.
  crt->AnchorMin = {0, 1};
  crt->AnchorMax = {1, 1};
  crt->Pivot = {0.5f, 1};
  auto* list = content->AddComponent<VerticalLayoutGroup>();
  list->ResizeToFit = true;
  list->Spacing = 4;
  sr->Content = crt;
  sr->Viewport = Rt(vp);
  return sr;
}

GameObject* At(GameObject* o, Vector2 anchor, Vector2 offset) {
  // The element must have a RectTransform, as the pointer is used unchecked. An anchor of {1, 1}
  // with an offset of {-10, -10} puts the top right corner 10 units in from the parent's.
  RectTransform* rt = Rt(o);
  rt->SetAnchor(anchor);
  rt->AnchoredPosition = offset;
  return o;
}

}  // namespace Engine::Ui
