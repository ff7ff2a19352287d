#pragma once
// The shop computer's monitor in the store room: INTERACT opens its screen.
#include "core/Interactable.h"
#include "platform/core/Component.h"

class ComputerTerminal : public Engine::Behaviour<ComputerTerminal>, public Interactable {
 public:
  void Interact(PembController* store) override;
  const char* InteractHint() const override { return "Buy some product and shelf!"; }
};
