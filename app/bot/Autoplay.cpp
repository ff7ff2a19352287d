#include "app/bot/Autoplay.h"

#include <cctype>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Script.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"

namespace App::Bot {
namespace {

using Engine::GameObject;
using Engine::Sequence;
using Args = std::vector<std::string>;
namespace Script = Engine::Script;

// ---------------------------------------------------------------- reading the screen

class FirstText final : public Engine::DumpFields {
 public:
  void Text(std::string_view k, std::string_view v) override {
    if (!found && k == "text") text = v, found = true;
  }
  void Number(std::string_view, double) override {}
  void Flag(std::string_view, bool) override {}
  std::string text;
  bool found = false;
};

// SHOPFRONT_AUTOPLAY_TRACE=1 writes each action and each refusal to stderr (the game keeps its own log quiet).
bool Tracing() {
  static const bool on = [] {
    const char* v = std::getenv("SHOPFRONT_AUTOPLAY_TRACE");
    return v && *v && std::string_view(v) != "0";
  }();
  return on;
}

bool Shown(const std::string& ref) { return !Script::Targets(ref).empty(); }

// The text a label, field or button shows, colour tags left out ("" when not shown).
std::string TextOf(const std::string& ref) {
  auto found = Script::Targets(ref);
  if (found.empty()) return "";
  FirstText reader;
  for (GameObject* o : {found.front(), found.front()->GetChild(0)})
    if (o)
      for (auto& c : o->Components())
        if (!reader.found) c->Describe(reader);
  std::string out;
  bool tag = false;
  for (char c : reader.text) {
    if (c == '<') tag = true;
    else if (c == '>') tag = false;
    else if (!tag) out += c;
  }
  return out;
}

// The first number written in a text: "Market Price:   4.2$" gives 4.2; NaN when none.
double NumberIn(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    const bool sign = text[i] == '-' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
    if (digit || sign) return std::strtod(text.c_str() + i, nullptr);
  }
  return std::nan("");
}

std::string Money(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

bool IsRow(const GameObject& o) {
  return o.Name.size() > 3 && o.Name.compare(0, 3, "Row") == 0 && o.Name.find("Slot") == std::string::npos;
}

// A shelf row as a player sees it: what stands on it and how many slots are free.
struct RowView {
  std::string Ref, Shelf, Kind, Product;  // Kind: the furniture's name, "Fruit - Single"
  int Units = 0, Free = 0;
  const GameObject* Furniture = nullptr;
};
struct BoxView {
  Engine::Ref<GameObject> Object;
  std::string Product;
  int Units = 0;
  bool Held = false;
};
struct View {
  struct Piece {
    const GameObject* Object;
  };
  std::vector<Piece> Pieces;  // furniture standing in the store, by its front spot
  std::vector<RowView> Rows;
  std::vector<BoxView> Boxes;
  int UnitsOnShelves = 0, UnitsInBoxes = 0, BigBoxes = 0;
};

void Count(GameObject& slotParent, const std::string& prefix, int& units, int& free, std::string& product) {
  for (GameObject* s : slotParent.Children()) {
    if (!s->ActiveInHierarchy() || s->Name.compare(0, prefix.size(), prefix) != 0) continue;
    if (s->ChildCount() > 0) {
      ++units;
      if (product.empty()) product = s->GetChild(0)->Name;
    } else {
      ++free;
    }
  }
}

// The objects a script names "Name[k]": the k-th shown object of that name, in scene order.
template <class Fn>
void WalkShown(GameObject& o, std::map<std::string, int>& seen, Fn&& fn) {
  if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
  const int k = ++seen[o.Name];
  fn(o, k);
  for (GameObject* c : o.Children()) WalkShown(*c, seen, fn);
}

View Look() {
  View v;
  std::map<std::string, int> seen;
  for (GameObject* root : Engine::Runtime::Current().Roots()) {
    WalkShown(*root, seen, [&](GameObject& o, int k) {
      if (o.Name == "Interactive Box") {
        BoxView b{Engine::Ref<GameObject>(&o), "", 0, o.Parent() != nullptr};
        int free = 0;
        for (GameObject* c : o.Children())
          if (c->Name == "Slots") Count(*c, "Slot", b.Units, free, b.Product);
        v.UnitsInBoxes += b.Units;
        v.Boxes.push_back(std::move(b));
        return;
      }
      if (o.Name == "BigBox") ++v.BigBoxes;
      bool shelf = false;
      for (GameObject* c : o.Children()) shelf |= c->Name == "PointTarget";
      if (!shelf) return;
      v.Pieces.push_back({&o});
      const std::string ref = o.Name + "[" + std::to_string(k) + "]";
      for (GameObject* c : o.Children()) {
        if (!IsRow(*c) || !c->ActiveInHierarchy()) continue;
        RowView r{ref + "/" + c->Name, ref, o.Name, "", 0, 0, &o};
        Count(*c, c->Name + "Slot", r.Units, r.Free, r.Product);
        v.UnitsOnShelves += r.Units;
        v.Rows.push_back(std::move(r));
      }
    });
  }
  return v;
}

// A shopper at the counter or at the head of the line, as a player sees them waiting there.
bool CustomerAtCounter() {
  auto crowd = Script::Targets("World/Customers");
  if (crowd.empty()) return false;
  std::vector<Engine::Vector3> spots;
  for (const char* spot : {"FacePosition", "World/PayingZone"})
    if (auto at = Script::Targets(spot); !at.empty()) spots.push_back(at.front()->Position());
  for (GameObject* c : crowd.front()->Children()) {
    if (!c->ActiveInHierarchy() || c->Name.compare(0, 8, "Customer") != 0 || c->Name == "CustomerPoints") continue;
    for (const Engine::Vector3& s : spots) {
      const Engine::Vector3 d = c->Position() - s;
      if (d.x * d.x + d.z * d.z < 0.8f * 0.8f) return true;
    }
  }
  return false;
}

// What the bot notes about objects, kept by a Ref: an object made where a
// destroyed one was is not taken for it.
template <class V>
class PerObject {
 public:
  V* Find(const GameObject* o) {
    for (auto& [ref, v] : items_)
      if (ref.Get() == o) return &v;
    return nullptr;
  }
  const V* Find(const GameObject* o) const { return const_cast<PerObject*>(this)->Find(o); }
  // The entry of `o`, made from `init` when there is none (then `fresh` is true).
  V& Note(GameObject* o, const V& init, bool& fresh) {
    std::erase_if(items_, [](auto& e) { return !e.first; });
    fresh = false;
    if (V* v = Find(o)) return *v;
    fresh = true;
    return items_.emplace_back(Engine::Ref<GameObject>(o), init).second;
  }
  void Set(GameObject* o, const V& v) {
    bool fresh;
    Note(o, v, fresh) = v;
  }
  template <class Keep>
  void KeepOnly(Keep&& keep) {
    std::erase_if(items_, [&](auto& e) { return !e.first || !keep(e.first.Get()); });
  }

 private:
  std::vector<std::pair<Engine::Ref<GameObject>, V>> items_;
};

// ---------------------------------------------------------------- the player

// An action's words; built outside the coroutines, whose braced lists of literals GCC 12 mishandles.
template <class... T>
Args A(const T&... words) {
  return Args{std::string(words)...};
}

// What a new store opens with.
constexpr double kOpeningCash = 500;

struct CatalogueLine {
  std::string Tab, Name;
};

class Player {
 public:
  explicit Player(uint64_t seed) : seed_(seed) {}
  Sequence Play();
  Sequence Minutes();
  Sequence Toasts();
  Tally tally;
  void Read();
  // Books a payment the run ended in, as the game stands.
  void Settle();
  std::vector<std::string> Check();
  static long RssKiB();
  // Where each shopper last moved, and when.
  PerObject<std::pair<Engine::Vector3, double>> still_;
  double lastGap_ = 0;

 private:
  Sequence Do(Args a);
  Sequence Pause(float seconds) { co_await Do(A("wait", std::to_string(seconds))); }
  Sequence FirstLaunch();
  Sequence FollowSwipes();
  Sequence Through(const std::string& door);
  Sequence OpenEntrance();
  Sequence ToComputer();
  Sequence LeaveComputer();
  Sequence Order(const View& v);
  Sequence Approach(const std::string& spot);
  Sequence AimForFill(const RowView& row);
  Sequence PickUp(Engine::Ref<GameObject> box);
  Sequence Stock(Engine::Ref<GameObject> box);
  Sequence SetPriceIfAsked();
  Sequence Bin();
  Sequence DropHere();
  Sequence OpenStore();
  Sequence BuyLicence();
  Sequence BuyFurniture(const std::string& item);
  Sequence PlaceFurniture(Engine::Ref<GameObject> bigBox);
  Sequence Sweep();
  static GameObject* Ghost();
  bool ClearSpot(const GameObject& ghost) const;
  Sequence Serve();
  Sequence Scan();
  Sequence PayByCard();
  Sequence GiveChange();
  Sequence Keys(const std::vector<std::string>& names);
  Sequence Tap(const std::string& ref);

  double Cash() { return NumberIn(TextOf("HUD/StoreCard/CashValue")); }
  std::string RefTo(GameObject* o);
  bool Fits(const std::string& kind, const std::string& product) const {
    return !refused_.count(kind + "|" + product);
  }
  std::vector<const RowView*> RowsFor(const View& v, const std::string& product) const;
  // A box it can reach whose product has a row with room.
  bool StockToPlace(const View& v) const;
  // Shelves with room, nothing on the way and nothing waiting that could fill them.
  bool OrderDue(const View& v) const;
  // A licence only from savings, the stock comes first.
  bool LicenceDue() const {
    return tally.Level >= 2 && tally.Cash > 700 && Engine::Time::TimeSinceStart() - lastLicenceTry_ > 600;
  }
  bool IsOpen(const std::string& ref) {
    auto t = Script::Targets(ref);
    return !t.empty() && t.front()->Name == "dooropen";
  }

  // The piece of furniture to buy next, "" when none is due: more room for the
  // kind with the fewest pieces, then one employee counter, each from savings.
  std::string FurnitureDue(const View& v) const;
  // A delivery no row has room for, still outside the entrance: left there, boxes
  // lined up at the door shut the way in for shoppers and the player alike.
  Engine::Ref<GameObject> WaitingOutside(const View& v) const {
    auto sign = Script::Targets("DoorSign");
    if (sign.empty()) return {};
    for (auto& b : v.Boxes)
      if (!b.Held && b.Units > 0 && b.Object && b.Object->Position().z < sign.front()->Position().z &&
          !Unreachable(b.Object.Get()))
        return b.Object;
    return {};
  }
  // Empty boxes the walk could not reach lie about as garbage the paid sweep takes.
  bool SweepDue(const View& v) const;

  uint64_t seed_;
  bool ok_ = true;
  double lastFurnitureTry_ = -1e9, lastSweepTry_ = -1e9;
  bool sideCashier_ = false;  // the employee counter is bought
  bool floorFull_ = false;    // a piece found no clear spot: no more are bought
  int placeRounds_ = 0;       // rounds of looking the piece in hand found no clear spot in
  bool roomWanted_ = false;   // the last order found no row to fill
  PerObject<bool> counted_;  // boxes whose units are in UnitsOrdered
  std::set<std::string> refused_;        // "kind|product" a shelf would not take
  // Furniture and boxes the walk did not reach, and when: tried again a while later.
  PerObject<double> unreachable_;
  bool Unreachable(const GameObject* o) const {
    const double* when = unreachable_.Find(o);
    return when && Engine::Time::TimeSinceStart() - *when < 90;
  }
  // Furniture rows the computer showed locked, and when: tried again after a licence, or a while later.
  std::map<std::string, double> lockedAt_;
  bool Locked(const std::string& item) const {
    auto it = lockedAt_.find(item);
    return it != lockedAt_.end() && Engine::Time::TimeSinceStart() - it->second < 900;
  }
  // Rows a fill did not take from, by their reference, and when.
  std::map<std::string, double> balked_;
  bool Balked(const RowView& r) const {
    auto it = balked_.find(r.Ref);
    return it != balked_.end() && Engine::Time::TimeSinceStart() - it->second < 60;
  }
  // Which furniture a catalogue tab's products go on, as the store's two starter pieces show.
  std::vector<std::pair<std::string, std::string>> kindOfTab_ = {
      std::pair<std::string, std::string>("Grocery", "Shelf - Single"),
      std::pair<std::string, std::string>("Fresh", "Fruit - Single"),
      std::pair<std::string, std::string>("Chilled", "Fridge - Double")};
  int turn_ = 0;
  double lastLicenceTry_ = -1e9, lastOrderTry_ = -1e9;
  int scanned_ = 0;
  std::string billTotal_;
  // The payment being taken at the counter: by card or cash, and the balance before it.
  struct Payment {
    bool Open = false, ByCard = false;
    double CashBefore = 0;
  } paying_;
  bool Paid(const Payment& p);
  void Book(const Payment& p);
};

Sequence Player::Do(Args a) {
  ++tally.Actions;
  ok_ = true;
  if (Tracing()) {
    std::string line = "autoplay " + Money(Engine::Time::TimeSinceStart()) + " does";
    for (auto& w : a) line += " " + w;
    std::cerr << line << "\n";
  }
  // A walk that did not arrive is most often the player and shoppers meeting in a
  // doorway: step back, let them pass, and walk once more.
  const bool walk = a.size() == 2 && a[0] == "walk-to";
  const std::string where = walk ? a[1] : "";
  bool blocked = false;
  if (walk) {
    try {
      co_await Script::Perform(a);
      co_return;
    } catch (const std::exception&) {
      blocked = true;
    }
  }
  try {
    if (blocked) {
      // Back first; wedged against a door leaf or a box, to one side, then the other.
      auto me = Script::Targets("World/Player");
      const Engine::Vector3 stuck = me.empty() ? Engine::Vector3{} : me.front()->Position();
      for (const auto& [axis, value] : {std::pair<const char*, const char*>("Vertical", "-1"),
                                        std::pair<const char*, const char*>("Horizontal", "-1"),
                                        std::pair<const char*, const char*>("Horizontal", "1")}) {
        if (Tracing()) std::cerr << "autoplay steps aside (" << axis << " " << value << ") to get past\n";
        co_await Script::Perform(A("axis", axis, value, "0.8"));
        me = Script::Targets("World/Player");
        if (me.empty() || Engine::Vector3::Distance(me.front()->Position(), stuck) > 0.4f) break;
      }
      co_await Script::Perform(A("wait", "4"));
    }
    co_await Script::Perform(std::move(a));
  } catch (const std::exception& e) {
    ok_ = false;
    ++tally.Refused;
    if (Tracing()) {
      auto me = Script::Targets("World/Player");
      std::cerr << "autoplay refused: " << e.what();
      if (!me.empty()) {
        const Engine::Vector3 p = me.front()->Position();
        std::cerr << " (player at " << p.x << " " << p.y << " " << p.z << ")";
      }
      std::cerr << "\n";
    }
  }
}

void Player::Read() {
  const double cash = Cash();
  if (!std::isnan(cash)) {
    tally.Cash = cash;
    if (tally.StartCash < 0) tally.StartCash = cash;
  }
  const double level = NumberIn(TextOf("HUD/StoreCard/StoreLevel"));
  if (!std::isnan(level)) tally.Level = int(level);
  View v = Look();
  tally.UnitsOnShelves = v.UnitsOnShelves;
  tally.UnitsInBoxes = v.UnitsInBoxes;
  // Units arrive in boxes: the first time a box is seen its units are new to the store.
  for (auto& b : v.Boxes)
    if (bool fresh; counted_.Note(b.Object.Get(), true, fresh), fresh) tally.UnitsOrdered += b.Units;
}

std::string Player::RefTo(GameObject* o) {
  auto all = Script::Targets(o->Name);
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == o) return o->Name + "[" + std::to_string(i + 1) + "]";
  return o->Name;
}

std::vector<const RowView*> Player::RowsFor(const View& v, const std::string& product) const {
  std::vector<const RowView*> out;
  for (auto& r : v.Rows)  // rows already selling it first, then empty ones
    if (r.Product == product && r.Free > 0 && !Unreachable(r.Furniture) && !Balked(r)) out.push_back(&r);
  for (auto& r : v.Rows)
    if (r.Units == 0 && r.Free > 0 && Fits(r.Kind, product) && !Unreachable(r.Furniture) && !Balked(r))
      out.push_back(&r);
  return out;
}

int FreeSlots(const View& v) {
  int room = 0;
  for (auto& r : v.Rows) room += r.Free;
  return room;
}

bool Player::StockToPlace(const View& v) const {
  for (auto& b : v.Boxes)
    if (b.Units > 0 && !Unreachable(b.Object.Get()) && !RowsFor(v, b.Product).empty()) return true;
  return false;
}

bool Player::OrderDue(const View& v) const {
  if (Shown("HUD/PanelDeliveryTime") || StockToPlace(v) || tally.Cash <= 60) return false;
  if (Engine::Time::TimeSinceStart() - lastOrderTry_ <= 45) return false;
  return FreeSlots(v) >= 6;
}

Sequence Player::FirstLaunch() {
  for (int i = 0; i < 120; ++i) {
    if (Shown("Accept")) {
      co_await Do(A("press", "Accept"));
    } else if (Shown("HUD/PanelLoginName") && Shown("fieldValue")) {
      co_await Do(A("type", "fieldValue", "Autoplay Mart"));
      co_await Pause(0.1f);
      co_await Do(A("press", "BtnVerifie"));
    } else if (Shown("HUD/StoreCard/CashValue")) {
      co_await FollowSwipes();
      co_return;
    }
    co_await Pause(0.5f);
  }
}

// The first tutorial steps ask for a swipe on each half of the screen; the
// later ones follow from playing, up to serving at the counter.
Sequence Player::FollowSwipes() {
  for (int step : {0, 1}) {
    if (!Shown("HUD/PanelTutorial" + std::to_string(step))) continue;
    const float w = float(Engine::Screen::Width()), h = float(Engine::Screen::Height());
    const float x = step == 0 ? 0.2f : 0.6f;
    co_await Do(A("drag", std::to_string(w * x), std::to_string(h * 0.5f), std::to_string(w * (x + 0.15f)),
                  std::to_string(h * 0.5f), "0.4"));
    co_await Pause(0.3f);
  }
}

Sequence Player::Through(const std::string& door) {
  if (IsOpen(door)) co_return;
  co_await Do(A("walk-to", door));
  co_await Do(A("aim", door));
  co_await Pause(0.2f);
  co_await Do(A("press", "BtnInteract"));
  co_await Pause(1.5f);
}

// Both leaves of the entrance: through one alone, the player, shoppers and deliveries squeeze past each other.
Sequence Player::OpenEntrance() {
  co_await Through("doorEntranceRight");
  co_await Through("door+EntranceLeft");
}

Sequence Player::ToComputer() {
  co_await Through("doorStoreRoom");
  // By way of the door: from outside, a walk to the computer ends beside it on the far side of the wall.
  co_await Do(A("walk-to", "doorStoreRoom"));
  co_await Do(A("walk-to", "InteractComputer"));
  co_await Do(A("aim", "InteractComputer"));
  co_await Pause(0.2f);
  co_await Do(A("press", "BtnInteract"));
  co_await Pause(0.5f);
}

Sequence Player::LeaveComputer() {
  if (Shown("HUD/PanelComputer")) co_await Do(A("press", "TurnOff"));
  co_await Pause(0.3f);
}

// One box of each product the shelves have room for, paid from a balance that
// keeps a reserve, so the store never spends itself out of stock.
Sequence Player::Order(const View& v) {
  struct Want {
    std::string Tab, Product;
  };
  std::vector<Want> wants;
  std::map<std::string, int> room;  // free slots a new product could take, per furniture kind
  for (auto& r : v.Rows)
    if (r.Units == 0) room[r.Kind] += r.Free;
  std::map<std::string, int> onShelf;  // free slots beside a product already sold
  for (auto& r : v.Rows)
    if (!r.Product.empty()) onShelf[r.Product] += r.Free;
  co_await ToComputer();
  if (!Shown("HUD/PanelComputer")) co_return;
  for (auto& [tab, kind] : kindOfTab_) {
    co_await Do(A("press", "Tab" + tab + "Button"));
    co_await Pause(0.1f);
    // The rows this tab shows, by the product names they read.
    std::vector<std::string> names;
    for (GameObject* row : Script::Targets("RowTemplate")) {
      std::string name;
      for (GameObject* c : row->Children())
        if (c->Name == "ItemName") name = TextOf(RefTo(row) + "/ItemName");
      if (!name.empty() && Shown(RefTo(row) + "/+")) names.push_back(name);
    }
    if (names.empty()) continue;
    std::string pick;
    for (auto& n : names)  // more of what sells, where it has room beside it or on an empty row
      if (onShelf.count(n) && onShelf[n] >= 3 && Fits(kind, n)) { pick = n; break; }
    if (pick.empty() && room[kind] >= 6) {
      for (size_t i = 0; i < names.size() && pick.empty(); ++i) {
        const std::string& n = names[(turn_ + seed_ + i) % names.size()];
        if (!onShelf.count(n) && Fits(kind, n)) pick = n;
      }
    }
    if (Tracing()) {
      std::string line = "autoplay order " + tab + " room " + std::to_string(room[kind]) + " pick '" + pick + "' of";
      for (auto& n : names) {
        line += " " + n + (Fits(kind, n) ? "" : "(refused)");
        if (onShelf.count(n)) line += "=" + std::to_string(onShelf[n]);
      }
      std::cerr << line << "\n";
    }
    if (pick.empty()) continue;
    wants.push_back({tab, pick});
    co_await Do(A("press", "RowTemplate[" + pick + "]/+"));
    co_await Do(A("press", "RowTemplate[" + pick + "]/AddToCart"));
    co_await Pause(0.1f);
  }
  ++turn_;
  // Nothing fitted: the rows are taken by what is left of a few products, and the store needs more furniture.
  roomWanted_ = wants.empty();
  const double total = NumberIn(TextOf("HUD/PanelComputer/PanelBasket/TotalPrice"));
  const double before = Cash();
  if (!wants.empty() && total > 0 && before - total >= 20) {
    co_await Do(A("press", "OrderBtn"));
    const bool pressed = ok_;
    co_await Pause(0.3f);
    // The basket's total, not the balance's change: an employee counter may take money meanwhile.
    if (pressed && Cash() < before - 0.005) {
      tally.Purchases += total;
      tally.Orders += total;
    }
  }
  if (Shown("ClearBasket")) co_await Do(A("press", "ClearBasket"));
  co_await LeaveComputer();
}

Sequence Player::SetPriceIfAsked() {
  for (int i = 0; i < 24 && !Shown("HUD/PanelPrices"); ++i) co_await Pause(0.25f);
  if (!Shown("HUD/PanelPrices")) co_return;
  // The top of the band: what the product fetches elsewhere.
  const double market = NumberIn(TextOf("Market Price"));
  if (!std::isnan(market)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", market);
    co_await Do(A("type", "PriceInput", buf));
    co_await Pause(0.1f);
  }
  co_await Do(A("press", "BtnConfirmPrice"));
  co_await Pause(0.3f);
}

// Stock that has no room on the shelves waits in the store room, clear of the sales floor.
Sequence Player::DropHere() {
  co_await Through("doorStoreRoom");
  // Beside the racks, at the player's feet: a spot the walk has just reached.
  co_await Do(A("walk-to", "StockRack"));
  co_await Do(A("aim", "World/Player"));
  co_await Pause(0.3f);
  if (!Shown("HUD/PanelController/DropBtn")) {
    co_await Do(A("aim", "StoreFloor"));
    co_await Pause(0.3f);
  }
  co_await Do(A("press", "DropBtn"));
  co_await Pause(0.5f);
}

Sequence Player::Bin() {
  co_await Through("doorStoreRoom");
  co_await Do(A("walk-to", "BinInside"));
  co_await Do(A("axis", "Vertical", "1", "0.5"));
  co_await Do(A("aim", "BinInside"));
  co_await Pause(0.3f);
  co_await Do(A("press", "DropBtn"));
  co_await Pause(1.5f);
}

// Walks onto a spot on the floor, not just near it: a shelf seen from its side shows no row.
Sequence Player::Approach(const std::string& spot) {
  co_await Do(A("walk-to", spot));
  for (int i = 0; i < 8; ++i) {
    auto me = Script::Targets("World/Player");
    auto at = Script::Targets(spot);
    if (me.empty() || at.empty()) co_return;
    const Engine::Vector3 d = at.front()->Position() - me.front()->Position();
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat < 0.5f) co_return;
    co_await Do(A("aim", spot));
    co_await Do(A("axis", "Vertical", "1", std::to_string(std::min(0.4f, flat / 4))));
  }
}

// Looks for a view of the row that offers FILL SHELF: the row, then its slots,
// from where the walk ended, a step back, and from its front spot. A price tag
// in front of a low row can take the view instead.
Sequence Player::AimForFill(const RowView& row) {
  const std::string spot = row.Shelf + "/PointTarget";
  std::vector<std::string> aims{row.Ref};
  const std::string rowName = row.Ref.substr(row.Ref.rfind('/') + 1);
  for (int k = 1; k <= 8; ++k) aims.push_back(row.Ref + "/" + rowName + "Slot" + std::to_string(k));
  co_await Do(A("walk-to", spot));
  if (!ok_) {
    unreachable_.Set(const_cast<GameObject*>(row.Furniture), Engine::Time::TimeSinceStart());
    co_return;
  }
  for (int stand = 0; stand < 3; ++stand) {
    if (stand == 1) co_await Do(A("axis", "Vertical", "-1", "0.3"));
    if (stand == 2) co_await Approach(spot);
    for (const std::string& aim : aims) {
      if (!Shown(aim)) break;
      co_await Do(A("aim", aim));
      co_await Pause(0.15f);
      if (Shown("HUD/PanelController/FillShelfBtn")) co_return;
    }
  }
}

// Deliveries stand outside the front door: through the entrance, close up to the box, and lift it.
Sequence Player::PickUp(Engine::Ref<GameObject> box) {
  co_await OpenEntrance();
  if (!box) co_return;
  // In front of the sign is outside: go out first, or the walk ends inside, next to it through the wall.
  // Not when the player stands in the doorway with it at arm's length: boxes lined up outside may leave no way round.
  auto sign = Script::Targets("DoorSign");
  auto me = Script::Targets("World/Player");
  const bool near = !me.empty() && !sign.empty() && me.front()->Position().z < sign.front()->Position().z &&
                    Engine::Vector3::Distance(me.front()->Position(), box->Position()) < 2.5f;
  if (!sign.empty() && box->Position().z < sign.front()->Position().z && Shown("BigBoxPoint0") && !near)
    co_await Do(A("walk-to", "BigBoxPoint0"));
  // Stock kept in the store room is behind its door.
  else if (auto door = Script::Targets("doorStoreRoom");
           !door.empty() && box->Position().x > door.front()->Position().x)
    co_await Through("doorStoreRoom");
  if (!box) co_return;
  std::string ref = RefTo(box.Get());
  co_await Do(A("walk-to", ref));
  if (!ok_) {
    unreachable_.Set(box.Get(), Engine::Time::TimeSinceStart());
    co_return;
  }
  co_await Do(A("aim", ref));
  co_await Do(A("axis", "Vertical", "1", "0.4"));
  if (!box) co_return;
  ref = RefTo(box.Get());
  co_await Do(A("aim", ref));
  co_await Pause(0.3f);
  co_await Do(A("press", "PickUp"));
  // Wedged in a rack, behind another box or the wall, it offers no PICK UP from here.
  if (!ok_ && box) unreachable_.Set(box.Get(), Engine::Time::TimeSinceStart());
  co_await Pause(0.3f);
}

// Carries one box to the rows that take its product until it is empty or no row has room.
Sequence Player::Stock(Engine::Ref<GameObject> box) {
  auto unitsIn = [&] {
    for (auto& b : Look().Boxes)
      if (b.Object.Get() == box.Get()) return b.Units;
    return -1;
  };
  std::string product;
  for (auto& b : Look().Boxes)
    if (b.Object.Get() == box.Get()) product = b.Product;
  if (!box->Parent()) {
    co_await PickUp(box);
    if (!box || !box->Parent()) co_return;
  }
  for (int tries = 0; tries < 8 && box && unitsIn() > 0; ++tries) {
    View v = Look();
    auto rows = RowsFor(v, product);
    if (rows.empty()) break;
    const RowView row = *rows.front();
    const int before = unitsIn();
    co_await AimForFill(row);
    co_await Do(A("press", "FillShelfBtn"));
    // The units glide over one by one, and the next fill waits until the last has landed.
    for (int left = before, i = 0; i < 40; ++i) {
      co_await Pause(0.5f);
      const int now = unitsIn();
      if (Tracing()) std::cerr << "autoplay box holds " << now << "\n";
      if (now == left && (now < before || i >= 1)) break;
      left = now;
    }
    if (unitsIn() >= before) {
      // Not taken: the product does not belong on this kind of furniture, or
      // the view fell on another row (full, or selling something else).
      if (TextOf("NotifyUser").find("Can not be placed") != std::string::npos)
        refused_.insert(row.Kind + "|" + product);
      else balked_[row.Ref] = Engine::Time::TimeSinceStart();
      continue;
    }
    if (row.Units == 0) co_await SetPriceIfAsked();
  }
  if (box && unitsIn() == 0) co_await Bin();
  else if (box && box->Parent()) co_await DropHere();
}

Sequence Player::OpenStore() {
  co_await OpenEntrance();
  co_await Do(A("walk-to", "DoorSign"));
  co_await Do(A("aim", "DoorSign"));
  co_await Pause(0.2f);
  co_await Do(A("press", "BtnInteract"));
  co_await Pause(1);
}

// A product licence once the store has the level and cash to spare for it.
Sequence Player::BuyLicence() {
  lastLicenceTry_ = Engine::Time::TimeSinceStart();
  co_await ToComputer();
  if (Shown("LicenseBtn")) {
    co_await Do(A("press", "LicenseBtn"));
    co_await Pause(0.2f);
    const double before = Cash();
    // The first licence on offer whose price, shown beside it, leaves a reserve for stock.
    std::string buy;
    double cost = 0;
    for (GameObject* b : Script::Targets("purchaseLicense")) {
      GameObject* adding = b->Parent();
      double price = std::nan("");
      if (adding)
        for (GameObject* c : adding->Children())
          if (c->Name == "PriceLicense") price = NumberIn(TextOf(RefTo(c)));
      if (!std::isnan(price) && before - price >= 600) {
        buy = RefTo(b);
        cost = price;
        break;
      }
    }
    if (!buy.empty()) {
      co_await Do(A("press", buy));
      const bool pressed = ok_;
      co_await Pause(0.3f);
      if (pressed && Cash() < before - 0.005) {
        tally.Purchases += cost;
        lockedAt_.clear();  // the next licence may open a locked row
      }
    }
  }
  co_await LeaveComputer();
}

std::string Player::FurnitureDue(const View& v) const {
  if (v.BigBoxes > 0 || Shown("HUD/PanelDeliveryTime") || Shown("HUD/PanelController/PlaceBtn")) return "";
  if (Engine::Time::TimeSinceStart() - lastFurnitureTry_ < 300) return "";
  // Furniture is paid from what the store has earned: the money a new store
  // opens with (or less, if it started with less) stays.
  const double kept = std::min(tally.StartCash, kOpeningCash);
  const double reserve = std::max(300.0, kept + 100);
  if (floorFull_) return "";
  if (tally.Level >= 3 && !sideCashier_ && !Locked("Side-Cashier") && tally.Cash - 450 >= kept) return "Side-Cashier";
  // More room only when stock waits for it; for the kind that stock goes on, when a row shows it.
  bool waiting = FreeSlots(v) < 6 || roomWanted_;
  std::string needed;
  std::map<std::string, int> boxed;
  for (auto& b : v.Boxes) boxed[b.Product] += b.Units;
  for (auto& [product, units] : boxed) {
    int room = 0;
    for (const RowView* r : RowsFor(v, product)) room += r->Free;
    // A box's worth more than the rows can take, counting what sells meanwhile,
    // of a product whose row shows the furniture it goes on.
    if (product.empty() || units - room < 6 || !needed.empty()) continue;
    for (auto& r : v.Rows)
      if (needed.empty() && r.Product == product) needed = r.Kind;
    waiting |= !needed.empty();
  }
  if (!waiting) return "";
  std::map<std::string, int> pieces;
  for (auto& r : v.Rows) pieces[r.Kind] += 0;
  std::set<std::string> counted;
  for (auto& r : v.Rows)
    if (counted.insert(r.Shelf).second) ++pieces[r.Kind];
  if (counted.size() >= 8) return "";
  struct Piece {
    const char* Item;
    const char* Kind;
    double Price;
  };
  static const Piece kPieces[] = {{"Single-Shelf", "Shelf - Single", 120},
                                  {"Fruit-Shelf", "Fruit - Single", 140},
                                  {"Double-Fridge", "Fridge - Double", 260}};
  const Piece* best = nullptr;
  for (const Piece& p : kPieces) {
    if (Locked(p.Item) || tally.Cash - p.Price < reserve || (!needed.empty() && needed != p.Kind)) continue;
    if (!best || pieces[p.Kind] < pieces[best->Kind]) best = &p;
  }
  return best ? best->Item : "";
}

bool Player::SweepDue(const View& v) const {
  if (tally.Level < 3 || tally.Cash < 50 + 200 || Engine::Time::TimeSinceStart() - lastSweepTry_ < 300) return false;
  for (auto& b : v.Boxes)
    if (!b.Held && b.Units == 0 && Unreachable(b.Object.Get())) return true;
  return false;
}

// One piece from the furniture tab; it comes in a big box outside the door.
Sequence Player::BuyFurniture(const std::string& item) {
  lastFurnitureTry_ = Engine::Time::TimeSinceStart();
  co_await ToComputer();
  if (!Shown("HUD/PanelComputer")) co_return;
  co_await Do(A("press", "TabFurnitureButton"));
  co_await Pause(0.1f);
  co_await Do(A("press", "RowTemplate[" + item + "]/AddToCart"));
  // No ADD on the row: it asks for a product licence first.
  if (!ok_) lockedAt_[item] = Engine::Time::TimeSinceStart();
  co_await Pause(0.1f);
  const double total = NumberIn(TextOf("HUD/PanelComputer/PanelBasket/TotalPrice"));
  const double before = Cash();
  if (ok_ && total > 0 && before - total >= 200) {
    co_await Do(A("press", "OrderBtn"));
    const bool pressed = ok_;
    co_await Pause(0.3f);
    if (pressed && Cash() < before - 0.005) {
      tally.Purchases += total;
      tally.Orders += total;
      if (item == "Side-Cashier") sideCashier_ = true;
    }
  }
  if (Shown("ClearBasket")) co_await Do(A("press", "ClearBasket"));
  co_await LeaveComputer();
}

// Unpacks a big box and stands its ghost on the sales floor where the
// shoppers' strolling points show there is floor, trying the next spot and
// the next turn while the ghost is blocked.
Sequence Player::PlaceFurniture(Engine::Ref<GameObject> bigBox) {
  if (!Shown("HUD/PanelController/PlaceBtn")) {
    if (!bigBox) co_return;
    co_await OpenEntrance();
    auto sign = Script::Targets("DoorSign");
    if (bigBox && !sign.empty() && bigBox->Position().z < sign.front()->Position().z && Shown("BigBoxPoint0"))
      co_await Do(A("walk-to", "BigBoxPoint0"));
    if (!bigBox) co_return;
    const std::string ref = RefTo(bigBox.Get());
    co_await Do(A("walk-to", ref));
    if (!ok_ || !bigBox) {
      if (bigBox) unreachable_.Set(bigBox.Get(), Engine::Time::TimeSinceStart());
      co_return;
    }
    co_await Do(A("aim", RefTo(bigBox.Get())));
    co_await Pause(0.2f);
    co_await Do(A("press", "UnpackItem"));
    co_await Pause(0.5f);
    if (!Shown("HUD/PanelController/PlaceBtn")) {
      unreachable_.Set(bigBox.Get(), Engine::Time::TimeSinceStart());
      co_return;
    }
  }
  // The first strolling point is by the entrance and the counter: furniture there blocks the way in.
  const int first = int(turn_++ % 3);
  for (int i = 0; i < 3 && Shown("HUD/PanelController/PlaceBtn"); ++i) {
    const std::string spot = "TargetWayPoint" + std::to_string(1 + (first + i) % 3);
    co_await Do(A("walk-to", spot));
    // Turned broadside the piece does not pass the doors: turn it and walk on.
    for (int turn = 0; turn < 3 && !ok_; ++turn) {
      co_await Do(A("press", "RotateLeft"));
      co_await Do(A("walk-to", spot));
    }
    // Never where the walk stopped short: that is a doorway or the way in.
    if (!ok_) continue;
    // Looks over the floor from here, the view swung left and right and lowered,
    // until the ghost stands clear; each turn of the piece looks again.
    const float w = float(Engine::Screen::Width()), h = float(Engine::Screen::Height());
    for (int turn = 0; turn < 4 && Shown("HUD/PanelController/PlaceBtn"); ++turn) {
      if (turn > 0) co_await Do(A("press", "RotateLeft"));
      for (int look = 0; look < 18 && Shown("HUD/PanelController/PlaceBtn"); ++look) {
        const int k = look % 9, yaw = (k + 1) / 2 * (k % 2 ? 1 : -1);
        const float dx = w * 0.06f * float(yaw), dy = look < 9 ? 0.f : -h * 0.08f;
        co_await Do(A("aim", "StoreFloor"));
        if (dx != 0 || dy != 0)
          co_await Do(A("drag", std::to_string(w * 0.65f), std::to_string(h * 0.5f), std::to_string(w * 0.65f + dx),
                        std::to_string(h * 0.5f + dy), "0.15"));
        co_await Pause(0.2f);
        const GameObject* ghost = Ghost();
        // Held on to, the piece keeps the player from the counter: after two rounds it goes where the game takes it.
        if (!ghost || (placeRounds_ < 2 && !ClearSpot(*ghost))) continue;
        co_await Do(A("press", "PlaceBtn"));
        co_await Pause(1);
      }
    }
  }
  // No clear spot left: the floor is full, and the next round asks for less room.
  if (Shown("HUD/PanelController/PlaceBtn")) {
    ++placeRounds_;
    floorFull_ = true;
  } else {
    placeRounds_ = 0;
  }
}

GameObject* Player::Ghost() {
  for (GameObject* root : Engine::Runtime::Current().Roots())
    if (root->ActiveInHierarchy() && root->Name.ends_with(" Ghost")) return root;
  return nullptr;
}

// Where a new piece may stand: on the sales floor, clear of the walls, the other
// pieces and the fronts shoppers take from, their strolling points, the way in,
// and the counter with its line along the west wall and the back.
bool Player::ClearSpot(const GameObject& ghost) const {
  const Engine::Vector3 at = ghost.Position();
  auto within = [&](const std::string& ref, float r) {
    for (GameObject* o : Script::Targets(ref)) {
      if (o == &ghost || o->Parent() == &ghost) continue;
      const float dx = o->Position().x - at.x, dz = o->Position().z - at.z;
      if (dx * dx + dz * dz < r * r) return true;
    }
    return false;
  };
  auto first = [](const std::string& ref) -> const GameObject* {
    auto t = Script::Targets(ref);
    return t.empty() ? nullptr : t.front();
  };
  const GameObject *front = first("wallFrontRight"), *back = first("wallBack"), *room = first("wallStoreRoomLeft"),
                   *line = first("World/PayingZone");
  if (!front || !back || !room || !line) return false;
  if (at.z < front->Position().z + 1 || at.z > back->Position().z - 1 || at.x > room->Position().x - 1 ||
      at.x < line->Position().x + 2)
    return false;
  for (const char* spot : {"TargetWayPoint0", "TargetWayPoint1", "TargetWayPoint2", "TargetWayPoint3"})
    if (within(spot, 1.4f)) return false;
  if (within("LineWaitingSpot", 2.5f) || within("doorStoreRoom", 2) || within("DoorSign", 2.5f) ||
      within("PointTarget", 1.2f) || within("SideCashier", 2))
    return false;
  // Its own front, where shoppers will stand, on the floor and clear of the other pieces.
  Engine::Vector3 spot = at;
  for (GameObject* c : ghost.Children())
    if (c->Name == "PointTarget") spot = c->Position();
  if (spot.z < front->Position().z + 0.5f || spot.z > back->Position().z - 0.5f || spot.x > room->Position().x - 0.5f)
    return false;
  for (const View::Piece& p : Look().Pieces) {
    if (p.Object == &ghost) continue;
    // Room for a crowd to pass between two pieces, not a gap a few shoppers jam.
    const float apart = placeRounds_ == 0 ? 2.4f : 1.6f;
    if (Engine::Vector3::Distance(p.Object->Position(), at) < apart ||
        Engine::Vector3::Distance(p.Object->Position(), spot) < 1.5f)
      return false;
  }
  return true;
}

// The paid sweep of the GARBAGE panel takes every empty box lying about, after a search of a few seconds.
Sequence Player::Sweep() {
  lastSweepTry_ = Engine::Time::TimeSinceStart();
  const double before = Cash();
  co_await Do(A("press", "GarbageOpenBtn"));
  co_await Pause(0.3f);
  co_await Do(A("press", "BtnGarbage"));
  for (int i = 0; i < 16 && TextOf("GarbageMessage").find("Please wait") != std::string::npos; ++i)
    co_await Pause(0.5f);
  const std::string answer = TextOf("GarbageMessage");
  if (Tracing()) std::cerr << "autoplay sweep: " << answer << "\n";
  // The fee the panel names ("..., 50$"), taken when something went.
  const std::string info = TextOf("GarbageInfo");
  const size_t dollar = info.rfind('$');
  size_t from = dollar == std::string::npos ? 0 : dollar;
  while (from > 0 && (std::isdigit(static_cast<unsigned char>(info[from - 1])) || info[from - 1] == '.')) --from;
  const double fee = dollar == std::string::npos ? std::nan("") : NumberIn(info.substr(from));
  if (Cash() < before - 0.005) tally.Purchases += std::isnan(fee) ? before - Cash() : fee;
  if (Shown("CloseGarbage")) co_await Do(A("press", "CloseGarbage"));
}

// ---------------------------------------------------------------- the counter

Sequence Player::Keys(const std::vector<std::string>& names) {
  for (const std::string& n : names) co_await Do(A("press", n));
}

// Looks at a thing in the world, then taps it.
Sequence Player::Tap(const std::string& ref) {
  co_await Do(A("aim", ref));
  co_await Do(A("tap", ref));
}

// Taps each product the customer laid on the counter, once.
Sequence Player::Scan() {
  for (int slot = 0; slot < 16; ++slot) {
    auto found = Script::Targets("CheckOut/CounterSlot" + std::to_string(slot));
    if (found.empty()) break;
    GameObject* s = found.front();
    if (s->ChildCount() == 0 || !s->GetChild(0)->ActiveInHierarchy()) continue;
    const std::string ref = "CheckOut/CounterSlot" + std::to_string(slot) + "/" + s->GetChild(0)->Name;
    co_await Tap(ref);
    co_await Pause(0.6f);
    if (ok_) ++scanned_;
    // The bill screen goes away once the customer pays; what it last showed is the total to take.
    if (const std::string t = TextOf("PriceTotal"); !t.empty()) billTotal_ = t;
  }
}

// The terminal takes the bill total typed exactly as the bill shows it.
Sequence Player::PayByCard() {
  std::string total = TextOf("PriceTotal");
  if (total.empty()) total = billTotal_;
  else billTotal_ = total;
  std::vector<std::string> keys;
  // Whatever an earlier try left on the screen goes first.
  for (size_t i = TextOf("FieldInformation").size(); i > 0; --i) keys.push_back("ResetValue");
  for (char c : total) {
    if (c >= '0' && c <= '9') keys.push_back(std::string("Press") + c);
    else if (c == '.') keys.push_back("PressDot");
  }
  keys.push_back("CheckValue");
  co_await Keys(keys);
  co_await Pause(0.5f);
}

// Counts the change out in the fewest notes and coins, then hands it over.
Sequence Player::GiveChange() {
  const double due = NumberIn(TextOf("ChangeDue"));
  if (std::isnan(due) || due < 0) co_return;
  long cents = std::lround(due * 100);
  std::vector<std::string> keys;
  for (int note : {50, 20, 10, 5, 1})
    for (; cents >= note * 100; cents -= note * 100) keys.push_back("Dollar" + std::to_string(note));
  for (int coin : {50, 25, 10, 5, 1})
    for (; cents >= coin; cents -= coin) keys.push_back("Cent" + std::to_string(coin));
  keys.push_back("CashConfirm");
  co_await Keys(keys);
  co_await Pause(0.5f);
}

bool Player::Paid(const Payment& p) {
  const char* panel = p.ByCard ? "CardTerminal/PanelContainer" : "PanelCash/Drawer";
  return !Shown(panel) && Cash() > p.CashBefore;
}

void Player::Book(const Payment& p) {
  ++tally.Served;
  ++(p.ByCard ? tally.ServedCard : tally.ServedCash);
  // The bill, not the balance's change, which may hold an employee counter's sale too.
  const double bill = NumberIn(billTotal_);
  tally.Sales += std::isnan(bill) || bill <= 0 ? Cash() - p.CashBefore : bill;
  billTotal_.clear();
  tally.UnitsSold += scanned_;
  scanned_ = 0;
}

void Player::Settle() {
  if (paying_.Open && Paid(paying_)) Book(paying_);
  paying_.Open = false;
}

// Stands behind the counter and serves whoever comes, until the shelves need
// the player or no one has come for a while.
Sequence Player::Serve() {
  if (!Shown("LeaveCash")) {
    // The player's side of the counter, where shoppers in line are not in the way.
    co_await Do(A("walk-to", Shown("CheckOutPos") ? "CheckOutPos" : "CheckOut"));
  }
  if (!Shown("LeaveCash")) {
    co_await Do(A("aim", "CheckOut"));
    co_await Pause(0.1f);
    co_await Do(A("tap", "CheckOut"));
    for (int i = 0; i < 4 && !Shown("LeaveCash"); ++i) co_await Pause(0.25f);
  }
  // Not taken (a shopper in the way): step in behind the counter, which does the same.
  if (!Shown("LeaveCash")) {
    co_await Do(A("aim", "FlyOut"));
    co_await Do(A("axis", "Vertical", "1", "1.2"));
    for (int i = 0; i < 8 && !Shown("LeaveCash"); ++i) co_await Pause(0.25f);
  }
  if (!Shown("LeaveCash")) co_return;
  double idle = 0;
  int refusedPayments = 0;
  bool due = false;
  for (;;) {
    // The counter lets go only between sales: a customer still paying keeps the player there.
    if (due || idle >= 120 || refusedPayments >= 3) {
      auto me = Script::Targets("World/Player");
      const Engine::Vector3 at = me.empty() ? Engine::Vector3{} : me.front()->Position();
      co_await Do(A("press", "LeaveCash"));
      co_await Pause(1);
      // Leaving puts the player in front of the counter; still behind it, the sale goes on.
      me = Script::Targets("World/Player");
      if (!Shown("LeaveCash") && !me.empty() && Engine::Vector3::Distance(me.front()->Position(), at) > 0.3f) co_return;
      idle = 0;
      refusedPayments = 0;
      due = false;
    }
    if (Shown("AdCanvas/AdFullScreen")) co_await Do(A("ad-close"));
    const std::string hint = TextOf("NotifyUser");
    const double before = Cash();
    bool sold = false;
    // Paid once the terminal or the drawer has gone and the balance rose.
    if (Shown("CardTerminal/PanelContainer")) {
      paying_ = {true, true, before};
      co_await PayByCard();
      sold = Paid(paying_);
    } else if (Shown("PanelCash/Drawer")) {
      paying_ = {true, false, before};
      co_await GiveChange();
      sold = Paid(paying_);
    } else if ((hint.find("Tap on Cash") != std::string::npos || scanned_ > 0) && Shown("CashHandy")) {
      co_await Tap("CashHandy");
      co_await Pause(2.5f);
    } else if ((hint.find("Tap on Card") != std::string::npos || scanned_ > 0) && Shown("Bankcard")) {
      co_await Tap("Bankcard");
      co_await Pause(2.5f);
    } else {
      const int before = scanned_;
      co_await Scan();
      if (scanned_ == before) {
        if (Tracing() && int(idle) % 30 == 29) std::cerr << "autoplay idle at the counter, hint: " << hint << "\n";
        co_await Pause(1);
        idle += 1;
      } else {
        idle = 0;
      }
    }
    const bool paying = Shown("CardTerminal/PanelContainer") || Shown("PanelCash/Drawer");
    if (!sold && paying && Cash() <= before) ++refusedPayments;
    paying_.Open = false;
    if (sold) {
      refusedPayments = 0;
      Book(paying_);
      idle = 0;
      co_await Pause(1);
    }
    Read();
    // Stock waiting for room on the shelves, or a delivery to order: time to go.
    const bool busy = Shown("CardTerminal/PanelContainer") || Shown("PanelCash/Drawer") || scanned_ > 0;
    if (!busy && !CustomerAtCounter()) {
      const View v = Look();
      due = OrderDue(v) || LicenceDue() || (StockToPlace(v) && (v.UnitsOnShelves < 8 || FreeSlots(v) >= 8)) ||
            v.BigBoxes > 0 || !FurnitureDue(v).empty() || SweepDue(v) || WaitingOutside(v);
    }
  }
}

Sequence Player::Play() {
  co_await FirstLaunch();
  for (;;) {
    co_await Engine::NextFrame();
    if (Shown("AdCanvas/AdFullScreen")) {
      co_await Do(A("ad-close"));
      continue;
    }
    Read();
    if (Shown("HUD/PanelPrices")) {
      co_await SetPriceIfAsked();
      continue;
    }
    if (Shown("LeaveCash")) {
      co_await Serve();
      continue;
    }
    if (Shown("HUD/PanelComputer")) {
      co_await LeaveComputer();
      continue;
    }
    // A day over: start the next one, and put its report away once read.
    if (Shown("HUD/PanelDayReport")) {
      co_await Pause(1);
      co_await Do(A("press", "CloseDayReport"));
      continue;
    }
    if (Shown("dayEndButton")) {
      co_await Do(A("press", "dayEndButton"));
      if (ok_) ++tally.DaysEnded;
      continue;
    }
    View v = Look();
    // Furniture in hand, or a big box waiting outside, goes onto the floor first.
    if (Shown("HUD/PanelController/PlaceBtn")) {
      co_await PlaceFurniture({});
      continue;
    }
    Engine::Ref<GameObject> bigBox;
    for (GameObject* b : Script::Targets("BigBox"))
      if (!Unreachable(b)) bigBox = Engine::Ref<GameObject>(b);
    if (bigBox) {
      co_await PlaceFurniture(bigBox);
      continue;
    }
    // Whoever waits at the counter is served before the shelves are seen to.
    bool holding = false;
    for (auto& b : v.Boxes) holding |= b.Held;
    if (!holding && v.UnitsOnShelves > 0 && IsOpen("DoorSign") && CustomerAtCounter()) {
      co_await Serve();
      continue;
    }
    // Stock that keeps waiting for room is worth a piece of furniture before the next round of filling.
    if (const std::string piece = FurnitureDue(v); !piece.empty()) {
      co_await BuyFurniture(piece);
      continue;
    }
    Engine::Ref<GameObject> next, empty;
    for (auto& b : v.Boxes) {
      if (b.Held) next = b.Object;
      else if (Unreachable(b.Object.Get())) continue;
      else if (!next && b.Units > 0 && !RowsFor(v, b.Product).empty()) next = b.Object;
      else if (!empty && b.Units == 0) empty = b.Object;
    }
    if (next) {
      co_await Stock(next);
      continue;
    }
    if (empty) {
      co_await PickUp(empty);
      if (empty && empty->Parent()) co_await Bin();
      continue;
    }
    if (Engine::Ref<GameObject> outside = WaitingOutside(v)) {
      co_await PickUp(outside);
      if (outside && outside->Parent()) co_await DropHere();
      continue;
    }
    if (v.UnitsOnShelves > 0 && !IsOpen("DoorSign")) {
      co_await OpenStore();
      continue;
    }
    if (OrderDue(v)) {
      lastOrderTry_ = Engine::Time::TimeSinceStart();
      co_await Order(v);
      continue;
    }
    if (LicenceDue()) {
      co_await BuyLicence();
      continue;
    }
    if (SweepDue(v)) {
      co_await Sweep();
      continue;
    }
    if (v.UnitsOnShelves > 0 && IsOpen("DoorSign") && Shown("CheckOut")) {
      co_await Serve();
      continue;
    }
    co_await Pause(1);
  }
}

// The summary line of every game minute, and with SHOPFRONT_AUTOPLAY_CHECK=1
// the long run's checks: the books, the units, shoppers that stopped moving,
// and the memory the game holds once an hour.
Sequence Player::Minutes() {
  const char* env = std::getenv("SHOPFRONT_AUTOPLAY_CHECK");
  const bool checking = env && *env && std::string_view(env) != "0";
  for (int minute = 1;; ++minute) {
    co_await Engine::WaitSeconds(60);
    Read();
    std::cout << SummaryLine(std::to_string(minute) + ":00") << std::endl;
    if (!checking) continue;
    for (const std::string& fault : Check()) {
      ++tally.Faults;
      std::cout << "autoplay fault " << minute << ":00 " << fault << std::endl;
    }
    if (minute % 60 == 0) std::cout << "autoplay rss " << minute / 60 << "h " << RssKiB() / 1024 << " MiB" << std::endl;
  }
}

// What employee counters sell, as a player sees it: each unit laid on their
// counter (it lies there half a second or more) and the toast of each sale
// (a second or more), the only place the sum shows.
Sequence Player::Toasts() {
  PerObject<bool> read, laid;
  const std::string sold = "EMPLOYEE SOLD: $";
  for (;;) {
    co_await Engine::WaitSeconds(0.4f);
    for (GameObject* counter : Script::Targets("SideCashier"))
      for (GameObject* slot : counter->Children())
        if (slot->Name.compare(0, 8, "SideSlot") == 0)
          for (GameObject* unit : slot->Children())
            if (bool fresh; laid.Note(unit, true, fresh), fresh) ++tally.UnitsSold;
    auto area = Script::Targets("HUD/ToastArea");
    if (area.empty()) continue;
    read.KeepOnly([&](const GameObject* o) { return o->Parent() == area.front(); });
    for (GameObject* t : area.front()->Children()) {
      if (!t->ActiveInHierarchy() || t->IsDestroying()) continue;
      bool fresh;
      read.Note(t, true, fresh);
      if (!fresh) continue;
      const std::string text = TextOf(RefTo(t) + "/Text");
      if (text.compare(0, sold.size(), sold) == 0) {
        tally.EmployeeSales += NumberIn(text.substr(sold.size()));
        ++tally.EmployeeServed;
      }
    }
  }
}

long Player::RssKiB() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmRSS:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
  std::fclose(f);
  return kib;
}

std::vector<std::string> Player::Check() {
  std::vector<std::string> faults;
  const double books = tally.StartCash + tally.Sales + tally.EmployeeSales - tally.Purchases;
  // A sale being paid can fall between the balance and the books: only a gap that stays is a fault.
  const double gap = tally.Cash - books;
  if (std::fabs(gap) > 0.005 && std::fabs(gap - lastGap_) < 0.005)
    faults.push_back("cash " + Money(tally.Cash) + " but the books say " + Money(books));
  lastGap_ = gap;
  // Units delivered and not on a shelf, in a box or sold are with shoppers or on the counter.
  int shoppers = 0, onCounter = 0;
  const double now = Engine::Time::TimeSinceStart();
  std::set<const GameObject*> seen;
  if (auto crowd = Script::Targets("World/Customers"); !crowd.empty())
    for (GameObject* c : crowd.front()->Children()) {
      if (!c->ActiveInHierarchy() || c->Name.compare(0, 8, "Customer") != 0 || c->Name == "CustomerPoints") continue;
      ++shoppers;
      seen.insert(c);
      bool fresh;
      auto& [at, since] = still_.Note(c, {c->Position(), now}, fresh);
      if (Engine::Vector3::Distance(at, c->Position()) > 0.3f) at = c->Position(), since = now;
      else if (now - since > 300)
        faults.push_back(c->Name + " has not moved for " + std::to_string(int(now - since)) + " s (at " +
                         Money(at.x) + " " + Money(at.z) + ")");
    }
  still_.KeepOnly([&](const GameObject* o) { return seen.count(o) > 0; });
  if (auto counter = Script::Targets("CheckOut"); !counter.empty())
    for (GameObject* slot : counter.front()->Children())
      if (slot->Name.compare(0, 11, "CounterSlot") == 0 || slot->Name.compare(0, 7, "EndSlot") == 0)
        onCounter += slot->ChildCount();
  const int elsewhere = tally.UnitsOrdered - tally.UnitsOnShelves - tally.UnitsInBoxes - tally.UnitsSold;
  if (elsewhere < 0 || elsewhere > 4 * shoppers + onCounter)
    faults.push_back(std::to_string(elsewhere) + " units delivered are neither on shelves, in boxes nor sold (" +
                     std::to_string(shoppers) + " shoppers, " + std::to_string(onCounter) + " on the counter)");
  return faults;
}

Player* g_player = nullptr;
Tally g_empty;

}  // namespace

void Start(uint64_t seed) {
  auto& rt = Engine::Runtime::Current();
  Script::TrackNames();
  static Player player(0);
  player = Player(seed);
  g_player = &player;
  rt.StartEngineSequence(player.Play());
  rt.StartEngineSequence(player.Minutes());
  rt.StartEngineSequence(player.Toasts());
}

const Tally& Current() {
  if (!g_player) return g_empty;
  return g_player->tally;
}

std::string SummaryLine(const std::string& label) {
  // As the store stands now, not as the bot last looked; the last line also
  // books a payment the run ended in the middle of.
  if (g_player) {
    g_player->Read();
    if (label == "end") g_player->Settle();
  }
  const Tally& t = Current();
  auto n = [](int v) { return std::to_string(v); };
  return "autoplay " + label + " cash " + Money(t.Cash) + " level " + n(t.Level) + " shelves " + n(t.UnitsOnShelves) +
         " boxes " + n(t.UnitsInBoxes) + " served " + n(t.Served) + " by-card " + n(t.ServedCard) + " by-cash " +
         n(t.ServedCash) + " sales " + Money(t.Sales) + " employee " + Money(t.EmployeeSales) + " purchases " +
         Money(t.Purchases) + " start " +
         Money(t.StartCash) + " delivered " + n(t.UnitsOrdered) + " sold " + n(t.UnitsSold) + " faults " + n(t.Faults) + " orders " + Money(t.Orders) + " employee-served " +
         n(t.EmployeeServed) + " days " + n(t.DaysEnded);
}

}  // namespace App::Bot
