#pragma once
// The computer's stock screen: every shelf row with its product, the units
// left and the piece it stands on, fewest first; REORDER puts boxes for the
// low rows into the basket, through the basket's own rules.
#include <string>
#include <vector>

#include "core/ShopItem.h"
#include "platform/core/GameObject.h"

class ComputerController;

class StockPanel : public Engine::Behaviour<StockPanel> {
 public:
  Engine::Ref<ComputerController> Computer;  // set by the scene
  Engine::Ref<Engine::GameObject> Content;  // the list; its first child is the row template

  void OnEnable() override;  // the list as the shelves stand now
  // Rebuilds the list's rows.
  void Refresh();
  // Adds one basket line a box for what is low, lowest rows first; the
  // computer's hint line says why when nothing or not all of it goes in.
  void Reorder();

  // The catalogue row's "goes on" and box-profit lines (nodes "GoesOn", "BoxProfit").
  static void DressCatalogueRow(Engine::GameObject* row, const ShopItem& item,
                                const std::vector<const ShopItem*>& catalogue);
};
