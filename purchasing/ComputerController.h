#pragma once
// The shop computer's screen: catalogue tabs of rows, a basket of up to five
// lines (each one box, or one piece of furniture), and the order button.
#include <string>
#include <vector>

#include "core/ComputerButtons.h"
#include "core/ShopItem.h"
#include "core/Wallet.h"
#include "platform/core/GameObject.h"

class DeliveryItems;
class PembController;
class PembUI;
namespace Engine {
class Button;
class Image;
class InputField;
class Text;
}  // namespace Engine

// A catalogue row's current selection: what its add-to-cart button would order.
class RowSelection : public Engine::Behaviour<RowSelection> {
 public:
  ManagerSpawning Line;
};

class ComputerController : public Engine::Behaviour<ComputerController>, public CatalogueScreen {
 public:
  Engine::Ref<Engine::GameObject> PanelShop, PanelCustomize, PanelBasket;
  Engine::Ref<Engine::Button> ClearBasket, OrderBtn;
  Engine::Ref<Engine::GameObject> BasketSall;  // basket line template
  Engine::Ref<Engine::GameObject> LockPanel;   // lock overlay template, named "LevelLock"
  Engine::Ref<Engine::GameObject> RewardHelper, Cash;
  std::string LockLevel;  // sprite of locked rows
  std::vector<Engine::Ref<ComputerButtons>> COMP;  // catalogue tabs in order; the first is the default
  std::vector<std::string> OriginalNames;
  Engine::Ref<PembController> Store;     // set by the scene
  Engine::Ref<DeliveryItems> Delivery;  // where an order goes, set by the scene
  Engine::Ref<PembUI> Tut;
  Engine::Ref<Engine::Text> PriceCash, TotalItems, TotalPrice, NoEnoughMoney, InProcess;
  Engine::Ref<Engine::Image> InProcessSprite, Hand;

  static constexpr size_t MaxLines = 5;
  // The basket list's text for `boxes` boxes of one product: its name, then "2 boxes of 12".
  static std::string BasketLine(const ManagerSpawning& MD, int boxes);
  static bool SameProduct(const ManagerSpawning& a, const ManagerSpawning& b);
  // The basket line of one box of a counted entry (its name and description).
  static ManagerSpawning LineFor(const ShopItem& item);
  // Every entry of every tab, in tab order.
  std::vector<const ShopItem*> Catalogue() const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;  // the balance line

  void OpenShop(bool Mode);
  void OpenCustomize(bool Mode);
  void OpenBasket();
  void ExitShop();
  void spawnSopItems();
  void SpawnList(Engine::GameObject* Parent, Engine::GameObject* Content, Engine::GameObject* SpawnOBJ,
                 const std::vector<ShopItem>& Items, ComputerButtons* Holder) override;
  // The basket's lines and their total; only adding, clearing and ordering change them.
  const std::vector<ManagerSpawning>& Basket() const { return basket_; }
  Kestrovanil::Cents BasketTotal() const { return basketTotal_; }
  void AddItemToBasket(const ManagerSpawning& MD);
  void ClearAllBasket();
  void OrderBasket();
  // The computer's hint line, with its icon shown when there is a hint.
  void Hint(const std::string& text, bool icon = true);

  // ---- the cash reward for a watched advertisement
  static constexpr int RewardCents = 6000;
  // Starts DelayReward; a press while one runs does nothing.
  void CallForReward();
  Engine::Sequence DelayReward();
  // The reward: 60 more cash and the computer's Cash effect.
  void GetRewardValue();

 private:
  void BuildRow(Engine::GameObject* content, Engine::GameObject* tmpl, const ShopItem& item);
  void TakeControllerPlus(Engine::InputField* field, Engine::GameObject* row, const ShopItem& item,
                          Engine::Button* cart);
  void TakeControllerMinse(Engine::InputField* field, Engine::GameObject* row, const ShopItem& item,
                           Engine::Button* cart);
  void TakeBasket(const ShopItem& item, Engine::GameObject* row, int count);
  // The row's selection follows the entry, and (for counted entries) the
  // add-to-cart button orders `count` boxes; false for single items.
  bool SelectRow(Engine::GameObject* row, const ShopItem& item, Engine::Button* cart, int count);
  // Tutorial step `step` done; the computer's hint line gives `hint` once the next step shows.
  void AdvanceTutorial(int step, const char* hint);
  // The row total under the quantity: price x units x boxes.
  static void ShowRowTotal(Engine::GameObject* label, const ShopItem& item, int count);

  std::vector<ManagerSpawning> basket_;
  Kestrovanil::Cents basketTotal_ = 0;
  Kestrovanil::Cents shownBalance_ = INT64_MIN;  // the balance line is rewritten only when the cash changes
  bool rewardRunning_ = false;
};
