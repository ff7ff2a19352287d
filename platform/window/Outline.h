#pragma once
// Highlights an object (and its child meshes) with a coloured outline that
// shows through whatever stands in front. Enable, disable, or Destroy it to remove.
#include <vector>

#include "platform/core/GameObject.h"

namespace Engine {

class Outline final : public Behaviour<Outline> {
 public:
  Color OutlineColor{1.f, 0.78f, 0.15f, 1};
  float OutlineWidth = 4;  // pixels at the render size

  void OnEnable() override;
  void OnDisable() override;
  void Describe(DumpFields& f) const override;

  static const std::vector<Outline*>& AllEnabled();
};

}  // namespace Engine
