#pragma once
// Catalogue entries and delivery lines, shared by the restore of saved boxes,
// the price panel, the shop computer, the delivery and the licences.
// Sprites are kept by name until the UI toolkit's sprite type is in; the
// name is also what the store records keep as the icon name.
#include <cstdint>
#include <string>

#include "core/Wallet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// One catalogue entry, authored per tab.
struct ShopItem {
  std::string NameItem;
  std::string DescriptionItem;  // appended to the name of counted orders
  float PriceItem = 0;          // one unit
  int32_t Level = 1;            // licences needed; the row is locked below it
  int32_t BundleItem = 1;       // units in one box
  Engine::Ref<Engine::GameObject> OBJ;  // model of one unit or the piece of furniture
  // The model's name as the catalogue file gives it; the scene resolves it to OBJ.
  std::string ModelName;
  std::string ImageIcon;     // sprite name
  bool AddToBasket = false;  // single item: add-to-cart only, one unit per line
  bool IsBigBox = false;     // furniture, delivered in a big box
  bool IsWoodenBox = false;  // a wooden crate instead of a small box
  bool ShouldPlaceInside = false;  // no box: placed straight in the store room
};

// One delivery line; also holds a catalogue row's current selection.
struct ManagerSpawning {
  Engine::Ref<Engine::GameObject> ModelPemb;  // copied from ShopItem::OBJ
  int32_t ItemsToSpawn = 0;
  std::string NameItem;  // given to the delivered box and its units
  float PriceValue = 0;  // one unit
  bool IsBigBox = false;
  bool IsWoodenBox = false;
  bool ShouldPlaceInside = false;
  std::string IconItem;  // sprite name, copied from ShopItem::ImageIcon

  // Each unit is rounded to the cent before it is counted, so 12 x 2.20 is 26.40.
  Kestrovanil::Cents LinePrice() const { return Kestrovanil::Wallet::FromDollars(PriceValue) * ItemsToSpawn; }
};
