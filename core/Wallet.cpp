/*
 * Converts between the dollars held in preferences and whole cents, and does every sum in cents.
 * Spending and earning each read the stored balance, work out the new one and write it back, so no
 * copy is held in memory between calls. The text forms all build on one two-decimal formatter.
 */
#include "core/Wallet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>

#include "core/PembRef.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"

namespace Kestrovanil {

Cents Wallet::FromDollars(double dollars) {
  // NaN would pass through the clamp below unchanged and has no cent value, so it counts as no
  // money, as do the infinities.
  if (!std::isfinite(dollars)) return 0;
  // A damaged save can hold any float; the cents saturate instead of overflowing.
  constexpr double kTop = 9.0e18;
  return Cents(std::llround(std::clamp(dollars * 100.0, -kTop, kTop)));
}

double Wallet::ToDollars(Cents value) { return double(value) / 100.0; }

// Read and written whole: a float's cents go wrong from about 83,886.
Cents Wallet::Balance() { return FromDollars(Engine::Prefs::GetDouble(PembRef::CashValue)); }

void Wallet::SetBalance(Cents value) { Engine::Prefs::SetDouble(PembRef::CashValue, ToDollars(value)); }

bool Wallet::CanAfford(Cents price) { return price >= 0 && Balance() >= price; }

bool Wallet::TrySpend(Cents price, std::string_view reason) {
  if (!CanAfford(price)) {
    Engine::Log::Info(std::string("Not enough cash for ") + std::string(reason) + ": " + Plain(price));
    return false;
  }
  SetBalance(Balance() - price);
  return true;
}

void Wallet::Earn(Cents amount, std::string_view reason) {
  if (amount < 0) {
    Engine::Log::Error(std::string("Refused a negative earning for ") + std::string(reason));
    return;
  }
  const Cents balance = Balance();
  SetBalance(amount > std::numeric_limits<Cents>::max() - balance ? std::numeric_limits<Cents>::max()
                                                                   : balance + amount);
}

std::string Wallet::Plain(Cents value) {
  const bool negative = value < 0;
  // Negating in unsigned arithmetic also works for the lowest Cents value, which has no positive
  // counterpart. -310 becomes 310 and prints as "-3.10".
  const unsigned long long v = negative ? 0ull - (unsigned long long)value : (unsigned long long)value;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%llu.%02llu", negative ? "-" : "", v / 100, v % 100);
  return buf;
}

std::string Wallet::General(Cents value) {
  // The point stops the zero stripping: 1000 goes "10.00", "10.", "10", never "1".
  std::string text = Plain(value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string Wallet::Label(Cents value) { return Plain(value) + "$"; }

}  // namespace Kestrovanil
