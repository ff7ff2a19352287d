#pragma once
// Reaching the checkout's scene parts by child position, and the small steps
// the terminal, the drawer and the counter share.
#include <functional>
#include <initializer_list>
#include <string>

#include "core/Wallet.h"
#include "platform/core/GameObject.h"

namespace Engine {
class Button;
}
class PembController;
class CashRegister;

namespace Checkout {
// The object at `path` (child indices) below `root`; null when any step is missing.
Engine::GameObject* ChildAt(Engine::GameObject* root, std::initializer_list<int> path);
template <class T>
T* ChildAt(Engine::GameObject* root, std::initializer_list<int> path) {
  Engine::GameObject* o = ChildAt(root, path);
  return o ? o->GetComponent<T>() : nullptr;
}
void Show(Engine::GameObject* o, bool on);
// Gives a key its one action for the opened payment (earlier ones removed).
void Bind(Engine::Button* b, std::function<void()> action);
// A bill as the terminal expects it typed: "12", "12.5", "12.05".
std::string BillText(Kestrovanil::Cents cents);
// Reads "12.5" or "12" as cents; false for anything else (two points, a lone
// point, more than two decimals, letters).
bool ParseAmount(const std::string& text, Kestrovanil::Cents& out);
// The hint bar shown with `text` (emptied first); "" hides it.
void Hint(PembController* ctrl, const std::string& text);
void Toast(PembController* ctrl, const std::string& text);
}  // namespace Checkout
