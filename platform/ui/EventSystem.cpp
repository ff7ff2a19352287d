#include "platform/ui/EventSystem.h"

#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Overlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PanelLayer.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {

// The UI draws over the debug painters of lower order and under those above.
constexpr int kPaintOrder = 100;

bool Usable(const Component& c) { return c.Enabled() && !c.IsDestroying(); }

template <class I>
bool HasHandler(const GameObject* o) {
  for (auto& c : o->Components())
    if (Usable(*c) && dynamic_cast<I*>(c.get())) return true;
  return false;
}

template <class I>
GameObject* FindUp(GameObject* o) {
  for (; o; o = o->Parent())
    if (HasHandler<I>(o)) return o;
  return nullptr;
}

bool TakesPresses(const GameObject* o) {
  for (auto& c : o->Components()) {
    if (!Usable(*c)) continue;
    Component* p = c.get();
    if (auto* ui = dynamic_cast<UiElement*>(p); ui && ui->IsRaycastTarget()) return true;
    if (dynamic_cast<IPointerDownHandler*>(p) || dynamic_cast<IPointerUpHandler*>(p) ||
        dynamic_cast<IPointerClickHandler*>(p) || dynamic_cast<IDragHandler*>(p))
      return true;
  }
  return false;
}

bool Clips(const GameObject* o) {
  for (auto& c : o->Components())
    if (auto* ui = dynamic_cast<UiElement*>(c.get()); ui && Usable(*c) && ui->ClipsChildren()) return true;
  return false;
}

bool Walkable(const GameObject* o) { return o->ActiveInHierarchy() && !o->IsDestroying(); }

UiFrame FrameIn(const GameObject* o, const UiFrame& parent, bool root) {
  if (root) return o->GetComponent<Canvas>()->RootFrame();
  auto* rt = o->GetComponent<RectTransform>();
  return rt ? RectTransform::ChildFrame(parent, *rt) : parent;
}

// Sends an event to every willing component of the object; a throwing handler
// is logged and the others still hear of it.
template <class I, class Fn>
void Send(GameObject* o, Fn&& fn) {
  if (!o) return;
  auto& comps = o->Components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!Usable(*c)) continue;
    if (auto* h = dynamic_cast<I*>(c)) {
      try {
        fn(*h);
      } catch (const std::exception& e) {
        Log::Error(c->TypeName() + " pointer handler stopped: " + e.what());
      }
    }
  }
}

void SizeWalk(GameObject* o) {
  if (!Walkable(o)) return;
  for (size_t i = 0; i < o->Children().size(); ++i) SizeWalk(o->Children()[i]);
  for (auto& c : o->Components())
    if (auto* ui = dynamic_cast<UiElement*>(c.get()); ui && Usable(*c)) ui->LayoutSize();
}

void LayoutWalk(GameObject* o, const UiFrame& parent, bool root) {
  if (!Walkable(o)) return;
  UiFrame f = FrameIn(o, parent, root);
  for (auto& c : o->Components())
    if (auto* ui = dynamic_cast<UiElement*>(c.get()); ui && Usable(*c)) ui->Layout(f);
  for (size_t i = 0; i < o->Children().size(); ++i) LayoutWalk(o->Children()[i], f, false);
}

using Lifted = LiftedUi;

PanelLayer* LayerOf(const GameObject* o) {
  auto* l = o->GetComponent<PanelLayer>();
  return l && Usable(*l) ? l : nullptr;
}

// Defers a lifted object when a list is given; true when it did.
bool Defer(GameObject* o, const UiFrame& parent, const Rect& clip, bool root, std::vector<Lifted>* lifted) {
  if (root || !lifted) return false;
  PanelLayer* l = LayerOf(o);
  if (!l) return false;
  lifted->push_back({o, l, parent, clip});
  return true;
}

void HitWalk(GameObject* o, const UiFrame& parent, Rect clip, bool root, Vector2 p, GameObject*& best,
             std::vector<Lifted>* lifted) {
  if (!Walkable(o) || Defer(o, parent, clip, root, lifted)) return;
  UiFrame f = FrameIn(o, parent, root);
  Rect r = f.ScreenRect();
  if (clip.Contains(p) && r.Contains(p) && TakesPresses(o)) best = o;
  if (Clips(o)) clip = Rect::Intersect(clip, r);
  if (clip.Empty() && !lifted) return;
  for (size_t i = 0; i < o->Children().size(); ++i) HitWalk(o->Children()[i], f, clip, false, p, best, lifted);
}

void PaintWalk(GameObject* o, const UiFrame& parent, bool root, UiPainter& p, std::vector<Lifted>* lifted) {
  if (!Walkable(o) || Defer(o, parent, p.Clip(), root, lifted)) return;
  UiFrame f = FrameIn(o, parent, root);
  int tints = 0;
  bool clipped = false;
  auto& comps = o->Components();
  for (auto& c : comps) {
    auto* ui = dynamic_cast<UiElement*>(c.get());
    if (!ui || !Usable(*c)) continue;
    Color t = ui->SubtreeTint();
    if (!(t == Color::White())) { p.PushTint(t); ++tints; }
  }
  for (auto& c : comps)
    if (auto* ui = dynamic_cast<UiElement*>(c.get()); ui && Usable(*c)) ui->Paint(p, f);
  if (Clips(o)) { p.PushClip(f.ScreenRect()); clipped = true; }
  if (!clipped || !p.Clip().Empty())
    for (size_t i = 0; i < o->Children().size(); ++i) PaintWalk(o->Children()[i], f, false, p, lifted);
  if (clipped) p.PopClip();
  for (auto& c : comps)
    if (auto* ui = dynamic_cast<UiElement*>(c.get()); ui && Usable(*c)) ui->PaintAfterChildren(p, f);
  for (; tints > 0; --tints) p.PopTint();
}

}  // namespace

EventSystem::EventSystem() {
  painterId_ = Overlay::AddPainter(kPaintOrder, [this] { Paint(); });
}

EventSystem::~EventSystem() {
  Overlay::RemovePainter(painterId_);
  UiFocus::Clear();
}

EventSystem* EventSystem::Current() {
  return Runtime::Exists() ? Runtime::Current().GetService<EventSystem>() : nullptr;
}

void EventSystem::SortCanvases() {
  sorted_.clear();
  for (Canvas* c : Canvas::Active())
    if (c->IsActiveAndEnabled() && c->IsRoot() && !c->Owner()->IsDestroying()) sorted_.push_back(c);
  // Insertion sort: stable, and the list is short and nearly sorted.
  for (size_t i = 1; i < sorted_.size(); ++i)
    for (size_t j = i; j > 0 && sorted_[j - 1]->SortOrder > sorted_[j]->SortOrder; --j) std::swap(sorted_[j - 1], sorted_[j]);
}

Rect EventSystem::VisibleRect(const GameObject* o) {
  Rect r = RectTransform::FrameOf(o).ScreenRect();
  r = Rect::Intersect(r, {0, 0, float(Screen::Width()), float(Screen::Height())});
  for (const GameObject* a = o ? o->Parent() : nullptr; a; a = a->Parent())
    if (Clips(a)) r = Rect::Intersect(r, RectTransform::FrameOf(a).ScreenRect());
  return r;
}

void EventSystem::RefreshLayout() {
  SortCanvases();
  UiFrame none;
  for (Canvas* c : sorted_) SizeWalk(c->Owner());
  for (Canvas* c : sorted_) LayoutWalk(c->Owner(), none, true);
}

GameObject* EventSystem::HitTest(Vector2 p) {
  SortCanvases();
  UiFrame none;
  Rect screen{0, 0, float(Screen::Width()), float(Screen::Height())};
  std::vector<Lifted>& lifted = lifted_;
  for (size_t i = sorted_.size(); i-- > 0;) {
    GameObject* best = nullptr;
    lifted.clear();
    HitWalk(sorted_[i]->Owner(), none, screen, true, p, best, &lifted);
    // Answers above the panels first, then the topmost open panel, which
    // keeps every press that misses its buttons from what lies below.
    for (size_t k = lifted.size(); k-- > 0;) {
      if (lifted[k].Layer->Modal) continue;
      GameObject* top = nullptr;
      HitWalk(lifted[k].Obj, lifted[k].Parent, lifted[k].Clip, false, p, top, nullptr);
      if (top) return top;
    }
    for (size_t k = lifted.size(); k-- > 0;) {
      if (!lifted[k].Layer->Modal) continue;
      GameObject* top = nullptr;
      HitWalk(lifted[k].Obj, lifted[k].Parent, lifted[k].Clip, false, p, top, nullptr);
      return top ? top : lifted[k].Obj;
    }
    if (best) return best;
  }
  return nullptr;
}

void EventSystem::Paint() {
  painter_.Begin();
  if (!painter_.Drawing()) return;
  RefreshLayout();
  UiFrame none;
  const Rect screen{0, 0, float(Screen::Width()), float(Screen::Height())};
  for (Canvas* c : sorted_) {
    lifted_.clear();
    PaintWalk(c->Owner(), none, true, painter_, &lifted_);
    for (int pass = 0; pass < 2; ++pass)
      for (const Lifted& l : lifted_) {
        if (l.Layer->Modal != (pass == 0)) continue;
        if (l.Layer->Modal) painter_.FillRect(screen, l.Layer->Backdrop);
        PaintWalk(l.Obj, l.Parent, false, painter_, nullptr);
      }
  }
}

EventSystem::Finger* EventSystem::FindFinger(int id) {
  for (auto& f : fingers_)
    if (f.Id == id) return &f;
  return nullptr;
}

void EventSystem::Began(int id, Vector2 pos) {
  GameObject* hit = HitTest(pos);
  // A press anywhere but on the field being edited ends the edit.
  if (InputField* field = UiFocus::Focused()) {
    GameObject* fo = field->Owner();
    if (!hit || !(hit == fo || hit->IsChildOf(fo))) {
      try {
        field->Unfocus();
      } catch (const std::exception& e) {
        Log::Error(std::string("InputField end-edit listener stopped: ") + e.what());
      }
    }
  }
  Finger* f = FindFinger(id);
  if (!f) f = FindFinger(-1);
  if (!f) f = &fingers_.emplace_back();
  *f = Finger{};
  f->Id = id;
  f->PressPosition = f->Last = pos;
  if (!hit) return;
  GameObject* press = FindUp<IPointerDownHandler>(hit);
  if (!press) press = FindUp<IPointerClickHandler>(hit);
  f->Press = press;
  f->Click = FindUp<IPointerClickHandler>(hit);
  f->Drag = FindUp<IDragHandler>(hit);
  PointerEvent e{id, pos, pos, {0, 0}, hit};
  Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::Moved(Finger& f, Vector2 pos) {
  Vector2 delta = pos - f.Last;
  if (!f.Dragging && (pos - f.PressPosition).Magnitude() > DragThreshold) {
    f.Dragging = true;
    // A drag handled above the pressed element (a list under a row's button)
    // takes the press over: the button lets go and will not click.
    if (f.Drag && f.Drag.Get() != f.Press.Get()) {
      PointerEvent up{f.Id, pos, f.PressPosition, delta, nullptr};
      Send<IPointerUpHandler>(f.Press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
      f.Press = nullptr;
      delta = pos - f.PressPosition;  // the scroll catches up with the finger
    }
    f.Click = nullptr;
  }
  bool direct = f.Drag && f.Drag.Get() == f.Press.Get();
  if (f.Drag && (f.Dragging || direct)) {
    PointerEvent e{f.Id, pos, f.PressPosition, delta, nullptr};
    Send<IDragHandler>(f.Drag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
  }
  f.Last = pos;
}

void EventSystem::Ended(Finger& f, Vector2 pos, bool canceled) {
  if (pos != f.Last) Moved(f, pos);
  GameObject* hit = canceled ? nullptr : HitTest(pos);
  PointerEvent e{f.Id, pos, f.PressPosition, pos - f.Last, hit};
  Send<IPointerUpHandler>(f.Press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  GameObject* click = f.Click.Get();
  if (click && hit && (hit == click || hit->IsChildOf(click)))
    Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  f = Finger{};
}

void EventSystem::BeginFrame() {
  InputState* in = Runtime::Current().GetService<InputState>();
  if (!in) return;
  RefreshLayout();
  const auto& presses = in->PressesThisFrame();
  for (size_t i = 0; i < presses.size(); ++i)
    if (HitTest(presses[i])) in->ConsumePress(i);
  for (int i = 0; i < in->TouchCount(); ++i) {
    const Touch& t = in->GetTouch(i);
    if (t.Phase == TouchPhase::Began) {
      Began(t.FingerId, t.Position);
      continue;
    }
    Finger* f = FindFinger(t.FingerId);
    if (!f) continue;
    if (t.Phase == TouchPhase::Moved) Moved(*f, t.Position);
    else if (t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled)
      Ended(*f, t.Position, t.Phase == TouchPhase::Canceled);
  }
  if (InputField* field = UiFocus::Focused()) {
    try {
      field->ProcessKeyboard(*in);
    } catch (const std::exception& e) {
      Log::Error(std::string("InputField listener stopped: ") + e.what());
    }
  }
}

void EventSystem::OnSceneUnloading() {
  fingers_.clear();
  UiFocus::Clear();
}

}  // namespace Engine
