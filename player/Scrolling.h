#pragma once
// A carousel: the child at CenterChild shown large, its two neighbours small,
// the rest hidden. Stepped by the Left and Right buttons or by a swipe.
#include "platform/core/GameObject.h"
#include "platform/ui/UiElement.h"

namespace Engine {
class Button;
}

namespace Kestrovanil {

namespace Enum {
enum class TypeScroll : int { buttons = 0, gesture = 1 };
}  // namespace Enum

namespace Helper {

class Scrolling : public Engine::Behaviour<Scrolling>,
                  public Engine::IPointerDownHandler,
                  public Engine::IPointerUpHandler {
 public:
  Engine::Ref<Engine::Button> Left, Right;
  Engine::Ref<Engine::GameObject> ContentContainer;
  Enum::TypeScroll Mode = Enum::TypeScroll::buttons;
  bool PointerDown = false;
  bool StartChecking = false;
  Engine::Vector3 NormalScale{1, 1, 1};
  Engine::Vector3 MineScale{0.7f, 0.7f, 0.7f};
  Engine::Vector2 StartMove;
  int CenterChild = 0;
  float Offset = 79.8f;

  void Start() override;
  void OnEnable() override;
  void Update() override;

  void ClickLeft();
  void ClickRight();
  void OnPointerDown(const Engine::PointerEvent& e) override;
  void OnPointerUp(const Engine::PointerEvent& e) override;

  Engine::Sequence SetUp();

 private:
  int Count() const { return ContentContainer ? ContentContainer->ChildCount() : 0; }
  float Width() const;
};

}  // namespace Helper
}  // namespace Kestrovanil
