#pragma once
// The computer's catalogue tabs and the licence screen's tabs open alike.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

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
