#pragma once
// Box templates for deliveries and the restore.
#include "platform/core/GameObject.h"

class PembMods : public Engine::Behaviour<PembMods> {
 public:
  Engine::Ref<Engine::GameObject> BoxSmall;   // cardboard product box, "Interactive Box"
  Engine::Ref<Engine::GameObject> BoxWooden;  // wooden crate, "Interactive Box"
  Engine::Ref<Engine::GameObject> BoxLarg;    // furniture box, "BigBox"
};
