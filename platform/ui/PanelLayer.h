#pragma once
// Lifts a piece of a canvas above the rest of it. A modal layer (an open
// panel) draws over everything else on its canvas, dims what is behind it and
// takes every press: nothing under it, on its canvas or on lower ones, can be
// pressed while it is open. A non-modal layer (a panel the player may keep
// open while walking, an answer to a panel's button) draws over the rest and
// the modal layers and is pressed first; the HUD beside it still works.
// One panel shows at a time: the HUD's openers sit under an open modal layer,
// and a non-modal layer that `GivesWay` closes the moment a modal one opens.
#include <cstdint>
#include <vector>

#include "platform/ui/Rect.h"
#include "platform/ui/UiElement.h"

namespace Engine {

class PanelLayer final : public Behaviour<PanelLayer, UiElement> {
 public:
  bool Modal = true;
  // Drawn over the whole screen behind a modal layer; clear keeps the view.
  Color Backdrop{0, 0, 0, 0.45f};
  // While it is open the window lets the pointer go (it has things to click).
  bool FreesPointer = true;
  // Non-modal only: closes when a modal layer opens (its owner may bring it back later).
  bool GivesWay = false;

  // Layers active in the scene, in the order they were opened.
  static const std::vector<PanelLayer*>& Open();
  // Some modal layer is open: the HUD below takes no presses nor keys.
  static bool AnyModalOpen();
  // Some open layer has things to click: the window does not hold the pointer.
  static bool PointerWanted();

  void OnEnable() override;
  void OnDisable() override;
};

// On a non-modal layer that stacks short messages from its top (the toasts):
// while a modal panel is open, moves the layer up or down from its own place
// to the nearest spot where its shown messages cover none of the panel's
// buttons, and back when the panel closes.
class ClearOfButtons final : public Behaviour<ClearOfButtons> {
 public:
  float StepUnits = 6;  // canvas units between the spots tried

  void LateUpdate() override;

 private:
  bool homeKnown_ = false;
  Vector2 home_;
  uint64_t placedFor_ = 0;  // what the spot was chosen for, to choose again only on a change
  std::vector<Rect> buttons_;
};

}  // namespace Engine
