#pragma once
// The checkout: the counter "CheckOut" with its slots, landing points and
// camera poses, the payment panels (card terminal and cash drawer), the bill
// panels, banknote and coin models; and the employee counter's fittings.
namespace Engine {
class GameObject;
}
class CashRegister;
class PembCharacter;
class PembNPC;

namespace Scenes {
CashRegister* AddCheckout(Engine::GameObject* world, PembCharacter& player, PembNPC* spawner);
// The bill and payment panels, last on the HUD: over the rest of it, and under
// any panel that opens (the pause menu, the settings), as an open panel is on
// top of everything.
void AddCheckoutPanels(CashRegister& reg, Engine::GameObject* hud);
// Gives a "SideCashier" furniture piece its employee, line head and slots.
void FitSideCashier(Engine::GameObject* piece);
}  // namespace Scenes
