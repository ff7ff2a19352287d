#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiPainter.h"

namespace Engine {

void Image::SetNativeSize() {
  const SpriteDef* s = Sprites::Find(Sprite);
  auto* rt = Owner() ? Owner()->GetComponent<RectTransform>() : nullptr;
  if (!s || !rt) return;
  // With both anchors at one point the parent's size adds nothing, so SizeDelta alone sets the
  // size.
  rt->AnchorMax = rt->AnchorMin;
  rt->SizeDelta = s->Size;
}

void Image::Paint(UiPainter& p, const UiFrame& f) const {
  if (!p.Drawing()) return;
  Rect r = f.ScreenRect();
  const SpriteDef* s = Sprites::Find(Sprite);
  if (Ui::HighContrast() && (!s || !s->IsIcon()) && Owner() && Owner()->ChildCount() > 0) {
    // A card or button (it holds other UI): dark and ringed. Markers, icons and
    // fills keep their colours.
    const Engine::Color card = s ? Engine::Color{s->Base.r * Color.r, s->Base.g * Color.g, s->Base.b * Color.b,
                                                 s->Base.a * Color.a}
                                 : Color;
    if (Type == ImageType::Simple || FillAmount >= 1) {
      const Engine::Color dark = Ui::ContrastCard(card);
      if (s && s->Shape == Pictogram::Circle) return p.FillCircle(r.Center(), std::min(r.width, r.height) * 0.5f, dark);
      p.FillRect(r, dark, s && s->Shape == Pictogram::Rounded ? std::min(8.f, std::min(r.width, r.height) * 0.5f) : 0);
      p.Frame(r, Ui::ContrastEdge(card), 2);
      return;
    }
  }
  if (Type == ImageType::Simple || FillAmount >= 1) return p.Sprite(r, s, Color);
  float amount = Mathf::Clamp01(FillAmount);
  if (amount <= 0) return;
  if (Method == FillMethod::Radial360) {
    // The pie in the sprite's own colour: a pictogram cut by a pie reads badly.
    Engine::Color c = Color;
    if (s && s->IsIcon()) c = {s->Base.r * c.r, s->Base.g * c.g, s->Base.b * c.b, s->Base.a * c.a};
    return p.RadialFill(r, amount, FillClockwise, c, s && s->Shape == Pictogram::Circle);
  }
  Rect part = r;
  if (Method == FillMethod::Horizontal) part.width *= amount;
  else part.height *= amount;
  p.PushClip(part);
  p.Sprite(r, s, Color);
  p.PopClip();
}

void Image::Describe(DumpFields& out) const {
  if (!Sprite.empty()) out.Text("sprite", Sprite);
  if (Type == ImageType::Filled) out.Number("fillAmount", FillAmount);
}

}  // namespace Engine

