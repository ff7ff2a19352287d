#pragma once
// Filling a shelf row from the carried box, and the row's first-price panel.
// Sits on the store controller's object, whose HUD it reports to.
#include <string>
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

  // Every filled row without a price keeps its own first price pending, asked
  // in its own band, until it is set: the one price panel shows the newest,
  // and the others come back in turn, also after another panel took the screen.
  bool AwaitsFirstPrice(const TriggerShelf& row) const;
  void AskFirstPrice(TriggerShelf& row);
  // The price panel now shows another row's price: the first price waits for it to close.
  void PanelTaken();

  void Update() override;

 private:
  struct Pending {
    Engine::Ref<TriggerShelf> Row;
    float Cost = 0;    // what the band starts at: the box may be in the bin before the price is set
    std::string Icon;
    std::vector<Engine::Ref<Engine::GameObject>> Moved;  // snapped home when a price is refused
  };
  Pending* PendingFor(const TriggerShelf* row);
  // Shows the panel asking for `e`'s first price.
  void Ask(Pending& e);
  // Asks for the newest pending row's price; false when none is pending.
  bool AskNext();
  // The first price of a row, checked against the cost price of the units moved there.
  void PriceConfirm(Engine::Ref<TriggerShelf> shelf);
  bool moving_ = false;  // a fill's units are gliding to their slots
  std::vector<Pending> pending_;  // the newest last
  bool asked_ = false;                // the price panel shows a first price
  Engine::Ref<TriggerShelf> asking_;  // the row it asks about
};
