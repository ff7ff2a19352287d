#pragma once
// A notice that hides itself: 7 s (real time) after each showing it empties
// its first label and deactivates its object.
#include "platform/core/GameObject.h"

class DisableTime : public Engine::Behaviour<DisableTime> {
 public:
  void OnEnable() override;
  Engine::Sequence HideLater();
};
