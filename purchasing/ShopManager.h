#pragma once
// The licence screen reached from the shop computer. Each licence bought adds
// one to the licence count, which opens the catalogue rows of that level.
#include <string>
#include <vector>

#include "core/Wallet.h"
#include "platform/core/GameObject.h"
#include "purchasing/LicenseItem.h"
#include "purchasing/ManageButtons.h"

class ComputerController;

class ShopManager : public Engine::Behaviour<ShopManager> {
 public:
  std::vector<Engine::Ref<ManageButtons>> COMP;  // tabs in order; the first is the default
  std::vector<Engine::Ref<Engine::GameObject>> ModesData;  // the built rows
  std::vector<std::string> OriginalNames;                  // tab-holder names at Enabled
  Engine::Ref<ComputerController> controller;

  // For the control that opens the screen: binds the tabs and shows the first.
  void Enabled();
  void SpawnList(Engine::GameObject* Parent, Engine::GameObject* Content, Engine::GameObject* SpawnOBJ,
                 std::vector<LicenseItem>& Items, ManageButtons* Holder);
  void ClearAllBasket();
  // Leaving the screen puts the tabs back as they were before Enabled.
  void OnDisable() override;

  // Why a licence may not be bought now, or "" when it may: it is not owned,
  // the store level reaches it, it is at most one step past the licences
  // already bought, and the cash covers it.
  static std::string Refusal(const LicenseItem& item, float storeLevel, int count, Kestrovanil::Cents cash);
  static bool CanBuy(const LicenseItem& item, float storeLevel, int count, Kestrovanil::Cents cash) {
    return Refusal(item, storeLevel, count, cash).empty();
  }
  // Owned by its stored value, whatever place it was bought in; the first
  // licence of a tab comes with the store.
  static bool IsOwned(const LicenseItem& item, int index);

 private:
  void BuildRow(Engine::GameObject* content, Engine::GameObject* tmpl, LicenseItem& item, int index);
  void BuyLicense(const LicenseItem& information, Engine::GameObject* row);
};
