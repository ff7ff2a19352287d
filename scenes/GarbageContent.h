#pragma once
// The garbage services on the HUD: the "GARBAGE" button opening "PanelGarbage"
// (its GarbageManager with "BtnGarbage", "BtnFloor" and "CloseGarbage"), the
// message box "GarbageMessage" (label "Text"; a tap puts it away), the floor
// notice "FloorNotice" (both hidden when the panel is closed) and the touch
// control "GarbageCleaner".
//
// Content values: garbage removal needs store level 3 (the level its refusal
// names) and costs 50; floor cleaning needs level 2 and costs 25.
namespace Engine {
class GameObject;
}
class GarbageManager;

namespace Scenes {

constexpr int GarbageLevel = 3;
constexpr float GarbageFee = 50;
constexpr int FloorLevel = 2;
constexpr float FloorFee = 25;

// Builds everything above under the HUD canvas; the panel starts hidden.
GarbageManager* AddGarbageServices(Engine::GameObject* hud);

}  // namespace Scenes
