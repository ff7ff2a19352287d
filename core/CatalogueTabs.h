#pragma once
// The computer's catalogue tabs and the licence screen's tabs open alike.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

namespace CatalogueTabs {

// A click on the tab's own button opens the tab.
template <class Tab>
void ListenToClicks(Tab& tab) {
  auto* button = tab.Owner()->template GetComponent<Engine::Button>();
  if (!button) return;
  Engine::Ref<Tab> me(&tab);
  button->OnClick.AddListener([me] {
    if (me) me->Open();
  });
}

// Opens the tab through its controller, which builds its rows on first use.
template <class Tab, class Controller>
void Open(Tab& tab, Controller* controller) {
  if (!controller || !tab.ContentContainer) return;
  controller->SpawnList(tab.ScroolView.Get(), tab.ContentContainer.Get(), tab.ContentContainer->GetChild(0), tab.Items,
                        &tab);
}

// Hides the tab's list, scrolled back to its top for the next time it opens.
template <class Tab>
void ResetList(Tab& tab) {
  if (!tab.ScroolView) return;
  if (auto* scroll = tab.ScroolView->template GetComponent<Engine::ScrollRect>())
    scroll->SetVerticalNormalizedPosition(1);
  tab.ScroolView->SetActive(false);
}

// Notes each tab holder's name (rows are built once per holder), wires the tabs
// and opens the first.
template <class Tab>
void Wire(std::vector<Engine::Ref<Tab>>& tabs, std::vector<std::string>& originalNames) {
  for (auto& tab : tabs)
    if (tab && tab->Owner()->Parent()) originalNames.push_back(tab->Owner()->Parent()->Name);
  for (auto& tab : tabs)
    if (tab) tab->TakeController();
  if (!tabs.empty() && tabs[0]) tabs[0]->Open();
}

}  // namespace CatalogueTabs
