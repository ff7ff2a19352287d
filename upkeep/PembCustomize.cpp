/*
 * Sells one store expansion and keeps its two buttons in step with the purchase. The stored "done"
 * value under the expansion's key is the only record of ownership, and both the buttons and the
 * refusal rules read it. A purchase runs in a fixed order: check, charge, store the key, then
 * update the room, buttons and goals.
 */
#include "upkeep/PembCustomize.h"

#include "core/Milestones.h"
#include "core/PembBackend.h"
#include "core/PembController.h"
#include "core/PembRef.h"
#include "core/Wallet.h"
#include "core/StoreProgress.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "purchasing/ComputerController.h"

using Kestrovanil::PembBackend;
using Kestrovanil::Wallet;

namespace {
bool Done(const std::string& key) { return PembBackend::GetValueFromString(key) == "done"; }
void Show(const Engine::Ref<Engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

bool PembCustomize::IsBought() const {
  return (ExpandOne && Done(PembRef::ExpandBoxOne)) || (ExpandTwo && Done(PembRef::ExpandBoxTwo));
}

void PembCustomize::Awake() {
  Show(BtnDone, false);
  if (IsBought()) {
    Show(BtnShop, false);
    Show(BtnDone, true);
  }
}

void PembCustomize::MarkBought() {
  if (Store) Store->UpdateBoxsRoom();
  Show(BtnShop, false);
  Show(BtnDone, true);
}

// The first failing rule gives the message, so an owned offer says so even when level or cash is
// also short. Price is in dollars and is converted before it is compared with cents.
std::string PembCustomize::Refusal(float storeLevel, Kestrovanil::Cents cash) const {
  if (IsBought()) return "Already bought.";
  if (ExpandTwo && !Done(PembRef::ExpandBoxOne)) return "Buy the first expansion first.";
  if (storeLevel < float(LevelTarget)) return "Required store level " + std::to_string(LevelTarget);
  if (cash < Wallet::FromDollars(Price)) return "NO ENOUGH MONEY.";
  return "";
}

void PembCustomize::ExpandStore() {
  if (!ExpandOne && !ExpandTwo) return;
  const float level = Kestrovanil::StoreProgress::Level();
  if (ExpandOne) {
    Engine::Log::Info("Called1");
    if (level >= float(LevelTarget)) Engine::Log::Info("Called2");
  }
  // Owned by its flag: a bought expansion is never sold again, whichever
  // control asks.
  std::string why = Refusal(level, Wallet::Balance());
  // The charge is attempted only when no rule refused, and a failed charge becomes a refusal too,
  // so nothing is unlocked without payment.
  if (why.empty() && !Wallet::TrySpend(Wallet::FromDollars(Price), ExpandOne ? "first expansion" : "second expansion"))
    why = "NO ENOUGH MONEY.";
  if (!why.empty()) {
    if (Computer) Computer->Hint(why);
    return;
  }
  if (ExpandOne) Engine::Log::Info("Called3");
  // Stored before MarkBought, so the store controller and the goals are called with the purchase
  // already on record.
  Engine::Prefs::SetString(ExpandOne ? PembRef::ExpandBoxOne : PembRef::ExpandBoxTwo, "done");
  MarkBought();
  if (ExpandOne) Engine::Log::Info("Called5");
  if (Store && Store->Goals) Store->Goals->OnHallOpened(ExpandOne ? 1 : 2);
}
