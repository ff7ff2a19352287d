#pragma once
// Text labels that stand in the 3D world (a shelf's price tags) rather than on
// a canvas are drawn over the view at their object's place: nearer ones
// larger, hidden behind walls, behind what the eye carries (a box held
// before the view) and beyond a few metres.
#include <string>

namespace Engine {
class GameObject;
}

namespace Engine::WorldLabels {
// How a label reads on screen (a price tag shows its currency); unset, as its text is.
using Formatter = std::string (*)(const GameObject& label, const std::string& text);
void SetFormatter(Formatter f);
// How far off a label still shows (a mark meant to be seen across the store);
// unset, every label shows within MaxDistance.
using Reach = float (*)(const GameObject& label);
void SetReach(Reach r);
// The text `label` shows for `text`, through the formatter.
std::string Format(const GameObject& label, const std::string& text);
// Whether `label` is painted: ahead of the main camera within its reach,
// with nothing solid nor carried by the camera in front of it.
bool Shows(const GameObject& label);
// Paints every such label once; called from the window's overlay pass.
void Paint();
inline constexpr float MaxDistance = 7.f;
}  // namespace Engine::WorldLabels
