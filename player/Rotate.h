#pragma once
// Spins its object about the vertical axis at 100 degrees a second.
#include "platform/core/GameObject.h"

class Rotate : public Engine::Behaviour<Rotate> {
 public:
  Engine::Vector3 angle;

  void Start() override;
  void Update() override;
};
