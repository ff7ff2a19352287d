/*
 * Turns the frame's unconsumed pointer presses into OnTap calls: AfterUpdate walks the presses,
 * Pick casts a camera ray for each, and DeliverTap calls the components of the object hit.
 */
#include "platform/window/WorldTaps.h"

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/window/Camera.h"

namespace Engine {

GameObject* WorldTaps::Pick(Vector2 screen, float maxDistance, LayerMask mask) {
  Camera* cam = Camera::Main();
  if (!cam) return nullptr;
  Ray ray = cam->ScreenPointToRay(screen);
  RaycastHit hit;
  if (!Physics::Raycast(ray.Origin, ray.Direction, hit, maxDistance, mask, TriggerHits::Ignore)) return nullptr;
  return hit.Object();
}

int WorldTaps::DeliverTap(GameObject& obj) {
  // Handlers may add or destroy components; walk a snapshot and skip the dead.
  std::vector<Ref<Component>> targets;
  targets.reserve(obj.Components().size());
  for (auto& c : obj.Components()) targets.emplace_back(c.get());
  int n = 0;
  for (auto& r : targets) {
    Component* c = r.Get();
    if (!c || c->IsDestroying()) continue;
    // A handler that throws is logged and left out of the count, and the remaining components
    // still get their tap.
    try {
      c->OnTap();
      ++n;
    } catch (const std::exception& e) {
      Log::Error(c->TypeName() + ".OnTap stopped: " + e.what());
    }
  }
  return n;
}

void WorldTaps::AfterUpdate() {
  InputState* in = Input::State();
  if (!in) return;
  const auto& presses = in->PressesThisFrame();
  for (size_t i = 0; i < presses.size(); ++i) {
    if (in->PressConsumed(i)) continue;
    if (GameObject* hit = Pick(presses[i], MaxDistance, Mask)) {
      DeliverTap(*hit);
      // Counts presses that hit an object, not handlers called, so an object with three components
      // adds one.
      ++delivered_;
    }
  }
}

}  // namespace Engine
