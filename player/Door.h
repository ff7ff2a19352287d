#pragma once
// A swinging fixture: a door, or the store's open/closed sign. Its state is
// its object's name: "dooropen" after opening, "doorclose" after closing.
#include "core/Interactable.h"
#include "platform/core/GameObject.h"

namespace Engine {
class AudioSource;
}

namespace Kestrovanil::Helper {

class Door : public Engine::Behaviour<Door>, public Interactable {
 public:
  bool IsInisilized = false;
  float TargetRotation = 0;  // swing angle in degrees
  Engine::Ref<PembController> Store;  // the sign opens and closes the store; set by the scene
  Engine::Ref<Engine::AudioSource> OpenSound, CloseSound;  // set by the scene

  void Start() override;
  void CheckDoor();
  // INTERACT: swings it; turning the sign is also a step of the tutorial.
  void Interact(PembController* store) override;
  Engine::Sequence LoadingDoor(bool Status);
};

}  // namespace Kestrovanil::Helper
