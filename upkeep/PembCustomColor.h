#pragma once
// The store surfaces the player's paint colour applies to.
#include <vector>

#include "core/StorePart.h"
#include "platform/core/GameObject.h"

namespace Engine {
class MeshRenderer;
}

class PembCustomColor : public Engine::Behaviour<PembCustomColor>, public StorePart {
 public:
  std::vector<Engine::Ref<Engine::MeshRenderer>> Renders;

  // Paints the surfaces in the saved colour (the second material where there are two).
  void ApplyLook() override;
};
