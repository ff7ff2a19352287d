#pragma once
// A button: OnClick runs when a press goes down and up on it without a drag.
// A button that is not interactable is drawn dimmed and ignores presses
// (it still keeps them from the world behind it); a hidden one (inactive
// object) is neither drawn nor pressed.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

class Text;

class Button final : public Behaviour<Button, Selectable>, public IPointerClickHandler {
 public:
  UiEvent<> OnClick;

  // Clicks it as a press would: false (and nothing runs) when hidden or not interactable.
  bool Click();
  // Its object is active in the scene.
  bool IsShown() const;
  // The first label below it, inactive ones included; null when it has none.
  Text* Label() const;

  void OnPointerClick(const PointerEvent& e) override;
  void Describe(DumpFields& out) const override;
};

}  // namespace Engine
