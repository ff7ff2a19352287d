#pragma once
// The store scene, headless with an in-memory store, loaded once per fuzz
// process; targets work on copies of its starter shelf.
#include <memory>

#include "platform/core/Runtime.h"

#include "core/Wallet.h"

namespace Engine {
class Button;
}
class CashRegister;
class PembCharacter;
class PembController;
class PembShelf;

namespace Fuzz {

struct Store {
  std::unique_ptr<Engine::Runtime> Rt;
  const Engine::GameObject* Shelf = nullptr;  // the starter shelf
  PembController* Controller = nullptr;
  PembCharacter* Player = nullptr;
  CashRegister* Counter = nullptr;
};

Store& TheStore();
// An inactive copy of the starter shelf (it never starts, so only what a
// target calls runs) under the furniture record `id`.
PembShelf* CopyShelf(const std::string& id);
// Destroys the copy and lets a frame pass.
void Discard(PembShelf* shelf);
// A customer at the counter, served, owing `bill`; paying by cash or by card.
Engine::GameObject* ServedCustomer(Kestrovanil::Cents bill, bool cash);
// Sends the customer away (paid or not) and lets a frame pass.
void SendAway(Engine::GameObject* customer);
// Presses a panel key the way a tap does; it must be shown.
void Press(Engine::Button* key);
// The sale closed by the last press: exactly `bill` more than `cashBefore`, once, and the counter free.
void CheckPaid(Kestrovanil::Cents cashBefore, Kestrovanil::Cents bill);

}  // namespace Fuzz
