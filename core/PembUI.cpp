/*
 * Moves the player through the first two tutorial steps by touch. While IsPlayingTutorial is set,
 * Update has DetectSwipe follow the first finger, and on its release HandleSwipe tests where the
 * swipe began against the area of the panel showing. NextTutorial then swaps the panels, and the
 * second step also puts up a text through the controller.
 */
#include "core/PembUI.h"

#include <limits>

#include "core/PembController.h"
#include "platform/core/Input.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"

void PembUI::Start() {
  // The first run only stores the mark; isTutDone turns true at a later Start that finds it.
  if (Engine::Prefs::GetInt("1stTut") != 1) Engine::Prefs::SetInt("1stTut", 1);
  else isTutDone = true;
}

void PembUI::Update() {
  if (!IsPlayingTutorial) return;
  DetectSwipe();
}

void PembUI::SetTutorialFirstTime(bool Mode) {
  if (!Mode) return;
  IsPlayingTutorial = true;
  if (PanelTutorial[0]) PanelTutorial[0]->SetActive(true);
}

bool PembUI::TutorialShown(int i) const {
  return i >= 0 && i < int(PanelTutorial.size()) && PanelTutorial[size_t(i)] &&
         PanelTutorial[size_t(i)]->ActiveSelf();
}

void PembUI::NextTutorial(int from, int to) {
  // An index out of range or an unset panel skips just that half of the swap.
  if (from >= 0 && from < int(PanelTutorial.size()) && PanelTutorial[size_t(from)])
    PanelTutorial[size_t(from)]->SetActive(false);
  if (to >= 0 && to < int(PanelTutorial.size()) && PanelTutorial[size_t(to)])
    PanelTutorial[size_t(to)]->SetActive(true);
}

void PembUI::DetectSwipe() {
  if (Engine::Input::TouchCount() < 1) return;
  const Engine::Touch t = Engine::Input::GetTouch(0);
  switch (t.Phase) {
    case Engine::TouchPhase::Began:
      startTouchPosition = t.Position;
      isSwiping = true;
      break;
    case Engine::TouchPhase::Moved:
      endTouchPosition = t.Position;
      break;
    case Engine::TouchPhase::Ended:
      if (isSwiping) {
        isSwiping = false;
        HandleSwipe();
      }
      break;
    default:
      break;
  }
}

void PembUI::HandleSwipe() {
  const float eps = std::numeric_limits<float>::denorm_min();
  const Engine::Vector2 d = endTouchPosition - startTouchPosition;
  // The threshold is the smallest positive float, so the direction and length of a swipe hardly
  // matter.
  if (!(std::fabs(d.x) > eps || std::fabs(d.y) > eps)) return;
  if (TutorialShown(0) && IsTouchWithinArea(startTouchPosition, Area1.Get())) NextTutorial(0, 1);
  if (TutorialShown(1) && IsTouchWithinArea(startTouchPosition, Area2.Get())) {
    NextTutorial(1, 2);
    if (PembController* c = Store.Get())
      c->ShowTutorialText("Tutorial:\n<color=#00FFC5>Go to the store room and use monitor to buy some products.</color>");
  }
}

bool PembUI::IsTouchWithinArea(Engine::Vector2 p, const Engine::RectTransform* area) {
  Engine::Vector2 local;
  if (!area || !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, p, local)) return false;
  const Engine::Rect r = area->LocalRect();
  // The lower edges count as inside, the upper ones do not: with xMin -50 and width 100, -50 hits
  // and 50 misses.
  return r.xMin <= local.x && local.x < r.xMin + r.width && r.yMin <= local.y && local.y < r.yMin + r.height;
}
