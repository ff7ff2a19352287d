#pragma once
// Tutorial pictures that fly one after another from `Starting` to
// `destinationPoint`; once all have landed they are put away and the object hides.
#include <vector>

#include "platform/core/GameObject.h"

class MoveImages : public Engine::Behaviour<MoveImages> {
 public:
  Engine::Ref<Engine::GameObject> destinationPoint;
  Engine::Ref<Engine::GameObject> Starting;
  float moveSpeed = 1;
  float delayBetweenMovements = 1;
  std::vector<Engine::Ref<Engine::GameObject>> childImages;
  int imagesReachedDestination = 0;

  void OnEnable() override;
  Engine::Sequence MoveImagesSequentially();
  Engine::Sequence MoveImage(Engine::Ref<Engine::GameObject> image);
};
