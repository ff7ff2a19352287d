/*
 * Opens the shop computer in a launched store and gives the purchasing tests short ways to reach
 * its rows, buttons, tabs and basket. OpenComputer has to come first, as it sets the `computer`
 * pointer that Hint and Lines use without a check. Row finds a product by its label, and Control
 * and Quantity then search inside that row.
 */
#pragma once
// The store with its computer open.
#include "core/PembUI.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "purchasing/ComputerController.h"
#include "purchasing/DeliveryItems.h"
#include "tests/store/StoreWorld.h"

class ShopWorld : public StoreWorld {
 protected:
  void OpenComputer(float cash = 500) {
    Put("PembLauncher", std::string("done"));
    // Cash is saved in dollars, so the default of 500 is a wallet balance of 50000 cents.
    Put("CashValue", cash);
    Launch(0.3);
    Engine::FindObjectOfType<PembUI>(true)->PanelComputer->SetActive(true);
    Step();
    computer = Engine::FindObjectOfType<ComputerController>();
    ASSERT_NE(computer, nullptr);
  }
  // The first built row of the shown list whose name label reads `name`.
  Engine::GameObject* Row(const std::string& name) {
    for (auto* t : Engine::FindObjectsOfType<Engine::Text>())
      if (t->Owner()->Name == "ItemName" && t->GetText() == name) return t->Owner()->Parent();
    return nullptr;
  }
  Engine::Button* Control(Engine::GameObject* row, const char* name) {
    Engine::GameObject* o = row->FindDeep(name);
    // Null when the row has no such control, so a caller that clicks at once relies on the name
    // being right.
    return o ? o->GetComponent<Engine::Button>() : nullptr;
  }
  Engine::InputField* Quantity(Engine::GameObject* row) {
    return row->FindDeep("Quantity")->GetComponent<Engine::InputField>();
  }
  void ShowTab(const std::string& tab) {
    Find("Tab" + tab + "Button")->GetComponent<Engine::Button>()->Click();
    // A frame passes so that a following Row searches the new tab's list.
    Step();
  }
  std::string Hint() { return computer->InProcess->GetText(); }
  int Lines() { return int(computer->Basket().size()); }

  ComputerController* computer = nullptr;
};
