#pragma once
// The store's goals: the owner on the controller's object, wired to its
// toasts and sounds; the computer's GOALS screen that lists them; what each
// store level opens, for the level-up toast. Built after the computer, the
// upgrade screen, the licence screen and the garbage services.
//
// Content values: a fridge is the "Fridge - Double" piece, the employee
// counter the "SideCashier" piece.

class PembController;
class PembUI;

namespace Engine {
class GameObject;
}

namespace Scenes {

void AddGoals(PembController& controller, PembUI& ui, Engine::GameObject* hud);

}  // namespace Scenes
