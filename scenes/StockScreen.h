#pragma once
// The stock at a glance: the computer's stock screen and the empty mark over
// each shelf row's price tag.
#include "platform/core/GameObject.h"

class PembUI;
class StockPanel;
class TriggerShelf;

namespace Scenes {

// Puts the row's memory and its "EMPTY" mark (a world label just above the
// price tag) on a furniture template's row.
void AddRowGlance(TriggerShelf& row);
// Lets empty marks show across the store, beyond a price tag's reach.
void ShowEmptyMarksFar();
// Builds "PanelStock" on the shop computer and its STOCK button beside the catalogue's tabs.
StockPanel* AddStockScreen(PembUI& ui);

}  // namespace Scenes
