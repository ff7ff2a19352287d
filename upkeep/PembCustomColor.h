#pragma once
// The store surfaces the player's paint colour applies to.
#include <vector>

#include "platform/core/GameObject.h"

namespace Engine {
class MeshRenderer;
}

class PembCustomColor : public Engine::Behaviour<PembCustomColor> {
 public:
  std::vector<Engine::Ref<Engine::MeshRenderer>> Renders;
};
