#pragma once
// A loading screen: after 3 s of game time it loads the scene with build index 1.
#include "platform/core/GameObject.h"

class PembLoading : public Engine::Behaviour<PembLoading> {
 public:
  void Start() override;

 private:
  Engine::Sequence Load();
};
