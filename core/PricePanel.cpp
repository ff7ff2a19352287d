/*
 * Gathers pointers into the price panel by walking its children; a part that is not found stays
 * null, so a caller has to test each one it uses.
 */
#include "core/PricePanel.h"

#include "core/PembUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

PricePanel PricePanel::Find(PembUI* ui) {
  PricePanel p;
  if (!ui || !ui->PanelPrices) return p;
  p.Panel = ui->PanelPrices.Get();
  p.Field = p.Panel->GetComponentInChildren<Engine::InputField>(true);
  p.Confirm = p.Panel->GetComponentInChildren<Engine::Button>(true);
  // The texts and the icon need both child levels; without them the panel, field and button are
  // still returned.
  if (Engine::GameObject* first = p.Panel->GetChild(0))
    if (Engine::GameObject* info = first->GetChild(1)) {
      if (Engine::GameObject* o = info->Find("Current Price")) p.Current = o->GetComponent<Engine::Text>();
      if (Engine::GameObject* o = info->Find("Market Price")) p.Market = o->GetComponent<Engine::Text>();
      if (Engine::GameObject* o = info->Find("Item Image")) p.Icon = o->GetComponent<Engine::Image>();
    }
  return p;
}
