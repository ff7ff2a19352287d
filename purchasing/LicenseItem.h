#pragma once
// One product licence as the licence screen lists it; authored per tab.
#include <cstdint>
#include <string>

struct LicenseItem {
  std::string NameItem;         // also the store key of its ownership value
  std::string DescriptionItem;  // may hold "<br>" and colour tags
  float PriceItem = 0;          // in cash
  int32_t Level = 1;            // store level required
  bool Owned = false;           // set from the stored value; code never clears it
};
