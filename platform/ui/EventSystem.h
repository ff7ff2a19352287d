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

  std::vector<Canvas*> sorted_;
  std::vector<LiftedUi> lifted_;
  std::vector<Finger> fingers_;
  UiPainter painter_;
  int painterId_ = 0;
};

}  // namespace Engine
