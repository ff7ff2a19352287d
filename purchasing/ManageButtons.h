#pragma once
// One tab of the licence screen; sits on the tab's button, whose parent (the
// tab holder) carries the built-marker "+" once its rows exist.
#include <vector>

#include "platform/core/GameObject.h"
#include "purchasing/LicenseItem.h"

class ShopManager;

class ManageButtons : public Engine::Behaviour<ManageButtons> {
 public:
  Engine::Ref<ShopManager> ManagerCOMP;
  Engine::Ref<Engine::GameObject> ScroolView;        // the tab's list view
  Engine::Ref<Engine::GameObject> ContentContainer;  // first child: the row template
  std::vector<LicenseItem> Items;                    // in display order

  // A click on the tab shows its list, building the rows on first use.
  void TakeController();
  void Open();  // what a click on the tab does, without its click sound
};
