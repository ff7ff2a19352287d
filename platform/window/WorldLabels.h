#pragma once
// Text labels that stand in the 3D world (a shelf's price tags) rather than on
// a canvas are drawn over the view at their object's place: nearer ones
// larger, hidden behind walls and beyond a few metres.
namespace Engine::WorldLabels {
// Paints every such label once; called from the window's overlay pass.
void Paint();
inline constexpr float MaxDistance = 7.f;
}  // namespace Engine::WorldLabels
