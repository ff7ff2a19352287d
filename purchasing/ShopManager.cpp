/*
 * Builds a tab's licence rows on first use, sells licences from them and takes the rows down when
 * the screen is disabled. A row's buy button leads to BuyLicense, which tests the stored values
 * through Refusal, takes the cash, records the licence and closes the screen. The "+" on a tab
 * holder's name is the shared sign that its rows exist, and OnDisable removes it by restoring the
 * old names, so the next opening builds rows from the values stored by then.
 */
#include "purchasing/ShopManager.h"

#include <algorithm>
#include <limits>

#include "core/CatalogueTabs.h"
#include "core/Milestones.h"
#include "core/PembController.h"
#include "core/PembBackend.h"
#include "core/PembRef.h"
#include "core/StoreProgress.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "purchasing/ComputerController.h"
#include "purchasing/TextFormatting.h"

using Engine::GameObject;
using Kestrovanil::PembBackend;
using Kestrovanil::Wallet;

namespace {

void SetLabel(GameObject* o, const std::string& text) {
  if (auto* t = o ? o->GetComponentInChildren<Engine::Text>(true) : nullptr) t->SetText(text);
}
// "Adding": the buy controls (first two children) while not owned, the owned mark (third) once owned.
void ShowOwned(GameObject* row, bool owned) {
  GameObject* adding = row ? row->FindDeep("Adding") : nullptr;
  if (!adding) return;
  for (int i : {0, 1})
    if (GameObject* c = adding->GetChild(i)) c->SetActive(!owned);
  if (GameObject* c = adding->GetChild(2)) c->SetActive(owned);
}

}  // namespace

// ---------------------------------------------------------------- tabs

void ManageButtons::TakeController() { CatalogueTabs::ListenToClicks(*this); }

void ManageButtons::Open() { CatalogueTabs::Open(*this, ManagerCOMP.Get()); }

// Has to run before any rows are built: OnDisable writes OriginalNames back, and a name taken
// later would already carry the "+".
void ShopManager::Enabled() { CatalogueTabs::Wire(COMP, OriginalNames); }

void ShopManager::SpawnList(GameObject* Parent, GameObject* Content, GameObject* SpawnOBJ,
                            std::vector<LicenseItem>& Items, ManageButtons* Holder) {
  for (auto& tab : COMP)
    if (tab) CatalogueTabs::ResetList(*tab);
  GameObject* holder = Holder ? Holder->Owner()->Parent() : nullptr;
  // A second click finds the "+" and reuses the rows instead of adding them twice. When Content or
  // SpawnOBJ is missing, no mark is set, so a later call can still build.
  if (holder && holder->Name.find('+') == std::string::npos && Content && SpawnOBJ) {
    for (size_t i = 0; i < Items.size(); ++i) BuildRow(Content, SpawnOBJ, Items[i], int(i));
    holder->Name += "+";
  }
  if (Parent) Parent->SetActive(true);
}

void ShopManager::BuildRow(GameObject* content, GameObject* tmpl, LicenseItem& item, int index) {
  GameObject* row = Engine::Instantiate(tmpl, content);
  row->SetLocalScale(tmpl->LocalScale());
  ModesData.emplace_back(row);
  SetLabel(row->FindDeep("ItemName"), item.NameItem);
  if (GameObject* desc = row->FindDeep("ItemDescription")) {
    SetLabel(desc, item.DescriptionItem);
    if (auto* format = desc->GetComponent<TextFormatting>()) format->CallStart(item.DescriptionItem);
  }
  SetLabel(row->FindDeep("Level"), "Required Store Level : " + std::to_string(item.Level));
  GameObject* adding = row->FindDeep("Adding");
  // The label goes through the same FromDollars conversion as the charge in BuyLicense, so the
  // price shown and the price paid round alike.
  if (adding) SetLabel(adding->GetChild(1), Wallet::General(Wallet::FromDollars(item.PriceItem)) + "$");
  const int stored = Engine::Prefs::GetInt(item.NameItem);
  Engine::Log::Info(item.NameItem + std::to_string(stored) + std::to_string(index) + "LiscenseNo");
  if (IsOwned(item, index)) item.Owned = true;
  if (GameObject* buy = adding ? adding->FindDeep("purchaseLicense") : nullptr)
    if (auto* button = buy->GetComponent<Engine::Button>()) {
      // The listener holds Refs and tests them, so a click does nothing once the manager or the
      // row is gone. The entry is a copy from the time the row was built, and its Owned value can
      // be out of date by the click.
      Engine::Ref<ShopManager> me(this);
      Engine::Ref<GameObject> rowRef(row);
      const LicenseItem entry = item;
      button->OnClick.AddListener([me, rowRef, entry] {
        if (me && rowRef) me->BuyLicense(entry, rowRef.Get());
      });
    }
  ShowOwned(row, item.Owned);
  row->SetActive(true);
}

// The index is the place within the tab, so reordering Items changes which licence counts as owned
// without a purchase.
bool ShopManager::IsOwned(const LicenseItem& item, int index) {
  // A bought licence stores the count it made, never 0. It used to count as
  // owned only when that count matched its place, so one bought out of order
  // was offered, and paid for, again.
  return index == 0 || Engine::Prefs::GetInt(item.NameItem) != 0;
}

// The first failing test supplies the message, so a player short of both level and cash hears
// about the level. The test for the largest count keeps the count + 1 in BuyLicense from
// overflowing. As an example of the step rule, a level 4 licence is refused at count 1 (4 > 3) and
// passes at count 2 (4 > 4 is false).
std::string ShopManager::Refusal(const LicenseItem& item, float storeLevel, int count, Kestrovanil::Cents cash) {
  if (item.Owned) return "License already owned.";
  if (count == std::numeric_limits<int32_t>::max()) return "No more licenses can be bought.";
  if (storeLevel < float(item.Level)) return "Required store level " + std::to_string(item.Level);
  // At most one step past the licences bought (Level - 1 <= count + 1), without overflow.
  if (int64_t(item.Level) > int64_t(count) + 2) return "Buy the licenses before this one first.";
  if (cash < Wallet::FromDollars(item.PriceItem)) return "NO ENOUGH MONEY.";
  return "";
}

void ShopManager::BuyLicense(const LicenseItem& information, GameObject* row) {
  const float storeLevel = Kestrovanil::StoreProgress::Level();
  const Kestrovanil::Cents cash = Wallet::Balance();
  // A count below zero (a damaged save) would make a bought licence store 0, which reads as not bought.
  const int count = std::max(0, Engine::Prefs::GetInt(PembRef::Liscense));
  Engine::Log::Info("Store value " + PembBackend::FormatFloat(storeLevel));
  Engine::Log::Info("License value " + std::to_string(count));
  Engine::Log::Info("Required value " + std::to_string(information.Level));
  // Ownership is read again here because the button's copy does not change after a purchase, and a
  // second click on the same row would otherwise be charged.
  LicenseItem live = information;
  live.Owned = information.Owned || Engine::Prefs::GetInt(information.NameItem) != 0;
  const std::string why = Refusal(live, storeLevel, count, cash);
  // TrySpend runs only when there is no refusal, so a refused click costs nothing. Past this block
  // there is no early return: once the cash is taken, the licence is recorded.
  if (!why.empty() || !Wallet::TrySpend(Wallet::FromDollars(information.PriceItem), "licence")) {
    if (controller) controller->Hint(why.empty() ? "NO ENOUGH MONEY." : why);
    return;
  }

  // The count and the licence's own key get the same number: with 2 bought before, both become 3.
  // As count is at least 0, the licence's value is never 0, which is what IsOwned relies on.
  const int next = count + 1;
  Engine::Prefs::SetInt(PembRef::Liscense, next);
  Engine::Prefs::SetInt(information.NameItem, next);
  Engine::Log::Info("Name " + information.NameItem + ": Value " + std::to_string(next));
  ShowOwned(row, true);
  if (ComputerController* computer = controller.Get(); computer && computer->Store && computer->Store->Goals)
    computer->Store->Goals->OnLicenceBought(next);

  // The catalogue is rebuilt with the new locks the next time the computer opens.
  if (ComputerController* computer = controller.Get()) {
    computer->OpenShop(false);
    if (computer->PanelCustomize) computer->PanelCustomize->SetActive(false);
    computer->Owner()->SetActive(false);
  }
  Owner()->SetActive(false);
}

// ---------------------------------------------------------------- reset

void ShopManager::OnDisable() {
  Engine::Log::Info(std::to_string(COMP.size()));
  for (size_t i = 0; i < COMP.size(); ++i) {
    ManageButtons* tab = COMP[i].Get();
    if (!tab) continue;
    // Restoring the name drops the "+". If Enabled has stored no name for this tab, the holder
    // keeps the one it has.
    if (GameObject* holder = tab->Owner()->Parent(); holder && i < OriginalNames.size())
      holder->Name = OriginalNames[i];
    // Starts at 1 because child 0 is the template the next build copies. The rising index counts
    // on Destroy leaving the child list as it is during the loop.
    if (GameObject* content = tab->ContentContainer.Get())
      for (int c = 1; c < content->ChildCount(); ++c) Engine::Destroy(content->GetChild(c));
    CatalogueTabs::ResetList(*tab);
  }
  // Must follow the loop, which still needs OriginalNames.
  ClearAllBasket();
}

void ShopManager::ClearAllBasket() {
  ModesData.clear();
  OriginalNames.clear();
}
