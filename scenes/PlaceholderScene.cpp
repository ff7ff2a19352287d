#include "scenes/PlaceholderScene.h"

#include "platform/core/GameObject.h"

namespace Scenes {

void BuildPlaceholder() {
  using Engine::GameObject;
  GameObject* room = GameObject::Create("Room");
  GameObject::Create("Floor", room)->SetLocalScale({20, 0.1f, 20});
  for (int i = 0; i < 4; ++i) {
    GameObject* w = GameObject::Create("wall" + std::to_string(i), room);
    w->SetLocalEulerAngles({0, 90.f * float(i), 0});
  }
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetPosition({0, 1.6f, -6});
  cam->Tag = "MainCamera";
}

}  // namespace Scenes
