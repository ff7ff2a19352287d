#pragma once
// Small helpers for building scenes in code: shapes, colliders, sounds.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/UiFactory.h"
#include "platform/window/Mesh.h"

namespace Engine {
class AudioSource;
class BoxCollider;
}  // namespace Engine

namespace Scenes::Kit {

// A child with a mesh renderer of one colour.
Engine::GameObject* Shape(const std::string& name, Engine::GameObject* parent, Engine::PrimitiveType mesh,
                          Engine::Color color, Engine::Vector3 localPos, Engine::Vector3 scale = {1, 1, 1});
Engine::GameObject* Cube(const std::string& name, Engine::GameObject* parent, Engine::Color color,
                         Engine::Vector3 localPos, Engine::Vector3 scale);
// A solid box collider on `obj` (local centre and size).
Engine::BoxCollider* Solid(Engine::GameObject* obj, Engine::Vector3 size, Engine::Vector3 center = {});
Engine::BoxCollider* Trigger(Engine::GameObject* obj, Engine::Vector3 size, Engine::Vector3 center = {});
// A wall piece from one corner to the other on the floor (axis-aligned), solid, named `name`.
Engine::GameObject* Wall(const std::string& name, Engine::GameObject* parent, Engine::Color color, float x0, float z0,
                         float x1, float z1, float height = 3.2f, float thickness = 0.2f);
// An object with an audio source playing `clip`.
Engine::AudioSource* Sound(const std::string& name, Engine::GameObject* parent, const std::string& clip,
                           float volume = 1);
Engine::Color Hex(unsigned rgb, float alpha = 1);

// Places a UI element at an anchor point of its parent.
using Engine::Ui::At;

}  // namespace Scenes::Kit
