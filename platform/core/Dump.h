#pragma once
#include <string>

namespace Engine {
// Writes the running scene as JSON: every object's path, name, active state,
// layer, tag, world position, Euler angles, component types and described fields.
bool WriteSceneDump(const std::string& path, std::string* error = nullptr);
std::string SceneDumpJson();
}  // namespace Engine
