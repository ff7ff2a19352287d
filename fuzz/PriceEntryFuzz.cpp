// The price entry of a stocked row: whatever is typed (or set by code) in the
// price field, confirming either changes nothing or sets one price inside the
// band, to the cent, to the labels, every unit of the row and its slot records.
// Input: a byte (odd: typed through the field's filter, even: set as it is),
// then the entry's text.
#include <string>

#include "core/PembBackend.h"
#include "core/PembController.h"
#include "core/PembUI.h"
#include "core/PricePanel.h"
#include "core/StoreRecords.h"
#include "core/Wallet.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/StoreFixture.h"
#include "platform/core/Prefs.h"
#include "platform/ui/InputField.h"
#include "player/Actions.h"
#include "player/PembCharacter.h"
#include "stocking/ItemInfo.h"
#include "stocking/PembShelf.h"
#include "stocking/TriggerShelf.h"

using Kestrovanil::PembBackend;

namespace {

constexpr int kUnits = 3;
constexpr float kMarket = 4.2f;
const std::string kPrice = "3";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::Store& store = Fuzz::TheStore();
  Fuzz::Input in(data, size);
  const bool typed = in.Byte() & 1;
  const std::string entry(in.Rest());

  PembShelf* shelf = Fuzz::CopyShelf(Kestrovanil::StoreRecords::DefaultShelfRecord);
  TriggerShelf* row = shelf->Shelfs[0].Get();
  for (int i = 0; i < kUnits; ++i) {
    const std::string slot = row->SlotsMenu[size_t(i)]->Name;
    Engine::Prefs::SetString(row->SlotKey(row->SlotsMenu[size_t(i)].Get()),
                             slot + "/cereal/Cereal General Shelf Box/active/" + kPrice + "/4.2");
  }
  row->LoadShelfData();
  FUZZ_CHECK(row->TotalItems() == kUnits && row->PriceText() == kPrice);

  PlayerActions::OpenPrice(*store.Player, *row);
  PricePanel panel = PricePanel::Find(store.Controller->UIController.Get());
  FUZZ_CHECK(panel.Panel && panel.Panel->ActiveSelf() && panel.Field);
  if (typed) panel.Field->TypeReplacing(entry);
  else panel.Field->SetText(entry);
  const std::string text = panel.Field->GetText();
  PlayerActions::ConfirmPrice(*store.Player, *row, kMarket);

  const std::string label = row->PriceText();
  float price = 0;
  const bool accepted = !panel.Panel->ActiveSelf();
  if (accepted) {
    // The band and the labels are in whole cents, as the till bills them.
    FUZZ_CHECK(PembBackend::TryParseFloat(text, price));
    const Kestrovanil::Cents cents = Kestrovanil::Wallet::FromDollars(price);
    const Kestrovanil::Cents top = Kestrovanil::Wallet::FromDollars(kMarket);
    FUZZ_CHECK(cents <= top && cents >= top - 200 && cents > 0);
    FUZZ_CHECK(label == Kestrovanil::Wallet::General(cents));
  } else {
    FUZZ_CHECK(label == kPrice);  // refused: nothing changed
  }
  FUZZ_CHECK(row->TotalItems() == kUnits);
  for (auto& slot : row->SlotsMenu) {
    const std::string saved = Engine::Prefs::GetString(row->SlotKey(slot.Get()));
    auto fields = Kestrovanil::StoreRecords::SplitFields(saved);
    if (slot->ChildCount() == 0) continue;
    FUZZ_CHECK(fields.size() >= 6 && fields[4] == label);
    // Units carry the price as shown.
    float shown = 0;
    FUZZ_CHECK(PembBackend::TryParseFloat(label, shown));
    FUZZ_CHECK(slot->GetChild(0)->GetComponent<ItemInfo>()->Priceitem == shown);
  }

  panel.Panel->SetActive(false);
  Fuzz::Discard(shelf);
  return 0;
}
