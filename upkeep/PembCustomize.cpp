#include "upkeep/PembCustomize.h"

#include "core/PembBackend.h"
#include "core/PembController.h"
#include "core/PembRef.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"

using Kestrovanil::PembBackend;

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
  if (auto* c = Engine::FindObjectOfType<PembController>(true)) c->UpdateBoxsRoom();
  Show(BtnShop, false);
  Show(BtnDone, true);
}

void PembCustomize::ExpandStore() {
  // Its buy control is hidden once bought; a stray call must not charge twice.
  if (IsBought()) return;
  const float level = PembBackend::GetValueFromFloat(PembRef::StoreLevel);
  const float cash = PembBackend::GetValueFromFloat(PembRef::CashValue);
  const bool levelOk = level >= float(LevelTarget);
  const bool cashOk = cash >= float(Price);
  if (ExpandOne) {
    Engine::Log::Info("Called1");
    if (levelOk) {
      Engine::Log::Info("Called2");
      if (cashOk) {
        Engine::Log::Info("Called3");
        // Kept as an exact float, the way every other cash writer stores it.
        Engine::Prefs::SetFloat(PembRef::CashValue, cash - float(Price));
        Engine::Prefs::SetString(PembRef::ExpandBoxOne, "done");
        MarkBought();
        Engine::Log::Info("Called5");
      }
    }
  }
  if (ExpandTwo && levelOk && cashOk && Done(PembRef::ExpandBoxOne)) {
    Engine::Prefs::SetFloat(PembRef::CashValue, cash - float(Price));
    Engine::Prefs::SetString(PembRef::ExpandBoxTwo, "done");
    MarkBought();
  }
}
