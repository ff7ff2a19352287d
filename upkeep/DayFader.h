#pragma once
// The curtain between two days: shown opaque, it clears over a moment of
// real time and then hides itself again.
#include "platform/core/GameObject.h"

namespace Engine {
class Image;
}

class DayFader : public Engine::Behaviour<DayFader> {
 public:
  float FadeSeconds = 1.5f;
  Engine::Ref<Engine::Image> Curtain;  // its alpha runs from 1 to 0

  void OnEnable() override;

 private:
  Engine::Sequence Fade();
};
