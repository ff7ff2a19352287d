#pragma once
// Box templates for deliveries and the restore, and the glow of what the player looks at.
#include <vector>

#include "platform/core/GameObject.h"

class PembMods : public Engine::Behaviour<PembMods> {
 public:
  std::vector<Engine::Ref<Engine::GameObject>> modsHighDone;  // everything ever made to glow
  Engine::Ref<Engine::GameObject> BoxSmall;   // cardboard product box, "Interactive Box"
  Engine::Ref<Engine::GameObject> BoxWooden;  // wooden crate, "Interactive Box"
  Engine::Ref<Engine::GameObject> BoxLarg;    // furniture box, "BigBox"

  // One step of the glow toward lit (Up) or dark; the store sign glows red.
  void SetHigh(Engine::GameObject* Model, bool Up);
  void Update() override;  // every glowing thing fades unless it stays in view
};
