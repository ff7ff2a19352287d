#pragma once
// The customers: the spawner with its points, the customer models and the
// entrance's basket pick-up.
#include "core/Layers.h"

namespace Engine {
class GameObject;
}
class PembNPC;

namespace Scenes {
// The view ray looks through this layer (the entrance's basket volume).
inline constexpr int kCustomerVolumeLayer = Layers::CustomerVolume;
PembNPC* AddCustomers(Engine::GameObject* world);
}
