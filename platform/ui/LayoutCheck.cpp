#include "platform/ui/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelLayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Engine::Ui {
namespace {

struct Item {
  const GameObject* Obj;
  Rect Shape;    // the letters of a text, the whole of a control or picture
  Rect Visible;  // what of it shows (clipped by scroll views and the screen)
  int Order;     // drawing order: later is on top
  int Layer;     // 0 the canvas itself, k the k-th lifted part
  enum Kind { Label, Control, Picture } Is;
  bool Fits = true;
  bool Clipped = false;  // inside a scroll view
  float Alpha = 1;       // of a picture
  bool TakesPresses = false;  // a picture that stops presses reaching what is under it
  bool Hidden = false;   // wholly under an opaque picture
  float Pixels = 0;      // a text's letter size on screen
};

// Smaller letters than this are not read on a phone held at arm's length.
constexpr float kSmallestReadable = 10;

std::string PathOf(const GameObject* o) {
  std::string p = o->Name;
  for (const GameObject* a = o->Parent(); a && a->Parent(); a = a->Parent()) p = a->Name + "/" + p;
  return p;
}

std::string Box(const Rect& r) {
  char b[96];
  std::snprintf(b, sizeof b, "(%.0f, %.0f, %.0f x %.0f)", r.xMin, r.yMin, r.width, r.height);
  return b;
}

bool Usable(const Component* c) { return c && c->Enabled() && !c->IsDestroying(); }

struct Walker {
  std::vector<Item> Items;
  std::vector<LiftedUi> Lifted;
  int Order = 0;

  void Walk(const GameObject* o, const UiFrame& parent, bool root, bool clipped, int layer, bool defer) {
    if (!o->ActiveInHierarchy() || o->IsDestroying()) return;
    if (!root && defer)
      if (auto* l = o->GetComponent<PanelLayer>(); Usable(l)) {
        Lifted.push_back({const_cast<GameObject*>(o), l, parent, {}});
        return;
      }
    UiFrame f = root ? o->GetComponent<Canvas>()->RootFrame() : parent;
    if (!root)
      if (auto* rt = o->GetComponent<RectTransform>()) f = RectTransform::ChildFrame(parent, *rt);
    const Rect visible = EventSystem::VisibleRect(o);
    int order = Order++;
    if (auto* t = o->GetComponent<Text>(); Usable(t) && !t->GetText().empty()) {
      Item it{o, t->InkRect(f), {}, order, layer, Item::Label};
      it.Visible = Rect::Intersect(it.Shape, visible.Empty() ? it.Shape : visible);
      if (visible.Empty()) it.Visible = {};
      const UiPainter::Fitted& fit = t->FittedIn(f.Local.Size());
      it.Fits = fit.Fits;
      it.Pixels = fit.Size * std::fabs(f.Scale.y);
      it.Clipped = clipped;
      Items.push_back(it);
    }
    if (auto* s = o->GetComponent<Selectable>(); Usable(s))
      Items.push_back({o, f.ScreenRect(), visible, order, layer, Item::Control, true, clipped});
    else if (auto* img = o->GetComponent<Image>(); Usable(img) && img->Color.a > 0.05f)
      Items.push_back(
          {o, f.ScreenRect(), visible, order, layer, Item::Picture, true, clipped, img->Color.a, img->RaycastTarget});
    bool clips = false;
    for (auto& c : o->Components())
      if (auto* ui = dynamic_cast<UiElement*>(c.get()); ui && Usable(c.get()) && ui->ClipsChildren()) clips = true;
    for (const GameObject* ch : o->Children()) Walk(ch, f, false, clipped || clips, layer, defer);
  }
};

// The control (or the object itself) a part belongs to.
const GameObject* ControlOf(const GameObject* o) {
  for (; o; o = o->Parent())
    if (Usable(o->GetComponent<Selectable>())) return o;
  return nullptr;
}

bool Related(const GameObject* a, const GameObject* b) {
  if (a == b || a->IsChildOf(b) || b->IsChildOf(a)) return true;
  const GameObject* ca = ControlOf(a);
  return ca && ca == ControlOf(b);
}

bool Overlap(const Rect& a, const Rect& b) {
  Rect i = Rect::Intersect(a, b);
  return i.width > 1.5f && i.height > 1.5f;
}

}  // namespace

std::vector<std::string> LayoutProblems() {
  std::vector<std::string> out;
  EventSystem* events = EventSystem::Current();
  if (!events) return out;
  events->RefreshLayout();
  const Rect screen{0, 0, float(Screen::Width()), float(Screen::Height())};
  std::vector<Item> items;
  Walker w;
  for (Canvas* c : events->SortedCanvases()) {
    w.Items.clear();
    w.Lifted.clear();
    w.Walk(c->Owner(), {}, true, false, 0, true);
    // Lifted parts draw after the canvas: open panels, then what sits above them.
    int topModal = -1;
    for (int pass = 0; pass < 2; ++pass)
      for (size_t k = 0; k < w.Lifted.size(); ++k)
        if (w.Lifted[k].Layer->Modal == (pass == 0)) {
          w.Walk(w.Lifted[k].Obj, w.Lifted[k].Parent, false, false, int(k) + 1, false);
          if (pass == 0) topModal = int(k) + 1;
        }
    if (topModal < 0) {
      items.insert(items.end(), w.Items.begin(), w.Items.end());
      continue;
    }
    // Under an open panel only the panel and what is above it count, on lower canvases too.
    items.clear();
    for (const Item& it : w.Items)
      if (it.Layer == topModal || (it.Layer > 0 && !w.Lifted[size_t(it.Layer - 1)].Layer->Modal))
        items.push_back(it);
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.Order < b.Order; });
  // A see-through picture over the whole screen that takes the presses, with
  // something drawn above it (the loading card over the game), is a modal
  // backdrop: what it dims is out of reach by design, and only it and what is
  // above it count. A backdrop with nothing on it, or one short of the
  // screen, still covers what is under it.
  for (size_t i = items.size(); i-- > 0;) {
    const Item& b = items[i];
    const bool backdrop = b.Is == Item::Picture && b.TakesPresses && b.Alpha < 1 && !b.Clipped &&
                          b.Visible.xMin <= screen.xMin + 1 && b.Visible.yMin <= screen.yMin + 1 &&
                          b.Visible.XMax() >= screen.XMax() - 1 && b.Visible.YMax() >= screen.YMax() - 1;
    if (backdrop && i + 1 < items.size()) {
      items.erase(items.begin(), items.begin() + std::ptrdiff_t(i));
      break;
    }
  }

  // A text wholly under an opaque picture drawn later (a lock over a row) is hidden, not broken.
  auto contains = [](const Rect& outer, const Rect& r) {
    return r.xMin >= outer.xMin - 0.5f && r.yMin >= outer.yMin - 0.5f && r.XMax() <= outer.XMax() + 0.5f &&
           r.YMax() <= outer.YMax() + 0.5f;
  };
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].Is != Item::Label || items[i].Visible.Empty()) continue;
    for (size_t j = i + 1; j < items.size(); ++j)
      if (items[j].Is == Item::Picture && items[j].Alpha >= 0.8f && !Related(items[i].Obj, items[j].Obj) &&
          contains(items[j].Visible, items[i].Visible)) {
        items[i].Hidden = true;
        break;
      }
  }
  auto inside = [&](const Rect& r) {
    return r.xMin >= screen.xMin - 1 && r.yMin >= screen.yMin - 1 && r.XMax() <= screen.XMax() + 1 &&
           r.YMax() <= screen.YMax() + 1;
  };
  for (const Item& it : items) {
    if (it.Is == Item::Picture) continue;
    // A row scrolled out of its list is not lost, only out of view.
    if (it.Hidden || (it.Clipped && it.Visible.Empty())) continue;
    if (!it.Clipped && !inside(it.Shape)) out.push_back(PathOf(it.Obj) + " is off-screen " + Box(it.Shape));
    if (!it.Fits) out.push_back(PathOf(it.Obj) + " does not fit its box");
    if (it.Is == Item::Label && it.Pixels > 0 && it.Pixels < kSmallestReadable - 0.05f) {
      char px[48];
      std::snprintf(px, sizeof px, " is too small to read (%.1f px)", it.Pixels);
      out.push_back(PathOf(it.Obj) + px);
    }
  }
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& a = items[i];
    if (a.Visible.Empty() || a.Hidden) continue;
    for (size_t j = i + 1; j < items.size(); ++j) {
      const Item& b = items[j];
      if (b.Visible.Empty() || b.Hidden || Related(a.Obj, b.Obj) || !Overlap(a.Visible, b.Visible)) continue;
      if (a.Is == Item::Picture && b.Is == Item::Picture) continue;
      if (b.Is == Item::Picture) {
        out.push_back(PathOf(a.Obj) + " is covered by " + PathOf(b.Obj));
        continue;
      }
      if (a.Is == Item::Picture) continue;  // a text or control over a picture: a card's content
      out.push_back(PathOf(a.Obj) + " " + Box(a.Visible) + " overlaps " + PathOf(b.Obj) + " " + Box(b.Visible));
    }
  }
  return out;
}

}  // namespace Engine::Ui
