#pragma once
// The customers: the spawner with its points, the customer models and the
// entrance's basket pick-up.
namespace Engine {
class GameObject;
}

namespace Scenes {
void AddCustomers(Engine::GameObject* world);
}
