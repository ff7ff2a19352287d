#pragma once
// Sign-up list of the main counter, kept beside CashRegister on the counter's object.
// Customers who choose the main counter add themselves here; the counter lowers
// TotalClients when it finishes one.
#include <vector>

#include "platform/core/GameObject.h"

class CashRegisterQueue : public Engine::Behaviour<CashRegisterQueue> {
 public:
  int TotalClients = 0;
  std::vector<Engine::Ref<Engine::GameObject>> Clients;
};
