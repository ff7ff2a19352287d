// The card terminal's keypad: whatever keys are pressed on the real panel, a
// confirm either refuses and leaves the money and the open terminal alone, or
// takes exactly the bill once the entry reads as the bill does; and after any
// entry, clearing it and typing the bill still takes it.
// Input: two bytes of the bill in cents (1 to 20000), then one byte per key:
// 0-9 a digit, 10 the point, 11 the back key, 12 the confirm key.
#include <string>

#include "core/Wallet.h"
#include "customers/CardTerminal.h"
#include "customers/CashRegister.h"
#include "customers/CheckoutParts.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/StoreFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using Kestrovanil::Cents;
using Kestrovanil::Wallet;

using Fuzz::Press;

namespace {

// Types `text` on the keypad: its digits and points.
void Type(const CardTerminal::Parts& p, const std::string& text) {
  for (char c : text) Press(c == '.' ? p.PressDot : p.Digits[c - '0']);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::Store& store = Fuzz::TheStore();
  CashRegister& counter = *store.Counter;
  Fuzz::Input in(data, size);
  const int high = in.Byte();
  const Cents bill = Cents((high << 8 | in.Byte()) % 20000 + 1);
  const std::string billText = Checkout::BillText(bill);
  Wallet::SetBalance(100000);

  Engine::GameObject* customer = Fuzz::ServedCustomer(bill, false);
  counter.Terminal.Open(counter, CardTerminal::Way::Tap);
  FUZZ_CHECK(counter.Terminal.IsOpen());
  const CardTerminal::Parts p = CardTerminal::Find(counter.BankInput.Get());
  FUZZ_CHECK(p.FieldInformation);

  bool paid = false;
  while (!paid && !in.Empty()) {
    const int key = in.Byte() % 13;
    const std::string before = p.FieldInformation->GetText();
    const Cents cash = Wallet::Balance();
    if (key <= 9) Press(p.Digits[key]);
    else if (key == 10) Press(p.PressDot);
    else if (key == 11) Press(p.ResetValue);
    else Press(p.CheckValue);
    const std::string after = p.FieldInformation->GetText();
    FUZZ_CHECK(after.size() <= CardTerminal::kMaxEntry);
    if (key == 12 && !counter.Terminal.IsOpen()) {
      // Taken: only the bill as the bill reads, credited to the cent, once.
      FUZZ_CHECK(before == billText);
      Fuzz::CheckPaid(cash, bill);
      paid = true;
    } else {
      FUZZ_CHECK(counter.Terminal.IsOpen());
      FUZZ_CHECK(Wallet::Balance() == cash);
      if (key == 11) FUZZ_CHECK(after == before.substr(0, before.empty() ? 0 : before.size() - 1));
      if (key == 12) FUZZ_CHECK(after == before);
    }
  }
  if (!paid) {
    // Whatever was typed, the player can clear it and type the bill.
    const Cents cash = Wallet::Balance();
    while (!p.FieldInformation->GetText().empty()) Press(p.ResetValue);
    Type(p, billText);
    Press(p.CheckValue);
    FUZZ_CHECK(!counter.Terminal.IsOpen());
    Fuzz::CheckPaid(cash, bill);
  }
  Fuzz::SendAway(customer);
  return 0;
}
