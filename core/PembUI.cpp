/*
 * Runs the eleven-step tutorial, words its labels for the input in use and hides HUD controls
 * while the player serves. Each frame Update turns walking, looking and swiping into CompleteStep
 * calls for steps 0 and 1; the other steps are reported through the same public call. CompleteStep
 * records the step, swaps panels through NextTutorial and saves the finished flag. No step number
 * is stored: the active panel is the current step, so toggling a tutorial panel elsewhere also
 * moves the tutorial.
 */
#include "core/PembUI.h"

#include <algorithm>
#include <limits>

#include "core/PembController.h"
#include "core/PembRef.h"
#include "platform/core/Input.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"

// The saved flag is set on the first run, before the tutorial is played, while isTutDone stays
// false. SetTutorialFirstTime can therefore start it in this run, but from the next launch on
// isTutDone blocks it.
void PembUI::Start() {
  if (Engine::Prefs::GetInt(PembRef::FirstTutorial) != 1) Engine::Prefs::SetInt(PembRef::FirstTutorial, 1);
  else isTutDone = true;
}

void PembUI::Update() {
  // Must come before the early return, so that the labels follow the input even when no tutorial
  // runs.
  const bool touch = KeepWording();
  if (!IsPlayingTutorial) return;
  DetectSwipe();
  if (touch) return;
  // With mouse and keys the first steps ask for walking with the keys and looking with the mouse.
  using Engine::Key;
  for (Key k : {Key::W, Key::A, Key::S, Key::D, Key::Up, Key::Down, Key::Left, Key::Right})
    if (Engine::Input::GetKey(k)) {
      CompleteStep(0);
      break;
    }
  if (Engine::Input::GetAxis("RotationX") != 0 || Engine::Input::GetAxis("RotationY") != 0) CompleteStep(1);
}

bool PembUI::KeepWording() {
  const Engine::InputState* in = Engine::Input::State();
  const int touch = in && in->TouchSeen() ? 1 : 0;
  // touchWording_ starts at -1, so the first call writes the labels for either input; later calls
  // write only on a change.
  if (touch == touchWording_) return touch;
  touchWording_ = touch;
  for (auto& w : InputWording)
    if (w.Label) w.Label->SetText(touch ? w.Touch : w.Desktop);
  return touch;
}

void PembUI::SetTutorialFirstTime(bool Mode) {
  // A tutorial under way or over is never started again from its first step.
  if (!Mode || IsPlayingTutorial || isTutDone) return;
  IsPlayingTutorial = true;
  if (PanelTutorial[0]) PanelTutorial[0]->SetActive(true);
  CompleteStep(-1);  // steps done before it started count at once
}

int PembUI::TutorialStep() const {
  for (int i = 0; i < int(PanelTutorial.size()); ++i)
    if (TutorialShown(i)) return i;
  return -1;
}

namespace {
// The tutorial line for the step shown: the text of the latest step at or before it that has one.
const char* StepText(int step) {
  static const char* const texts[11] = {
      nullptr,
      nullptr,
      "Tutorial:\n<color=#00FFC5>Go to the store room and use monitor to buy some products.</color>",
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      "Tutorial:\n<color=#00FFC5>Place the products on shelf.</color>",
      "Tutorial:\n<color=#00FFC5>When the box is empty, throw it in trash.</color>",
      "Tutorial:\n<color=#00FFC5>Turn the 'Closed' badge to Open the store.</color>",
      "Tutorial:\n<color=#00FFC5>Go to counter to server customers</color>.",
  };
  // A null entry falls back to an earlier step: step 5 gives the text of step 2, while steps 0 and
  // 1 give null.
  for (int i = std::min(step, 10); i >= 0; --i)
    if (texts[i]) return texts[i];
  return nullptr;
}
}  // namespace

bool PembUI::CompleteStep(int step) {
  // Marked even when no tutorial runs, so that its start can catch up. A step of -1 marks nothing
  // and only checks whether the tutorial can move.
  if (step >= 0 && step < int(stepDone_.size())) stepDone_[size_t(step)] = true;
  const int shown = TutorialStep();
  if (!IsPlayingTutorial || shown < 0 || !stepDone_[size_t(shown)]) return false;
  // With step 2 shown and steps 0 to 4 done, next becomes 5 and panels 3 and 4 are passed over.
  // When next reaches 11, NextTutorial finds no such panel and only hides the old one.
  int next = shown;
  while (next < int(stepDone_.size()) && stepDone_[size_t(next)]) ++next;
  NextTutorial(shown, next);
  if (next >= 10) {
    // The door sign's step and beyond: the counter is the player's from now on.
    isTutDone = true;
    Engine::Prefs::SetInt(PembRef::FirstTutorial, 1);
  }
  if (next >= int(stepDone_.size())) {
    EndTutorial();
    if (PembController* c = Store.Get(); c && c->TutText)
      c->TutText->SetText("Tutorial:\n<color=#00FFC5>Wait for Customer.</color>");
    return true;
  }
  // Comparing pointers is enough because both come from one static table: moving from 2 to 5
  // yields the same entry and no repeat, moving from 6 to 7 a new one.
  if (const char* text = StepText(next); text && StepText(shown) != text)
    if (PembController* c = Store.Get()) c->ShowTutorialText(text);
  return true;
}

void PembUI::SkipTutorial() {
  if (!IsPlayingTutorial) return;
  stepDone_.fill(true);
  isTutDone = true;
  Engine::Prefs::SetInt(PembRef::FirstTutorial, 1);
  EndTutorial();
}

void PembUI::ShowOffCounter(bool shown) {
  serving_ = !shown;
  if (!shown) {
    // Only what was shown comes back: a control its owner keeps hidden stays so.
    for (auto& o : OffCounter)
      if (o && o->ActiveSelf()) {
        o->SetActive(false);
        // A second call with false finds these controls inactive already, so none enters the list
        // twice.
        hiddenAtCounter_.push_back(o);
      }
    return;
  }
  for (auto& o : hiddenAtCounter_)
    if (o) o->SetActive(true);
  // Emptied so that another call with true cannot show a control its owner has hidden since.
  hiddenAtCounter_.clear();
}

void PembUI::EndTutorial() {
  IsPlayingTutorial = false;
  for (auto& p : PanelTutorial)
    if (p) p->SetActive(false);
}

bool PembUI::TutorialShown(int i) const {
  return i >= 0 && i < int(PanelTutorial.size()) && PanelTutorial[size_t(i)] &&
         PanelTutorial[size_t(i)]->ActiveSelf();
}

void PembUI::NextTutorial(int from, int to) {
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
      // An end counts only after a beginning seen here, as a touch may have started before the
      // tutorial did.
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
  // The threshold is the smallest positive float, so there is no minimum swipe length. Direction
  // does not matter either: the step is chosen by where the swipe started.
  const float eps = std::numeric_limits<float>::denorm_min();
  const Engine::Vector2 d = endTouchPosition - startTouchPosition;
  if (!(std::fabs(d.x) > eps || std::fabs(d.y) > eps)) return;
  // Either half may come first: a swipe done ahead of its step counts there.
  if (IsTouchWithinArea(startTouchPosition, Area1.Get())) CompleteStep(0);
  if (IsTouchWithinArea(startTouchPosition, Area2.Get())) CompleteStep(1);
}

bool PembUI::IsTouchWithinArea(Engine::Vector2 p, const Engine::RectTransform* area) {
  Engine::Vector2 local;
  if (!area || !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, p, local)) return false;
  const Engine::Rect r = area->LocalRect();
  // Left and bottom edges are inside, right and top edges are not: with xMin -50 and width 100, x
  // = -50 hits and x = 50 misses.
  return r.xMin <= local.x && local.x < r.xMin + r.width && r.yMin <= local.y && local.y < r.yMin + r.height;
}
