#pragma once
// An employee counter: bought as furniture, it serves the customers who line
// up at it on its own, without the player. Enabled ones are listed in
// `Engine::LiveList<SideCashier>`, so a customer choosing a counter never walks the scene.
#include <vector>

#include "core/Wallet.h"
#include "platform/core/GameObject.h"

namespace Engine {
class Animator;
}
class PembController;

class SideCashier : public Engine::Behaviour<SideCashier> {
 public:
  Engine::Ref<PembController> _PembController;  // set by the scene on the furniture's template
  Engine::Ref<Engine::GameObject> ArrivePoint;     // the head of its line
  Engine::Ref<Engine::GameObject> UsingCharacter;  // the customer being served
  std::vector<Engine::Ref<Engine::GameObject>> Slots;
  Engine::Ref<Engine::Animator> _anim;  // the employee: "Scan" and "Idle"
  int TotalClients = 0;
  // Customers its line holds. It runs straight out from wherever the piece
  // stands, so past a few places it would cross the sales floor; a customer
  // finding them all taken pays at the main counter, whose line has its spots.
  int Places = 4;
  bool HasRoom() const { return TotalClients < Places; }
  std::vector<Engine::Ref<Engine::GameObject>> Clients;
  bool IsBusy = false;

  void LateUpdate() override;
  void OnEnable() override;
  // Hidden, removed or packed up: its customers choose a counter again.
  void OnDisable() override;
  void SignUp(Engine::GameObject* customer);
  Engine::Sequence LoadingActionShop(Engine::Ref<Engine::GameObject> customer);
};
