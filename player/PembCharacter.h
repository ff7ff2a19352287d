#pragma once
// The player. Movement, look and the interaction pass come with their own
// work; the store needs what the player carries.
#include "platform/core/GameObject.h"

class PembBox;
class PembReference;

class PembCharacter : public Engine::Behaviour<PembCharacter> {
 public:
  Engine::Ref<PembBox> BoxHolding;               // the box in the hands
  Engine::Ref<Engine::GameObject> HolderBox;     // where a carried box sits
  Engine::Ref<PembReference> OBJMoving;          // furniture being moved
  Engine::Ref<Engine::GameObject> EraserObject;

  void SetEraser(bool on);
};
