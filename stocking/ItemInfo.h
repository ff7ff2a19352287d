#pragma once
// What one product unit carries from delivery to the customer's bill.
#include <string>

#include "platform/core/Component.h"

class ItemInfo : public Engine::Behaviour<ItemInfo> {
 public:
  float Priceitem = 0;    // cost price in a box, selling price on a shelf
  float MarketPrice = 0;  // 0 until the unit has been on a shelf
  std::string ItemName;
  std::string IDInstance;  // not used
  std::string IconItem;    // sprite name

  void Start() override;  // a collider if it has none
  void OnTriggerEnter(Engine::Collider& other) override;  // the checkout scanner
};
