/*
 * Runs the shared click action even without a store, then shows the computer panel if controller,
 * UI and panel exist.
 */
#include "player/ComputerTerminal.h"

#include "core/PembController.h"
#include "core/PembUI.h"
#include "player/Actions.h"

void ComputerTerminal::Interact(PembController* store) {
  PlayerActions::Click(store);
  PembUI* ui = store ? store->UIController.Get() : nullptr;
  if (ui && ui->PanelComputer) ui->PanelComputer->SetActive(true);
}
