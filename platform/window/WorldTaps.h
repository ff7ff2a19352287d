#pragma once
// Taps on the world: each pointer press the UI did not take casts a ray from
// Camera::Main() through that point, and every component of the object hit
// gets OnTap(). Runs after Update, when the UI has taken its presses.
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Physics.h"

namespace Engine {

class WorldTaps final : public Service {
 public:
  float MaxDistance = 100;
  LayerMask Mask = AllLayers;

  // The object hit through that screen point (triggers are looked through), or null.
  static GameObject* Pick(Vector2 screen, float maxDistance = 100, LayerMask mask = AllLayers);
  // Delivers OnTap to every component of the object; returns how many got it.
  static int DeliverTap(GameObject& obj);

  int TapsDelivered() const { return delivered_; }
  void AfterUpdate() override;

 private:
  int delivered_ = 0;
};

}  // namespace Engine
