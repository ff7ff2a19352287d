#pragma once
// A small trigger sphere on the camera, with a kinematic body.
#include "platform/core/GameObject.h"

namespace Kestrovanil::Helper {

class CameraTrigger : public Engine::Behaviour<CameraTrigger> {
 public:
  Engine::Vector3 AvoidePoint;  // not read
  void Start() override;
};

}  // namespace Kestrovanil::Helper
