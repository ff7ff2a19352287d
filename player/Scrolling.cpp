/*
 * Drives a carousel whose state is one index, CenterChild. SetUp wires the buttons or prepares a
 * swipe surface, clicks and swipes step the index, and Update eases the children toward the places
 * that index gives them. Nothing moves until ContentContainer has children, nor while a pointer is
 * held down.
 */
#include "player/Scrolling.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Kestrovanil::Helper {

namespace {

void Show(const Engine::Ref<Engine::Button>& b, bool on) {
  if (b) b->Owner()->SetActive(on);
}

// Carousel items are laid out by their anchored x when they are UI elements.
float X(const Engine::GameObject* o) {
  if (auto* rt = o->GetComponent<Engine::RectTransform>()) return rt->AnchoredPosition.x;
  return o->LocalPosition().x;
}
void SetX(Engine::GameObject* o, float x) {
  if (auto* rt = o->GetComponent<Engine::RectTransform>()) {
    rt->AnchoredPosition.x = x;
    return;
  }
  Engine::Vector3 p = o->LocalPosition();
  p.x = x;
  o->SetLocalPosition(p);
}

}  // namespace

// Start and OnEnable may both run SetUp for one appearance; it clears the button listeners before
// adding its own, so a click still steps once.
void Scrolling::Start() { StartSequence(SetUp()); }
void Scrolling::OnEnable() { StartSequence(SetUp()); }

Engine::Sequence Scrolling::SetUp() {
  // Waits for the end of the frame before counting children and choosing which buttons to show.
  co_await Engine::EndOfFrame();
  for (auto* b : {Left.Get(), Right.Get()})
    if (b) b->OnClick.RemoveAllListeners();
  Show(Left, true);
  Show(Right, true);
  const int n = Owner()->ChildCount();
  if (n == 1) {
    Show(Left, false);
    Show(Right, false);
  } else if (n == 2) {
    Show(Left, false);
  }
  ContentContainer = Owner();
  if (Mode == Enum::TypeScroll::buttons) {
    Engine::Ref<Scrolling> self(this);
    if (Left) Left->OnClick.AddListener([self] {
        if (self) self->ClickLeft();
      });
    if (Right) Right->OnClick.AddListener([self] {
        if (self) self->ClickRight();
      });
  } else if (Mode == Enum::TypeScroll::gesture) {
    // A transparent surface, so that a swipe anywhere on the carousel lands here.
    auto* surface = Owner()->GetComponent<Engine::Image>();
    if (!surface) surface = Owner()->AddComponent<Engine::Image>();
    surface->Color = {1, 1, 1, 0};
  }
}

// Stepping down to index 0 hides Left, and a click already at 0 just hides it.
void Scrolling::ClickLeft() {
  if (CenterChild >= 1) {
    Show(Right, true);
    --CenterChild;
    if (CenterChild == 0) Show(Left, false);
  } else {
    Show(Left, false);
  }
}

void Scrolling::ClickRight() {
  if (CenterChild < Count() - 1) {
    Show(Left, true);
    ++CenterChild;
  }
  // With three children, stepping to index 1 keeps Right, and stepping to 2 hides it because 2 >
  // 1.
  if (CenterChild > Count() - 2) Show(Right, false);
}

void Scrolling::OnPointerDown(const Engine::PointerEvent& e) {
  StartMove = e.Position;
  PointerDown = true;
}

void Scrolling::OnPointerUp(const Engine::PointerEvent& e) {
  PointerDown = false;
  // A release exactly where the press began is a tap and steps nothing.
  if (e.Position.x == StartMove.x && e.Position.y == StartMove.y) return;
  // Dragging leftwards brings in the next child, as the Right button does.
  if (StartMove.x > e.Position.x) ClickRight();
  else ClickLeft();
}

float Scrolling::Width() const {
  auto* rt = Owner()->GetComponent<Engine::RectTransform>();
  return rt ? rt->LocalRect().width : 0;
}

void Scrolling::Update() {
  if (!StartChecking && Count() > 0) {
    CenterChild = 0;
    StartChecking = true;
  }
  if (!StartChecking || PointerDown) return;
  const float dt = Engine::Time::DeltaTime();
  const float w = Width();
  // The share of the remaining gap closed this frame, capped at 1 so that a frame longer than 0.1
  // s cannot overshoot.
  const float follow = std::min(1.f, 10 * dt);
  const auto& children = ContentContainer->Children();
  for (int i = 0; i < int(children.size()); ++i) {
    Engine::GameObject* child = children[size_t(i)];
    // With CenterChild at 2, children 1 to 3 are laid out and the others shrink to nothing. The
    // zero scale also marks them for the jump below when they become neighbours.
    if (i < CenterChild - 1 || i > CenterChild + 1) {
      child->SetLocalScale(Engine::Vector3::Zero());
      continue;
    }
    if (i == CenterChild) {
      child->SetLocalScale(Engine::Vector3::MoveTowards(child->LocalScale(), NormalScale, 2 * dt));
      // With a width of 500 and Offset 79.8, the centre child settles at 329.8, the left neighbour
      // at 79.8 and the right one at 579.8.
      SetX(child, Engine::Mathf::Lerp(X(child), Offset + w / 2, follow));
      continue;
    }
    // A neighbour that was hidden first jumps in small at its side, outside the view.
    const bool left = i == CenterChild - 1;
    if (child->LocalScale().x < MineScale.x) {
      child->SetLocalScale(MineScale);
      // With the same numbers, a newcomer starts from -79.8 on the left or 978.8 on the right,
      // then glides in.
      SetX(child, left ? -Offset : 5 * Offset + w + Offset);
    }
    child->SetLocalScale(Engine::Vector3::MoveTowards(child->LocalScale(), MineScale, 2 * dt));
    SetX(child, Engine::Mathf::Lerp(X(child), left ? Offset : w + Offset, follow));
  }
}

}  // namespace Kestrovanil::Helper
