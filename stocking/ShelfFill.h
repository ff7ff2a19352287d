#pragma once
// Filling a shelf row from the carried box, and the row's first-price panel.
// Sits on the store controller's object, whose HUD it reports to.
#include <vector>

#include "platform/core/GameObject.h"

class PembBox;
class PembController;
class TriggerShelf;

class ShelfFill : public Engine::Behaviour<ShelfFill> {
 public:
  Engine::Ref<PembController> Store;  // the HUD's hints, toasts and tutorial, set by the scene

  // Moves what fits of `Items` into the row's free `Solts`; the box's count and
  // the row's slots are saved in this frame. Ignored while the units of the last
  // fill are still on their way, which a second fill would count again.
  void SetSmoothTransform(std::vector<Engine::Ref<Engine::GameObject>> Items,
                          std::vector<Engine::Ref<Engine::GameObject>> Solts, PembBox* Box, TriggerShelf* Shelf);
  Engine::Sequence LoadingPosition(std::vector<Engine::Ref<Engine::GameObject>> Items,
                                   std::vector<Engine::Ref<Engine::GameObject>> Solts, int ElementsToProcess,
                                   Engine::Ref<PembBox> Box, Engine::Ref<TriggerShelf> Shelf);

 private:
  // The first price of a row, checked against the cost price of the units moved there.
  void PriceConfirm(float cost, Engine::Ref<TriggerShelf> shelf, std::vector<Engine::Ref<Engine::GameObject>> moved);
  bool moving_ = false;  // a fill's units are gliding to their slots
};
