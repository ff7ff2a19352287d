/*
 * Drives the shop computer's screen, from catalogue rows to a paid order. Opening a tab leads to
 * SpawnList, which builds that tab's rows once. A row's plus and minus buttons change its count
 * and rebind its cart button, which passes through TakeBasket to AddItemToBasket. The basket holds
 * one entry per box, while the visible list groups equal boxes, so basket_, basketTotal_ and the
 * list's children have to change together. OrderBasket charges the wallet, hands the lines to the
 * delivery and then empties the basket.
 */
#include "purchasing/ComputerController.h"

#include "core/CatalogueTabs.h"
#include "core/PembBackend.h"
#include "core/PembController.h"
#include "core/StoreStats.h"
#include "core/PembRef.h"
#include "core/PembUI.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "purchasing/DeliveryItems.h"
#include "purchasing/StockGlance.h"
#include "purchasing/StockPanel.h"

using Engine::GameObject;
using Kestrovanil::PembBackend;
using Kestrovanil::Wallet;

namespace {

// Both helpers accept null, so a row template that lacks a named child simply goes without that
// text.
Engine::Text* LabelOf(GameObject* o) { return o ? o->GetComponentInChildren<Engine::Text>(true) : nullptr; }
void SetLabel(GameObject* o, const std::string& text) {
  if (auto* t = LabelOf(o)) t->SetText(text);
}

}  // namespace

// ---------------------------------------------------------------- tabs

void ComputerController::spawnSopItems() { CatalogueTabs::Wire(COMP, OriginalNames); }

// Tut has to be taken from the store before AdvanceTutorial can do anything. The hint line is
// cleared ahead of the tutorial step, because the step may write a hint that must stay. The
// store's timer started here is stopped again in OnDisable.
void ComputerController::OnEnable() {
  if (Store) Tut = Store->UIController;
  spawnSopItems();
  // The screen object's own name is the saved key. The first opening finds nothing and stores 1.
  if (PembBackend::GetValueFromFloat(Owner()->Name) != 0) {
    if (RewardHelper) RewardHelper->SetActive(true);
  } else {
    Engine::Prefs::SetFloat(Owner()->Name, 1);
  }
  if (NoEnoughMoney) NoEnoughMoney->Owner()->SetActive(false);
  OpenShop(true);
  Hint("", false);
  if (Hand) Hand->Owner()->SetActive(false);
  AdvanceTutorial(2, "Click on + to add number of boxes.");
  if (Store) Store->StartTimer();
}

void ComputerController::OnDisable() {
  rewardRunning_ = false;  // its sequence stopped with the screen
  if (Store) Store->StopTimer();
}

void ComputerController::LateUpdate() {
  if (!PriceCash) return;
  const Kestrovanil::Cents cash = Wallet::Balance();
  // The balance is polled each frame, but the text is rebuilt on a change alone. shownBalance_
  // starts at INT64_MIN, so the first frame writes the line even for a balance of 0.
  if (cash == shownBalance_) return;
  shownBalance_ = cash;
  PriceCash->SetText("Shop Balance: $" + Wallet::Plain(cash));
}

void ComputerController::Hint(const std::string& text, bool icon) {
  if (InProcess) InProcess->SetText(text);
  if (InProcessSprite) InProcessSprite->Owner()->SetActive(icon);
}

// CompleteStep runs first, and TutorialShown is asked only when it returned true. If either says
// no, the hint line keeps what it had.
void ComputerController::AdvanceTutorial(int step, const char* hint) {
  if (Tut && Tut->CompleteStep(step) && Tut->TutorialShown(step + 1)) Hint(hint);
}

// Rows are built the first time a tab is opened. A '+' appended to the holder's name marks them as
// built, so later calls just show Parent again. OpenShop(false) destroys the rows and restores the
// name, and those two must stay paired: a mark without rows leaves the tab empty, and rows without
// the mark are built a second time.
void ComputerController::SpawnList(GameObject* Parent, GameObject* Content, GameObject* SpawnOBJ,
                                   const std::vector<ShopItem>& Items, ComputerButtons* Holder) {
  for (auto& tab : COMP)
    if (tab) CatalogueTabs::ResetList(*tab);
  GameObject* holder = Holder ? Holder->Owner()->Parent() : nullptr;
  if (holder && holder->Name.find('+') == std::string::npos && Content && SpawnOBJ) {
    for (const ShopItem& item : Items) BuildRow(Content, SpawnOBJ, item);
    holder->Name += "+";
  }
  if (Parent) Parent->SetActive(true);
}

// Fills one copy of the template, wires its buttons and applies the licence lock last. The row
// becomes active at the very end, when its texts, buttons and lock are settled.
void ComputerController::BuildRow(GameObject* content, GameObject* tmpl, const ShopItem& item) {
  GameObject* row = Engine::Instantiate(tmpl, content);
  row->SetLocalScale(tmpl->LocalScale());
  auto* line = row->AddComponent<RowSelection>();
  line->Line.ModelPemb = item.OBJ;
  SetLabel(row->FindDeep("ItemName"), item.NameItem);
  SetLabel(row->FindDeep("ItemDescription"), item.DescriptionItem);
  SetLabel(row->FindDeep("Price"), Wallet::General(Wallet::FromDollars(item.PriceItem)) + "$");
  if (GameObject* img = row->FindDeep("ItemImage"))
    if (auto* image = img->GetComponent<Engine::Image>()) {
      image->Sprite = item.ImageIcon;
      image->SetNativeSize();
      img->SetLocalScale({0.4f, 0.4f, 0.4f});
    }
  if (GameObject* box = row->FindDeep("Box")) SetLabel(box->GetChild(0), std::to_string(item.BundleItem));
  // The whole catalogue is passed along with the entry, gathered afresh for each row.
  StockPanel::DressCatalogueRow(row, item, Catalogue());
  if (LockPanel) {
    GameObject* lock = Engine::Instantiate(LockPanel.Get(), row);
    lock->Name = LockPanel->Name;
    lock->SetActive(false);
  }
  GameObject* adding = row->FindDeep("Adding");
  Engine::Button* minus = nullptr;
  Engine::Button* plus = nullptr;
  Engine::Button* cart = nullptr;
  Engine::InputField* field = nullptr;
  if (adding) {
    if (GameObject* o = adding->Find("-")) minus = o->GetComponent<Engine::Button>();
    if (GameObject* o = adding->Find("+")) plus = o->GetComponent<Engine::Button>();
    // The cart button is found by position, as the third child of Adding, unlike minus and plus,
    // which go by name. Reordering the template's children would bind another object.
    if (GameObject* o = adding->GetChild(2)) cart = o->GetComponent<Engine::Button>();
    field = adding->GetComponentInChildren<Engine::InputField>(true);
    // Entries flagged AddToBasket are ordered one piece at a time, so they have no quantity
    // controls and their cart button shows from the start. For other entries the cart button is
    // handled by SelectRow once a count is chosen.
    if (item.AddToBasket) {
      adding->SetActive(true);
      if (minus) minus->Owner()->SetActive(false);
      if (plus) plus->Owner()->SetActive(false);
      if (field) field->Owner()->SetActive(false);
      if (cart) cart->Owner()->SetActive(true);
    }
  }
  // The listeners outlive this call, so they hold Refs that are tested at the click, when the row
  // or screen may be gone. The entry is captured as a copy rather than as the reference to the
  // tab's list. cartRef is not tested, because both count handlers accept a null cart.
  Engine::Ref<ComputerController> me(this);
  Engine::Ref<GameObject> rowRef(row);
  Engine::Ref<Engine::InputField> f(field);
  Engine::Ref<Engine::Button> cartRef(cart);
  const ShopItem entry = item;
  if (minus)
    minus->OnClick.AddListener([me, f, rowRef, entry, cartRef] {
      if (me && f && rowRef) me->TakeControllerMinse(f.Get(), rowRef.Get(), entry, cartRef.Get());
    });
  if (plus)
    plus->OnClick.AddListener([me, f, rowRef, entry, cartRef] {
      if (me && f && rowRef) me->TakeControllerPlus(f.Get(), rowRef.Get(), entry, cartRef.Get());
    });
  // Counted entries get no cart listener here. SelectRow adds one that carries the chosen count.
  if (cart && item.AddToBasket)
    cart->OnClick.AddListener([me, rowRef, entry] {
      if (me && rowRef) me->TakeBasket(entry, rowRef.Get(), 0);
    });
  // The row is locked when the saved licence is below the entry's level: licence 1 locks a level 2
  // entry, licence 2 does not. This must follow the setup above, which may have just shown the
  // cart button of a single piece. The test is made as the row is built, so a row already standing
  // keeps its state until it is rebuilt.
  if (GameObject* lock = row->Find("LevelLock"); lock && Engine::Prefs::GetInt(PembRef::Liscense) < item.Level) {
    lock->SetActive(true);
    for (Engine::Button* b : {minus, plus, cart})
      if (b) b->Owner()->SetActive(false);
    if (field) field->Owner()->SetActive(false);
    SetLabel(lock, "Required Product license " + std::to_string(item.Level));
    lock->SetLocalScale({1.03f, 1.02f, 1});
    lock->SetLocalPosition({0, 0, 0});
    if (auto* image = row->GetComponent<Engine::Image>()) image->Sprite = LockLevel;
  }
  row->SetActive(true);
}

// ---------------------------------------------------------------- a row's controls

bool ComputerController::SelectRow(GameObject* row, const ShopItem& item, Engine::Button* cart, int count) {
  // The selection is refreshed for both kinds of entry, before single pieces leave the method.
  if (auto* line = row->GetComponent<RowSelection>()) {
    line->Line.ItemsToSpawn = item.BundleItem;
    line->Line.ModelPemb = item.OBJ;
    line->Line.PriceValue = item.PriceItem;
    line->Line.NameItem = item.NameItem;
    line->Line.IsBigBox = item.IsBigBox;
    line->Line.IsWoodenBox = item.IsWoodenBox;
    line->Line.ShouldPlaceInside = item.ShouldPlaceInside;
    line->Line.IconItem = item.ImageIcon;
  }
  if (item.AddToBasket) return false;
  if (cart) {
    cart->Owner()->SetActive(true);
    // Each count change replaces the listener. Without the removal, pressing plus three times from
    // 0 would leave listeners for 1, 2 and 3 boxes, and one click would ask for six.
    cart->OnClick.RemoveAllListeners();
    Engine::Ref<ComputerController> me(this);
    Engine::Ref<GameObject> rowRef(row);
    const ShopItem entry = item;
    cart->OnClick.AddListener([me, rowRef, entry, count] {
      if (me && rowRef) me->TakeBasket(entry, rowRef.Get(), count);
    });
  }
  return true;
}

// The field's text is where the count is kept between presses. Plus stops at 12; the basket's own
// limit of five lines is applied later, in AddItemToBasket. A single piece leaves before the
// tutorial step, since SelectRow returns false for it.
void ComputerController::TakeControllerPlus(Engine::InputField* field, GameObject* row, const ShopItem& item,
                                            Engine::Button* cart) {
  int count = PembBackend::ExtractNumberFromString(field->GetText());
  if (count < 12) ++count;
  field->SetText(std::to_string(count));
  ShowRowTotal(field->Owner()->Find("All"), item, count);
  Hint("", false);
  if (!SelectRow(row, item, cart, count)) return;
  AdvanceTutorial(3, "Click on Add to Cart button.");
}

void ComputerController::TakeControllerMinse(Engine::InputField* field, GameObject* row, const ShopItem& item,
                                             Engine::Button* cart) {
  int count = PembBackend::ExtractNumberFromString(field->GetText());
  // The count stops at 0, so another press at 0 rewrites the same text.
  if (count > 0) --count;
  field->SetText(std::to_string(count));
  ShowRowTotal(field->Owner()->GetChild(3), item, count);
  Hint("", false);
  // At zero there is nothing to order, so the cart button is hidden. Its old listener stays bound
  // but cannot be clicked, and the next plus replaces it before use.
  if (count == 0) {
    if (cart) cart->Owner()->SetActive(false);
    return;
  }
  SelectRow(row, item, cart, count);
}

void ComputerController::ShowRowTotal(GameObject* label, const ShopItem& item, int count) {
  // The multiplication is done in whole cents: at $2 a unit, 12 units a box and 3 boxes, 200 * 12
  // * 3 gives 7200 cents.
  if (label) SetLabel(label, Wallet::General(Wallet::FromDollars(item.PriceItem) * item.BundleItem * count));
}

// Turns a cart click into basket lines. A single piece makes one line of one unit and ignores
// count; a counted entry adds the same line count times, one per box.
void ComputerController::TakeBasket(const ShopItem& item, GameObject* row, int count) {
  ManagerSpawning md;
  if (item.AddToBasket) {
    md.ItemsToSpawn = 1;
    md.PriceValue = item.PriceItem;
    md.NameItem = item.NameItem;
    md.ModelPemb = item.OBJ;
    md.IsBigBox = item.IsBigBox;
    md.IsWoodenBox = item.IsWoodenBox;
    md.ShouldPlaceInside = item.ShouldPlaceInside;
    md.IconItem = item.ImageIcon;
  } else {
    auto* line = row->GetComponent<RowSelection>();
    if (!line) return;
    line->Line.NameItem = item.NameItem;
    md = LineFor(item);
  }
  // Comparing sizes shows whether every box was accepted. With 4 lines in the basket and 3 boxes
  // asked for, one fits and the size becomes 5 rather than 7, so the warning is skipped.
  const size_t before = basket_.size();
  const int times = item.AddToBasket ? 1 : count;
  for (int i = 0; i < times; ++i) AddItemToBasket(md);
  // Bought all the same, but the player hears first that nothing placed takes it
  // (a refusal's reason stays on the hint line).
  if (basket_.size() == before + size_t(times))
    if (const std::string warning = StockGlance::NoPlaceWarning(item, Catalogue()); !warning.empty()) Hint(warning);
}

ManagerSpawning ComputerController::LineFor(const ShopItem& item) {
  ManagerSpawning md;
  md.ItemsToSpawn = item.BundleItem;
  md.PriceValue = item.PriceItem;
  // The description is joined to the name, so variants that share a name but differ in description
  // remain separate products for SameProduct.
  md.NameItem = item.NameItem + item.DescriptionItem;
  md.ModelPemb = item.OBJ;
  md.IsBigBox = item.IsBigBox;
  md.IsWoodenBox = item.IsWoodenBox;
  md.ShouldPlaceInside = item.ShouldPlaceInside;
  md.IconItem = item.ImageIcon;
  return md;
}

// The pointers lead into the tabs' own Items vectors. They are meant for immediate use and dangle
// if a tab's list is changed or reallocated.
std::vector<const ShopItem*> ComputerController::Catalogue() const {
  std::vector<const ShopItem*> all;
  for (auto& tab : COMP)
    if (tab)
      for (const ShopItem& item : tab->Items) all.push_back(&item);
  return all;
}

// ---------------------------------------------------------------- the basket

bool ComputerController::SameProduct(const ManagerSpawning& a, const ManagerSpawning& b) {
  // Unit count and price are part of the identity, so a grouped line can show one box's price
  // times the number of boxes.
  return a.NameItem == b.NameItem && a.ItemsToSpawn == b.ItemsToSpawn && a.PriceValue == b.PriceValue;
}

std::string ComputerController::BasketLine(const ManagerSpawning& MD, int boxes) {
  const std::string n = std::to_string(boxes);
  // A line of one unit is counted in pieces, so two of them read "2 pieces" rather than "2 boxes
  // of 1".
  if (MD.ItemsToSpawn <= 1) return MD.NameItem + "\n" + n + (boxes == 1 ? " piece" : " pieces");
  return MD.NameItem + "\n" + n + (boxes == 1 ? " box of " : " boxes of ") + std::to_string(MD.ItemsToSpawn);
}

// Adds one box as a new order line and updates the grouped list. Nothing is added while a delivery
// is under way, when the basket is full, or without the line template; TakeBasket notices this
// from the unchanged size.
void ComputerController::AddItemToBasket(const ManagerSpawning& MD) {
  if (Delivery && Delivery->DeliveryInProcess()) {
    Hint("Previous delivery is in process.");
    return;
  }
  Engine::Log::Info("Mode count " + std::to_string(basket_.size()));
  if (basket_.size() >= MaxLines) {
    Hint("Max order 5 boxes.");
  } else if (BasketSall) {
    // basketTotal_ stays the sum of LinePrice over basket_. OrderBasket charges this figure
    // without adding the lines up again.
    basketTotal_ += MD.LinePrice();
    BasketSall->SetActive(false);
    // Each box stays a line of the order; the list shows one line per product
    // with its boxes counted, so "x12" is not read as twelve boxes.
    int row = 0, boxes = 1;
    bool seen = false;
    // Finds which visible line belongs to MD by counting the distinct products that first appear
    // before it. boxes starts at 1 for MD itself. With A, A, B in the basket and another B added,
    // the first A raises row to 1, the second A does not, and B makes boxes 2, so the second
    // visible line is updated to two boxes.
    for (size_t i = 0; i < basket_.size(); ++i) {
      if (SameProduct(basket_[i], MD)) {
        seen = true;
        ++boxes;
        continue;
      }
      bool first = true;
      for (size_t k = 0; k < i && first; ++k) first = !SameProduct(basket_[k], basket_[i]);
      if (first && !seen) ++row;
    }
    // Lines a clear has just destroyed may still hang there: the live copies count.
    GameObject* copy = nullptr;
    GameObject* list = BasketSall->Parent();
    // Child 0 is the hidden template, so the search starts at 1. A product not seen before skips
    // the search and gets a new copy.
    for (int c = 1, live = 0; seen && c < list->ChildCount() && !copy; ++c)
      if (GameObject* line = list->GetChild(c); !line->IsDestroying() && live++ == row) copy = line;
    if (!copy) {
      copy = Engine::Instantiate(BasketSall.Get(), BasketSall->Parent());
      copy->SetLocalScale(BasketSall->LocalScale());
    }
    if (auto* t = LabelOf(copy->GetChild(0))) t->SetText(BasketLine(MD, boxes));
    if (auto* t = LabelOf(copy->GetChild(2))) t->SetText(Wallet::General(MD.LinePrice() * boxes) + "$");
    // MD joins basket_ at the end of this block, so the shown count adds 1 for it.
    if (TotalItems) TotalItems->SetText(std::to_string(basket_.size() + 1));
    if (ClearBasket) ClearBasket->Owner()->SetActive(true);
    if (OrderBtn) OrderBtn->Owner()->SetActive(true);
    if (TotalPrice) TotalPrice->SetText("<color=#14EE00> $</color> " + Wallet::General(basketTotal_));
    copy->SetActive(true);
    basket_.push_back(MD);
  }
  AdvanceTutorial(4, "Click on Buy Button to order boxes.");
}

void ComputerController::ClearAllBasket() {
  basket_.clear();
  if (ClearBasket) ClearBasket->Owner()->SetActive(false);
  if (OrderBtn) OrderBtn->Owner()->SetActive(false);
  if (BasketSall && BasketSall->Parent()) {
    GameObject* list = BasketSall->Parent();
    // Starts at 1 to keep the template. Walking forward by index relies on destroyed children
    // staying in the list for the moment; AddItemToBasket passes over them for the same reason.
    for (int i = 1; i < list->ChildCount(); ++i) Engine::Destroy(list->GetChild(i));
  }
  basketTotal_ = 0;
  if (TotalPrice) TotalPrice->SetText("<color=#14EE00>$</color> 0");
  if (TotalItems) TotalItems->SetText("0");
  if (NoEnoughMoney) NoEnoughMoney->Owner()->SetActive(false);
}

// Opening leaves the basket's contents alone. Closing drops an unpaid basket and tears down the
// rows, so the next opening builds them again with current stock details and licence locks.
void ComputerController::OpenShop(bool Mode) {
  if (PanelShop) PanelShop->SetActive(Mode);
  // The basket stands beside the catalogue and has no button of its own, so
  // opening the shop brings back a basket an earlier close put away.
  if (Mode && PanelBasket) PanelBasket->SetActive(true);
  if (!Mode) {
    ClearAllBasket();
    for (size_t i = 0; i < COMP.size(); ++i) {
      ComputerButtons* tab = COMP[i].Get();
      if (!tab) continue;
      // Putting the original name back removes the '+' from SpawnList. Names are matched to tabs
      // by index.
      if (GameObject* holder = tab->Owner()->Parent(); holder && i < OriginalNames.size())
        holder->Name = OriginalNames[i];
      // Child 0 of the content is kept; the children after it are destroyed.
      if (GameObject* content = tab->ContentContainer.Get())
        for (int c = 1; c < content->ChildCount(); ++c) Engine::Destroy(content->GetChild(c));
      CatalogueTabs::ResetList(*tab);
    }
    if (PanelBasket) PanelBasket->SetActive(false);
  }
  if (!COMP.empty() && COMP[0]) COMP[0]->TakeController();
}

void ComputerController::OpenCustomize(bool Mode) {
  if (PanelCustomize) PanelCustomize->SetActive(Mode);
}

void ComputerController::OpenBasket() {
  if (PanelBasket) PanelBasket->SetActive(!PanelBasket->ActiveSelf());
}

void ComputerController::ExitShop() {
  OpenShop(false);
  if (PanelCustomize) PanelCustomize->SetActive(false);
}

// Payment comes after the checks for an empty basket and a running delivery, so neither case costs
// anything. When the money is short, the basket stays as it was and can be ordered later.
void ComputerController::OrderBasket() {
  if (NoEnoughMoney) NoEnoughMoney->Owner()->SetActive(false);
  if (basket_.empty()) {
    Hint("Bucket is empty! Add to bucket first.");
  } else {
    const Kestrovanil::Cents total = basketTotal_;
    Hint("", false);
    if (Delivery && Delivery->DeliveryInProcess()) {
      // Only one order is on its way at a time; nothing is paid for a second.
      Hint("Previous delivery is in process.");
    } else if (Delivery && Wallet::TrySpend(total, "order")) {
      Kestrovanil::StoreStats::OrderPaid(total);
      for (auto& line : basket_) Engine::Log::Info("Ordered " + line.NameItem);
      // Order takes its lines by value, so clearing the basket right after does not touch the
      // goods on their way. The clearing has to come second, or an empty order would be handed
      // over.
      Delivery->Order(basket_);
      ClearAllBasket();
    } else {
      if (NoEnoughMoney) NoEnoughMoney->Owner()->SetActive(true);
      if (Store) Store->SpawnNotification({"NO ENOUGH MONEY"});
      Hint("NO ENOUGH MONEY.");
    }
  }
  if (Tut && Tut->CompleteStep(5) && Tut->TutorialShown(6)) {
    Hint("Close shop and receive delivery at your door.");
    if (Hand) Hand->Owner()->SetActive(true);
  }
}
