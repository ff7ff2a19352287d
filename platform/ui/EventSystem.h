#pragma once
// Sends pointer presses to UI elements and keeps them from the world.
//
// Each frame, right after input is read, it lays out every canvas, takes
// every press that lands on a UI element (InputState::ConsumePress, so world
// taps skip it) and sends the pointer events: down to the first object up the
// chain from the element hit that handles down or click, up to that same
// object when the finger lifts, click when it lifts over it without having
// dragged, drag moves to the first object up the chain that handles drags.
// The topmost element wins: canvases by SortOrder, then later siblings over
// earlier ones. Inactive objects and the areas clipped away by a scroll view
// are never hit. It also feeds the focused input field the frame's typing,
// and paints every canvas in the window's overlay pass.
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiPainter.h"

namespace Engine {

class Canvas;
class PanelLayer;

class RectTransform;
class UiElement;

// A lifted part of a canvas (see PanelLayer), met during a walk and visited after the rest.
struct LiftedUi {
  GameObject* Obj = nullptr;
  PanelLayer* Layer = nullptr;
  UiFrame Parent;
  Rect Clip;
};

class EventSystem final : public Service {
 public:
  EventSystem();
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static EventSystem* Current();

  // Pixels a finger moves before a press becomes a drag (and no longer clicks).
  float DragThreshold = 8;

  // The topmost element under the point that takes presses; null over the world.
  GameObject* HitTest(Vector2 screen);
  bool IsPointerOverUi(Vector2 screen) { return HitTest(screen) != nullptr; }
  // The part of the object's rectangle a player can see: clipped by the
  // scroll views it is in and by the screen (empty when nothing shows).
  static Rect VisibleRect(const GameObject* o);
  // Root canvases bottom to top, as they draw.
  const std::vector<Canvas*>& SortedCanvases() {
    SortCanvases();
    return sorted_;
  }
  // Both layout passes over every canvas; runs before presses and before drawing.
  void RefreshLayout();
  // The layout passes again only when the scene's structure or the screen changed since the last.
  void LayoutIfChanged();
  // Draws every canvas; a no-op without an ImGui frame.
  void Paint();

  void BeginFrame() override;
  void OnSceneUnloading() override;

 private:
  struct Finger {
    int Id = -1;
    Ref<GameObject> Press, Click, Drag;
    Vector2 PressPosition, Last;
    bool Dragging = false;
  };
  void SortCanvases();
  Finger* FindFinger(int id);
  void Began(int id, Vector2 pos);
  void Moved(Finger& f, Vector2 pos);
  void Ended(Finger& f, Vector2 pos, bool canceled);

  // The UI objects of every root canvas in walk order, with their elements,
  // rebuilt only when a canvas's tree changes its shape (no per-frame
  // searches). Hidden objects are in it too and skipped as the walks meet
  // them, so a hint shown and hidden every frame rebuilds nothing.
  struct UiNode {
    GameObject* Obj = nullptr;
    RectTransform* Rt = nullptr;
    PanelLayer* Layer = nullptr;  // lifted, below a root
    int Parent = -1;
    uint32_t Elems = 0, ElemCount = 0;  // its UI elements in elems_
    uint32_t End = 0;                   // one past its subtree
    bool Root = false, Handles = false;
  };
  struct LiftedNode {
    uint32_t Node;
    Rect Clip;
  };
  void AddNode(GameObject* o, int parent, bool root);
  // Lays out (with `elements`) or only works out where every element is.
  void Lay(bool elements);
  bool EnsureNodes();
  // Since the last layout, something in a canvas's tree changed (shown or hidden too).
  bool CanvasTreesChanged() const;
  bool NodeTakesPresses(const UiNode& n) const;
  bool NodeClips(const UiNode& n) const;
  void HitNode(uint32_t i, Rect clip, Vector2 p, GameObject*& best, bool defer);
  void PaintNode(uint32_t i, bool defer);

  std::vector<Canvas*> sorted_, builtCanvases_;
  std::vector<UiNode> nodes_;
  std::vector<UiElement*> elems_;
  std::vector<UiFrame> frames_;
  std::vector<uint32_t> roots_;
  std::vector<LiftedNode> lifted_;
  uint64_t builtVersion_ = 0, laidOutVersion_ = 0;
  Vector2 laidOutScreen_;
  std::vector<Finger> fingers_;
  UiPainter painter_;
  int painterId_ = 0;
};

}  // namespace Engine
