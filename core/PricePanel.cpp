/*
 * Locates the price panel's widgets, turns typed text into a verdict with a price in whole cents,
 * and words the profit line. PriceEntry::Read is the one place where typed text becomes a price,
 * so UnitProfit uses it too and its line agrees with what the panel accepts. Show supplies cost
 * and market price, and each edit of the field then leads back to Refresh.
 */
#include "core/PricePanel.h"

#include <cctype>

#include "core/PembBackend.h"
#include "core/PembUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

// Any member may be null in the result, and all are when there is no panel, so test each before
// use.
PricePanel PricePanel::Find(PembUI* ui) {
  PricePanel p;
  if (!ui || !ui->PanelPrices) return p;
  p.Panel = ui->PanelPrices.Get();
  p.Field = p.Panel->GetComponentInChildren<Engine::InputField>(true);
  p.Confirm = p.Panel->GetComponentInChildren<Engine::Button>(true);
  if (Engine::GameObject* first = p.Panel->GetChild(0))
    if (Engine::GameObject* info = first->GetChild(1)) {
      if (Engine::GameObject* o = info->Find("Current Price")) p.Current = o->GetComponent<Engine::Text>();
      if (Engine::GameObject* o = info->Find("Market Price")) p.Market = o->GetComponent<Engine::Text>();
      if (Engine::GameObject* o = info->Find("Item Image")) p.Icon = o->GetComponent<Engine::Image>();
    }
  p.Profit = p.Panel->GetComponent<UnitProfit>();
  return p;
}

PriceEntry PriceEntry::Read(const std::string& text, Kestrovanil::Cents low, Kestrovanil::Cents high) {
  PriceEntry e;
  if (text.empty()) return e;
  // Letters are refused before parsing, so "1e5" never reaches the number parser. The unsigned
  // type matters because isalpha is undefined for negative values.
  for (unsigned char c : text)
    if (std::isalpha(c)) {
      e.Is = Verdict::Letters;
      return e;
    }
  float value = 0;
  if (!Kestrovanil::PembBackend::TryParseFloat(text, value)) {
    e.Is = Verdict::NotANumber;
    return e;
  }
  e.Cents = Kestrovanil::Wallet::FromDollars(value);
  // Cents stays set for refused prices, which Says relies on. The one-cent floor matters when the
  // band dips below zero: at a market price of 1.50 the later band is -50 to 150, and a typed 0 is
  // still TooLow.
  if (e.Cents > high) e.Is = Verdict::TooHigh;
  else if (e.Cents < low || e.Cents < 1) e.Is = Verdict::TooLow;
  else e.Is = Verdict::Fine;
  return e;
}

// Null does not mean accepted: Empty and NotANumber have no hint either, so compare Is with Fine.
const char* PriceEntry::Hint() const {
  switch (Is) {
    case Verdict::Letters: return "Enter only numeric value!";
    case Verdict::TooHigh: return "PRICE TOO HIGH, NO WAY TO DO IT!";
    case Verdict::TooLow: return "PRICE TOO LOW, NO WAY TO DO IT!";
    default: return nullptr;
  }
}

void UnitProfit::Awake() {
  if (!Field) return;
  // The listener holds a Ref and tests it on each call, since the field may outlive this
  // component.
  Engine::Ref<UnitProfit> me(this);
  Field->OnValueChanged.AddListener([me](const std::string&) {
    if (me) me->Refresh();
  });
}

void UnitProfit::Show(Kestrovanil::Cents cost, Kestrovanil::Cents market) {
  cost_ = cost;
  market_ = market;
  Refresh();
}

void UnitProfit::Refresh() {
  if (Label) Label->SetText(Says(Field ? Field->GetText() : std::string(), cost_, market_));
}

std::string UnitProfit::Says(const std::string& typed, Kestrovanil::Cents cost, Kestrovanil::Cents market) {
  using Kestrovanil::Wallet;
  const std::string atMarket = Wallet::General(market - cost) + "$";
  // Read as the panel reads a price, to the cent; the band does not matter here.
  const PriceEntry entry = PriceEntry::Read(typed, cost, market);
  if (entry.Is == PriceEntry::Verdict::Empty || entry.Is == PriceEntry::Verdict::Letters ||
      entry.Is == PriceEntry::Verdict::NotANumber)
    return "Earns " + atMarket + " a unit at the market price";
  // With cost 3.40, market 5.40 and "3.7" typed, 370 - 340 gives 0.3$ and 540 - 340 gives 2$.
  // Below cost the figure turns negative.
  return "Earns " + Wallet::General(entry.Cents - cost) + "$ a unit (" + atMarket + " at the market price)";
}
