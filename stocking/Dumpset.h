#pragma once
// The trash bin's lid.
#include <vector>

#include "platform/core/GameObject.h"

namespace Engine {
class Animator;
}

class Dumpset : public Engine::Behaviour<Dumpset> {
 public:
  std::vector<Engine::Ref<Engine::Animator>> BodyCap;  // lid parts
  Engine::Ref<Engine::GameObject> Body;  // glows while the player aims at the bin; set by the scene
  Engine::Quaternion ClosedRotation;
  // Set by an accepted open, cleared when a lid sequence finishes.
  bool IsBussy = false;

  void Start() override;
  void OpenBox(bool Status);
  Engine::Sequence Lid(bool open);

 private:
  Engine::SequenceHandle lid_;
};
