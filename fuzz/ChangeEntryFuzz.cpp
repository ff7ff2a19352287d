// The cash drawer's counted change: whatever notes, coins and resets are
// pressed on the real panel, a confirm either refuses and leaves the money and
// the open drawer alone, or takes exactly the bill when the counted change is
// what is due; and after any count, a reset and the right change still close it.
// Input: two bytes of the bill in cents (1 to 20000), then one byte per key:
// 0-4 a note (1, 5, 10, 20, 50), 5-9 a coin (1, 5, 10, 25, 50 cents), 10 reset,
// 11 confirm.
#include "core/Wallet.h"
#include "customers/CashDrawer.h"
#include "customers/CashRegister.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/StoreFixture.h"
#include "platform/ui/Button.h"

using Kestrovanil::Cents;
using Kestrovanil::Wallet;

using Fuzz::Press;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::Store& store = Fuzz::TheStore();
  CashRegister& counter = *store.Counter;
  Fuzz::Input in(data, size);
  const int high = in.Byte();
  const Cents bill = Cents((high << 8 | in.Byte()) % 20000 + 1);
  Wallet::SetBalance(100000);

  Engine::GameObject* customer = Fuzz::ServedCustomer(bill, true);
  counter.Drawer.Open(counter);
  FUZZ_CHECK(counter.Drawer.IsOpen());
  const Cents due = counter.Drawer.ChangeDue();
  FUZZ_CHECK(due > 0 && counter.Drawer.Handed() - due == bill);
  const CashDrawer::Parts p = CashDrawer::Find(counter);

  bool paid = false;
  while (!paid && !in.Empty()) {
    const int key = in.Byte() % 12;
    const Cents counted = CashDrawer::Counted(counter);
    const Cents cash = Wallet::Balance();
    if (key < 5) Press(p.Notes[key]);
    else if (key < 10) Press(p.Coins[key - 5]);
    else if (key == 10) Press(p.Reset);
    else Press(p.Confirm);
    if (key == 11 && !counter.Drawer.IsOpen()) {
      // Taken: only the change due, and the store keeps the bill, once.
      FUZZ_CHECK(counted == due);
      Fuzz::CheckPaid(cash, bill);
      paid = true;
    } else {
      FUZZ_CHECK(counter.Drawer.IsOpen());
      FUZZ_CHECK(Wallet::Balance() == cash);
      if (key == 10) FUZZ_CHECK(CashDrawer::Counted(counter) == 0);
      if (key == 11) FUZZ_CHECK(counted != due && CashDrawer::Counted(counter) == counted);
      if (key < 10) FUZZ_CHECK(CashDrawer::Counted(counter) > counted);
    }
  }
  if (!paid) {
    // Whatever was counted, a reset and the change in the fewest pieces close the sale.
    const Cents cash = Wallet::Balance();
    Press(p.Reset);
    Cents left = due;
    for (int i = 4; i >= 0; --i)
      for (; left >= CashDrawer::kNotes[i] * 100; left -= CashDrawer::kNotes[i] * 100) Press(p.Notes[i]);
    for (int i = 4; i >= 0; --i)
      for (; left >= CashDrawer::kCoins[i]; left -= CashDrawer::kCoins[i]) Press(p.Coins[i]);
    FUZZ_CHECK(CashDrawer::Counted(counter) == due);
    Press(p.Confirm);
    FUZZ_CHECK(!counter.Drawer.IsOpen());
    Fuzz::CheckPaid(cash, bill);
  }
  Fuzz::SendAway(customer);
  return 0;
}
