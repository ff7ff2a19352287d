#pragma once
// A fixture the player works with the INTERACT button: a door, the store sign,
// the shop computer. It offers its own action, so the interaction pass needs
// to know nothing of what it is, and wires the button once while it is in view.
class PembController;

class Interactable {
 public:
  virtual ~Interactable() = default;
  // The press of INTERACT while it is in view. `store` may be null.
  virtual void Interact(PembController* store) = 0;
  // A hint shown when it is first offered; null for none.
  virtual const char* InteractHint() const { return nullptr; }
};
