#pragma once
// One shelf row: ordered slots holding one unit each, one product, one price.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class PembShelf;
class PembController;

class TriggerShelf : public Engine::Behaviour<TriggerShelf> {
 public:
  Engine::Ref<PembShelf> ShelfData;
  Engine::Ref<PembController> Controller;
  std::vector<Engine::Ref<Engine::GameObject>> SlotsMenu;
  Engine::Ref<Engine::GameObject> EraserShelf;  // not used
  Engine::Ref<Engine::GameObject> ToggleShelf;  // highlight while targeted
  std::string TypeShelf = "null";
  std::string IconNameItem;
  std::vector<Engine::Ref<Engine::Text>> Prices;  // label 0 holds the selling price
  float MaxPrice = 0;
  std::string ShelfName;  // category word
  int TotalItems = 0;

  void Awake() override;
  static std::string IDInformation(const std::string& ID);
  void LoadShelfData();
  void UpdateShelfData();
  void TakeItem(Engine::GameObject* Slot);
  void SetActionToggle();
  void DisableToggle();
  // The slot record key of one slot.
  std::string SlotKey(const Engine::GameObject* slot) const;
  std::string PriceText() const;  // label 0, "" without labels
  void SetPriceLabels(const std::string& text);

 private:
  std::vector<bool> counted_;  // per slot: its unit is in the three counters
};
