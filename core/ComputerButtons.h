#pragma once
// One catalogue tab of the shop computer; sits on the tab's button.
#include <vector>

#include "core/Link.h"
#include "core/ShopItem.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class ComputerButtons;

// The screen a tab shows its list on (the shop computer, built above).
class CatalogueScreen {
 public:
  virtual ~CatalogueScreen() = default;
  // Shows the tab's list, building its rows on first use.
  virtual void SpawnList(Engine::GameObject* Parent, Engine::GameObject* Content, Engine::GameObject* SpawnOBJ,
                         const std::vector<ShopItem>& Items, ComputerButtons* Holder) = 0;
};

class ComputerButtons : public Engine::Behaviour<ComputerButtons> {
 public:
  Link<CatalogueScreen> ControllerCOMP;  // the shop computer
  // The object carrying the tab's scrolling list view (a Ref to the view
  // component once the UI toolkit has one).
  Engine::Ref<Engine::GameObject> ScroolView;
  // The list's content node; its first child is the row template.
  Engine::Ref<Engine::GameObject> ContentContainer;
  std::vector<ShopItem> Items;  // in display order

  // A click on the tab shows its list, building the rows on first use.
  void TakeController();
  // What a click on the tab does; the computer opens on its first tab this way,
  // without replaying the tab's click sound.
  void Open();
};
