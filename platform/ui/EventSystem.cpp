/*
 * Turns touches and keys into UI events and paints the UI, both from one flattened list of the
 * canvas trees. EnsureNodes builds that list in canvas order, Lay fills frames_ with the places of
 * shown nodes, and the hit and paint walks read the same arrays, which keeps press order in step
 * with paint order. BeginFrame lays out, consumes presses that land on UI, then drives fingers
 * through Began, Moved and Ended. Panel layers are set aside in lifted_ during either walk and
 * handled after the rest of their canvas.
 */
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

// The search includes the starting object, so the nearest handler wins, and null means nobody up
// to the root wants the event.
template <class I>
GameObject* FindUp(GameObject* o) {
  for (; o; o = o->Parent())
    if (HasHandler<I>(o)) return o;
  return nullptr;
}

bool Clips(const GameObject* o) {
  for (auto& c : o->Components())
    if (auto* ui = dynamic_cast<UiElement*>(c.get()); ui && Usable(*c) && ui->ClipsChildren()) return true;
  return false;
}

bool Shown(const GameObject* o) { return o->ActiveInHierarchy(); }

// Sends an event to every willing component of the object; a throwing handler
// is logged and the others still hear of it.
template <class I, class Fn>
void Send(GameObject* o, Fn&& fn) {
  if (!o) return;
  auto& comps = o->Components();
  // Indexed, with the size read each round, because a handler may add components to this object
  // while the loop runs, which would invalidate iterators.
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

}  // namespace

EventSystem::EventSystem() {
  painterId_ = Overlay::AddPainter(kPaintOrder, [this] { Paint(); });
}

EventSystem::~EventSystem() {
  // The painter's callback holds this pointer, so it must be gone before the object is.
  Overlay::RemovePainter(painterId_);
  UiFocus::Clear();
}

EventSystem* EventSystem::Current() {
  return Runtime::Exists() ? Runtime::Current().GetService<EventSystem>() : nullptr;
}

// Lowest SortOrder first, which is paint order; canvases with equal orders keep the order in which
// they were enabled, so the later one lies on top.
void EventSystem::SortCanvases() {
  sorted_.clear();
  for (Canvas* c : Canvas::Active())
    if (c->IsActiveAndEnabled() && c->IsRoot() && !c->Owner()->IsDestroying()) sorted_.push_back(c);
  // Insertion sort: stable, and the list is short and nearly sorted.
  for (size_t i = 1; i < sorted_.size(); ++i)
    for (size_t j = i; j > 0 && sorted_[j - 1]->SortOrder > sorted_[j]->SortOrder; --j) std::swap(sorted_[j - 1], sorted_[j]);
}

// Cuts the object's frame by the screen and by every clipping ancestor; the result is empty when
// nothing of it can be seen.
Rect EventSystem::VisibleRect(const GameObject* o) {
  Rect r = RectTransform::FrameOf(o).ScreenRect();
  r = Rect::Intersect(r, {0, 0, float(Screen::Width()), float(Screen::Height())});
  for (const GameObject* a = o ? o->Parent() : nullptr; a; a = a->Parent())
    if (Clips(a)) r = Rect::Intersect(r, RectTransform::FrameOf(a).ScreenRect());
  return r;
}

// ---- the walk order, kept until the scene's structure changes

void EventSystem::AddNode(GameObject* o, int parent, bool root) {
  if (o->IsDestroying()) return;
  // Nodes are stored parent first, with End one past the last descendant. A root with children A
  // (holding A1) and B gives indices 0 to 3; A's End is 3, which is B, so a walk can step over a
  // whole subtree.
  const uint32_t index = uint32_t(nodes_.size());
  UiNode n;
  n.Obj = o;
  n.Parent = parent;
  n.Root = root;
  n.Rt = o->GetComponent<RectTransform>();
  n.Elems = uint32_t(elems_.size());
  for (auto& c : o->Components()) {
    if (!Usable(*c)) continue;
    Component* p = c.get();
    if (auto* ui = dynamic_cast<UiElement*>(p)) elems_.push_back(ui);
    if (dynamic_cast<IPointerDownHandler*>(p) || dynamic_cast<IPointerUpHandler*>(p) ||
        dynamic_cast<IPointerClickHandler*>(p) || dynamic_cast<IDragHandler*>(p))
      n.Handles = true;
  }
  n.ElemCount = uint32_t(elems_.size()) - n.Elems;
  // A canvas root is never treated as a layer, so the first walk of a canvas always enters it.
  if (auto* l = o->GetComponent<PanelLayer>(); l && Usable(*l) && !root) n.Layer = l;
  nodes_.push_back(n);
  for (size_t i = 0; i < o->Children().size(); ++i) AddNode(o->Children()[i], int(index), false);
  // Reached through the index, not a saved reference: adding the children may have reallocated
  // nodes_.
  nodes_[index].End = uint32_t(nodes_.size());
}

// Returns true when the lists were rebuilt. The frames are then blank, so a layout pass must
// follow before anything reads them.
bool EventSystem::EnsureNodes() {
  SortCanvases();
  // Only a change within a canvas's own tree: boxes and units moving between
  // shelves and hands elsewhere in the scene leave the lists as they are.
  bool same = builtCanvases_ == sorted_;
  // Shape versions newer than the last build mean that canvas's tree has changed since.
  for (size_t i = 0; same && i < sorted_.size(); ++i) same = TreeShapeVersion(*sorted_[i]->Owner()) <= builtVersion_;
  if (same) return false;
  nodes_.clear();
  elems_.clear();
  roots_.clear();
  for (Canvas* c : sorted_) {
    roots_.push_back(uint32_t(nodes_.size()));
    AddNode(c->Owner(), -1, true);
  }
  frames_.assign(nodes_.size(), UiFrame{});
  builtVersion_ = HierarchyVersion();
  builtCanvases_ = sorted_;
  return true;
}

// A raycast target without a handler still counts, so a plain image can keep presses from what
// lies behind it.
bool EventSystem::NodeTakesPresses(const UiNode& n) const {
  if (n.Handles) return true;
  for (uint32_t e = n.Elems; e < n.Elems + n.ElemCount; ++e)
    if (elems_[e]->IsRaycastTarget()) return true;
  return false;
}

bool EventSystem::NodeClips(const UiNode& n) const {
  for (uint32_t e = n.Elems; e < n.Elems + n.ElemCount; ++e)
    if (elems_[e]->ClipsChildren()) return true;
  return false;
}

void EventSystem::RefreshLayout() { Lay(true); }

// With elements false, only the frames are recomputed from the current transforms; the elements'
// own sizing and layout are skipped.
void EventSystem::Lay(bool elements) {
  EnsureNodes();
  // Sizes that follow from the children, children first; then places, parents first.
  if (elements)
    for (size_t i = nodes_.size(); i-- > 0;)
      if (Shown(nodes_[i].Obj))
        for (uint32_t e = nodes_[i].Elems; e < nodes_[i].Elems + nodes_[i].ElemCount; ++e) elems_[e]->LayoutSize();
  // Parents come before their children in the list, so the parent's frame is ready when a child
  // needs it. The size pass above runs backwards for the opposite reason.
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const UiNode& n = nodes_[i];
    if (!Shown(n.Obj)) {
      // The loop's own increment then lands on End, the first node after the hidden subtree.
      i = n.End - 1;  // nor anything below it
      continue;
    }
    if (n.Root) frames_[i] = n.Obj->GetComponent<Canvas>()->RootFrame();
    else if (n.Rt) frames_[i] = RectTransform::ChildFrame(frames_[size_t(n.Parent)], *n.Rt);
    else frames_[i] = frames_[size_t(n.Parent)];
    if (elements)
      for (uint32_t e = n.Elems; e < n.Elems + n.ElemCount; ++e) elems_[e]->Layout(frames_[i]);
  }
  if (!elements) return;
  // Read after the layout calls, so changes they made themselves count as already laid out.
  laidOutVersion_ = HierarchyVersion();
  laidOutScreen_ = {float(Screen::Width()), float(Screen::Height())};
}

void EventSystem::LayoutIfChanged() {
  // EnsureNodes goes first because CanvasTreesChanged reads the sorted canvas list it refreshes.
  const bool changed = EnsureNodes() || CanvasTreesChanged() ||
                       laidOutScreen_ != Vector2{float(Screen::Width()), float(Screen::Height())};
  // Otherwise only where things are: code may have moved an element since.
  Lay(changed);
}

bool EventSystem::CanvasTreesChanged() const {
  for (const Canvas* c : sorted_)
    if (TreeVersion(*c->Owner()) > laidOutVersion_) return true;
  return false;
}

// Later nodes overwrite best, so the last match in paint order, the topmost, wins. With defer set,
// layers are put in lifted_ with their clip instead of being entered; without it, nested layers
// are walked in place.
void EventSystem::HitNode(uint32_t i, Rect clip, Vector2 p, GameObject*& best, bool defer) {
  const UiNode& n = nodes_[i];
  if (!Shown(n.Obj)) return;
  if (defer && n.Layer) {
    lifted_.push_back({i, clip});
    return;
  }
  const Rect r = frames_[i].ScreenRect();
  if (clip.Contains(p) && r.Contains(p) && NodeTakesPresses(n)) best = n.Obj;
  if (NodeClips(n)) clip = Rect::Intersect(clip, r);
  // The deferring walk goes on under an empty clip, so that layers further down are still
  // collected.
  if (clip.Empty() && !defer) return;
  // The first child follows its parent directly, and each child's End is its next sibling.
  for (uint32_t c = i + 1; c < n.End; c = nodes_[c].End) HitNode(c, clip, p, best, defer);
}

// Tints are pushed before the node's own elements paint and popped last, so they cover the node,
// its children and whatever is painted after them. Pushes and pops must stay balanced, since the
// painter's state is shared with the nodes that follow.
void EventSystem::PaintNode(uint32_t i, bool defer) {
  const UiNode& n = nodes_[i];
  if (!Shown(n.Obj)) return;
  if (defer && n.Layer) {
    lifted_.push_back({i, painter_.Clip()});
    return;
  }
  const UiFrame& f = frames_[i];
  const uint32_t e0 = n.Elems, e1 = n.Elems + n.ElemCount;
  int tints = 0;
  for (uint32_t e = e0; e < e1; ++e) {
    Color t = elems_[e]->SubtreeTint();
    if (!(t == Color::White())) { painter_.PushTint(t); ++tints; }
  }
  for (uint32_t e = e0; e < e1; ++e) elems_[e]->Paint(painter_, f);
  const bool clipped = NodeClips(n);
  if (clipped) painter_.PushClip(f.ScreenRect());
  if (!clipped || !painter_.Clip().Empty())
    for (uint32_t c = i + 1; c < n.End; c = nodes_[c].End) PaintNode(c, defer);
  // Popped before PaintAfterChildren, so what is drawn there is not cut by the node's own clip.
  if (clipped) painter_.PopClip();
  for (uint32_t e = e0; e < e1; ++e) elems_[e]->PaintAfterChildren(painter_, f);
  for (; tints > 0; --tints) painter_.PopTint();
}

GameObject* EventSystem::HitTest(Vector2 p) {
  LayoutIfChanged();
  const Rect screen{0, 0, float(Screen::Width()), float(Screen::Height())};
  // Highest canvas first, and the first answer ends the search. An open modal layer always
  // answers, so canvases below it get no press at all.
  for (size_t k = roots_.size(); k-- > 0;) {
    GameObject* best = nullptr;
    lifted_.clear();
    if (roots_[k] < nodes_.size()) HitNode(roots_[k], screen, p, best, true);
    // Answers above the panels first, then the topmost open panel, which
    // keeps every press that misses its buttons from what lies below.
    for (size_t l = lifted_.size(); l-- > 0;) {
      if (nodes_[lifted_[l].Node].Layer->Modal) continue;
      GameObject* top = nullptr;
      HitNode(lifted_[l].Node, lifted_[l].Clip, p, top, false);
      if (top) return top;
    }
    for (size_t l = lifted_.size(); l-- > 0;) {
      const UiNode& n = nodes_[lifted_[l].Node];
      if (!n.Layer->Modal) continue;
      GameObject* top = nullptr;
      HitNode(lifted_[l].Node, lifted_[l].Clip, p, top, false);
      return top ? top : n.Obj;
    }
    if (best) return best;
  }
  return nullptr;
}

void EventSystem::Paint() {
  painter_.Begin();
  if (!painter_.Drawing()) return;
  // The frame's input already laid the UI out; again only if the game changed its shape since.
  LayoutIfChanged();
  const Rect screen{0, 0, float(Screen::Width()), float(Screen::Height())};
  for (uint32_t root : roots_) {
    if (root >= nodes_.size()) continue;
    lifted_.clear();
    PaintNode(root, true);
    // Modal layers go first, each over its backdrop, then the others on top. HitTest asks in the
    // reverse order, and the two must agree.
    for (int pass = 0; pass < 2; ++pass)
      for (size_t l = 0; l < lifted_.size(); ++l) {
        const UiNode& n = nodes_[lifted_[l].Node];
        if (n.Layer->Modal != (pass == 0)) continue;
        if (n.Layer->Modal) painter_.FillRect(screen, n.Layer->Backdrop);
        PaintNode(lifted_[l].Node, false);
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
  // A slot is reused when it has this finger's id, or else the id -1; only then does the list
  // grow.
  Finger* f = FindFinger(id);
  if (!f) f = FindFinger(-1);
  if (!f) f = &fingers_.emplace_back();
  *f = Finger{};
  f->Id = id;
  f->PressPosition = f->Last = pos;
  // The finger is still tracked after a miss, but with no targets, so its later moves and release
  // reach nobody.
  if (!hit) return;
  GameObject* press = FindUp<IPointerDownHandler>(hit);
  // A button that handles only clicks still becomes Press, though it gets no down event.
  if (!press) press = FindUp<IPointerClickHandler>(hit);
  f->Press = press;
  f->Click = FindUp<IPointerClickHandler>(hit);
  f->Drag = FindUp<IDragHandler>(hit);
  PointerEvent e{id, pos, pos, {0, 0}, hit};
  Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::Moved(Finger& f, Vector2 pos) {
  Vector2 delta = pos - f.Last;
  // The distance is measured from where the press began, not from the last position, so many small
  // moves add up to a drag.
  if (!f.Dragging && (pos - f.PressPosition).Magnitude() > DragThreshold) {
    f.Dragging = true;
    // A drag handled above the pressed element (a list under a row's button)
    // takes the press over: the button lets go and will not click.
    if (f.Drag && f.Drag.Get() != f.Press.Get()) {
      PointerEvent up{f.Id, pos, f.PressPosition, delta, nullptr};
      Send<IPointerUpHandler>(f.Press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
      f.Press = nullptr;
      // Were the threshold 10, a press at x = 100 moved to 104 and then 112 would start the drag
      // with a delta of 12, not 8.
      delta = pos - f.PressPosition;  // the scroll catches up with the finger
    }
    // Any drag cancels the click, even when nothing handles the drag.
    f.Click = nullptr;
  }
  // When the pressed object itself handles drags, it follows the finger from the first move,
  // before the threshold is passed.
  bool direct = f.Drag && f.Drag.Get() == f.Press.Get();
  if (f.Drag && (f.Dragging || direct)) {
    PointerEvent e{f.Id, pos, f.PressPosition, delta, nullptr};
    Send<IDragHandler>(f.Drag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
  }
  f.Last = pos;
}

void EventSystem::Ended(Finger& f, Vector2 pos, bool canceled) {
  // A release at a new place counts as a move first, so it can still pass the threshold and cancel
  // the click.
  if (pos != f.Last) Moved(f, pos);
  // A canceled touch has no hit: the pressed object still gets its up event and can let go, but no
  // click follows.
  GameObject* hit = canceled ? nullptr : HitTest(pos);
  PointerEvent e{f.Id, pos, f.PressPosition, pos - f.Last, hit};
  Send<IPointerUpHandler>(f.Press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  GameObject* click = f.Click.Get();
  // The release must land on the click target or something inside it; sliding off before letting
  // go does nothing.
  if (click && hit && (hit == click || hit->IsChildOf(click)))
    Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  f = Finger{};
}

void EventSystem::BeginFrame() {
  InputState* in = Runtime::Current().GetService<InputState>();
  if (!in) return;
  RefreshLayout();
  const auto& presses = in->PressesThisFrame();
  // Done before any touch handler runs, so a press that closes a panel is still consumed and does
  // not also reach the world behind it.
  for (size_t i = 0; i < presses.size(); ++i)
    if (HitTest(presses[i])) in->ConsumePress(i);
  for (int i = 0; i < in->TouchCount(); ++i) {
    const Touch& t = in->GetTouch(i);
    if (t.Phase == TouchPhase::Began) {
      Began(t.FingerId, t.Position);
      continue;
    }
    Finger* f = FindFinger(t.FingerId);
    // A finger without an entry, such as one held down across a scene change, is ignored until it
    // begins again.
    if (!f) continue;
    if (t.Phase == TouchPhase::Moved) Moved(*f, t.Position);
    else if (t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled)
      Ended(*f, t.Position, t.Phase == TouchPhase::Canceled);
  }
  // Asked after the touches, so keys go to the field that has focus once this frame's presses are
  // handled.
  if (InputField* field = UiFocus::Focused()) {
    try {
      field->ProcessKeyboard(*in);
    } catch (const std::exception& e) {
      Log::Error(std::string("InputField listener stopped: ") + e.what());
    }
  }
}

void EventSystem::OnSceneUnloading() {
  // The entries point at objects of the scene that is going away.
  fingers_.clear();
  UiFocus::Clear();
}

}  // namespace Engine
