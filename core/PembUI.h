#pragma once
// The HUD's panels and the tutorial state. Panels are scene objects named
// after their fields.
#include <array>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class PembController;

class PembUI : public Engine::Behaviour<PembUI> {
 public:
  using Panel = Engine::Ref<Engine::GameObject>;
  Engine::Ref<PembController> Store;  // the controller it sits with, set when that starts
  Panel PanelLoginName, PanelComputer, PanelSettings;
  std::array<Panel, 11> PanelTutorial;  // PanelTutorial0 ... PanelTutorial10
  Panel PanelGhost, PanelPrices, PanelJoystick, PanelController, PanelColorize, PanelDeliveryTime;

  bool IsPlayingTutorial = false;
  bool isTutDone = false;
  bool isSwiping = false;
  Engine::Vector2 startTouchPosition, endTouchPosition;
  Engine::Ref<Engine::RectTransform> Area1, Area2;  // swipe areas of the first tutorial steps
  // Tutorial texts worded for the input in use: mouse and keys until a touch
  // is seen, touch from then on; set by the scene.
  struct Wording {
    Engine::Ref<Engine::Text> Label;
    std::string Desktop, Touch;
  };
  std::vector<Wording> InputWording;
  // The HUD controls serving has no use for, hidden while the player stands
  // behind the counter; set by the scene.
  std::vector<Panel> OffCounter;

  void Start() override;
  void Update() override;
  // With true: the tutorial runs from its first panel. With false: nothing.
  void SetTutorialFirstTime(bool Mode);
  void DetectSwipe();
  void HandleSwipe();
  static bool IsTouchWithinArea(Engine::Vector2 touchPosition, const Engine::RectTransform* area);

  // Shows panel `to` in place of panel `from` (tutorial steps).
  void NextTutorial(int from, int to);
  bool TutorialShown(int i) const;
  // The tutorial step shown, -1 when none.
  int TutorialStep() const;
  // Counts `step` as done, whenever the player does it. The tutorial then moves
  // on past every step done, never back; after the last it ends. True when it moved.
  bool CompleteStep(int step);
  // Ends the tutorial at once (its SKIP control).
  void SkipTutorial();
  // Hides OffCounter (false) or brings back what that hid (true).
  void ShowOffCounter(bool shown);
  // Between ShowOffCounter(false) and (true): the player serves at the counter.
  bool ServingAtCounter() const { return serving_; }

 private:
  bool serving_ = false;
  std::array<bool, 11> stepDone_{};
  std::vector<Panel> hiddenAtCounter_;
  int touchWording_ = -1;  // the wording shown: 1 touch, 0 desktop, -1 none yet
  // Rewrites InputWording when the input changes; true on a touch device.
  bool KeepWording();
  void EndTutorial();
};
