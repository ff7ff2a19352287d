#pragma once
// The store's cash. Money is counted in whole cents so that a bill of
// 12 x 2.20 is exactly 26.40 and a label never reads "8.099999$". The key
// "CashValue" keeps its float kind for existing saves, read and written at
// double precision (exact to the cent far beyond any store's takings); the
// wallet is the only code that reads or writes it, and every amount crosses it
// as cents.
#include <cstdint>
#include <string>
#include <string_view>

namespace Kestrovanil {

using Cents = int64_t;

class Wallet {
 public:
  Wallet() = delete;

  // The balance, the stored dollars rounded to the nearest cent.
  static Cents Balance();
  // Overwrites the balance (first launch, tests).
  static void SetBalance(Cents value);
  static bool CanAfford(Cents price);
  // Takes `price` when the balance covers it and returns true; otherwise
  // changes nothing and returns false. `reason` names the spend in the log.
  // A negative price is refused.
  static bool TrySpend(Cents price, std::string_view reason);
  // Adds a non-negative amount (sales, rewards); `reason` names it in the log.
  static void Earn(Cents amount, std::string_view reason);

  // Dollars as the catalogue and the old key hold them, rounded to the cent.
  static Cents FromDollars(double dollars);
  static double ToDollars(Cents value);
  // "12.50$", the cash label's form; a negative balance reads "-3.10$".
  static std::string Label(Cents value);
  // Two decimals without a currency sign: "12.50".
  static std::string Plain(Cents value);
  // The shortest exact form, as prices are shown: "26.4", "9", "0.05".
  static std::string General(Cents value);
};

}  // namespace Kestrovanil
