#include "purchasing/DeliveryItems.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include "core/PembController.h"
#include "core/PembLinker.h"
#include "core/PembRef.h"
#include "core/PembUI.h"
#include "core/StoreStats.h"
#include "core/Wallet.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "purchasing/ComputerController.h"

using Kestrovanil::Wallet;

namespace {

// No wait is longer than this; a stored arrival further off (a clock set back) is cut to it.
constexpr int kLongestWait = 59;

enum LineFlags { kBig = 1, kWooden = 2, kInside = 4 };
// Far beyond any box or price; a stored line past them is damaged.
constexpr int32_t kMostUnits = 1000;
constexpr Kestrovanil::Cents kMostCents = 100'000'000'00;

template <class T>
bool ReadNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// Seconds from `now` to `due`, at most kLongestWait; a due time past is 0. Any
// two stored times, however far apart, give no overflow.
int SecondsUntil(int64_t due, int64_t now) {
  if (due <= now) return 0;
  return int(std::min<uint64_t>(uint64_t(due) - uint64_t(now), kLongestWait));
}

std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  for (;;) {
    const size_t at = text.find(sep);
    out.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return out;
    text.remove_prefix(at + 1);
  }
}

// Tabs and line breaks separate the stored fields; a name never holds one.
std::string Clean(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return text;
}

}  // namespace

int64_t DeliveryItems::WallClock() { return int64_t(std::time(nullptr)); }

std::string DeliveryItems::Format(int64_t due, const std::vector<ManagerSpawning>& lines) {
  std::string out = std::to_string(due);
  for (const ManagerSpawning& l : lines) {
    const int flags = (l.IsBigBox ? kBig : 0) | (l.IsWoodenBox ? kWooden : 0) | (l.ShouldPlaceInside ? kInside : 0);
    out += '\n';
    out += Clean(l.ModelPemb ? l.ModelPemb->Name : std::string()) + '\t' + Clean(l.NameItem) + '\t' +
           Clean(l.IconItem) + '\t' + std::to_string(l.ItemsToSpawn) + '\t' +
           std::to_string(Wallet::FromDollars(l.PriceValue)) + '\t' + std::to_string(flags);
  }
  return out;
}

std::optional<DeliveryItems::Stored> DeliveryItems::Parse(std::string_view text,
                                                         const std::vector<const ShopItem*>& catalogue) {
  const size_t firstBreak = text.find('\n');
  Stored out;
  if (!ReadNumber(text.substr(0, firstBreak), out.Due)) return std::nullopt;
  const bool anyRows = firstBreak != std::string_view::npos;
  std::string_view rest = anyRows ? text.substr(firstBreak + 1) : std::string_view();
  const size_t rowCount = anyRows ? size_t(std::count(rest.begin(), rest.end(), '\n')) + 1 : 0;
  // An edited save may hold any number; what is read stays bounded.
  if (rowCount > kMostLines)
    Engine::Log::Error("The stored delivery has " + std::to_string(rowCount) + " lines, more than a delivery holds (" +
                       std::to_string(kMostLines) + "); the lines after the first " + std::to_string(kMostLines) +
                       " are dropped");
  for (size_t i = 0; i < std::min(rowCount, kMostLines); ++i) {
    const size_t br = rest.find('\n');
    const std::string_view row = rest.substr(0, br);
    rest.remove_prefix(br == std::string_view::npos ? rest.size() : br + 1);
    auto f = Split(row, '\t');
    ManagerSpawning line;
    Kestrovanil::Cents price = 0;
    int flags = 0;
    if (f.size() != 6 || !ReadNumber(f[3], line.ItemsToSpawn) || !ReadNumber(f[4], price) ||
        !ReadNumber(f[5], flags) || line.ItemsToSpawn < 0 || line.ItemsToSpawn > kMostUnits || price < 0 ||
        price > kMostCents) {
      Engine::Log::Error("A stored delivery line does not read: " + std::string(row));
      continue;
    }
    line.NameItem = f[1];
    line.IconItem = f[2];
    line.PriceValue = float(Wallet::ToDollars(price));
    line.IsBigBox = flags & kBig;
    line.IsWoodenBox = flags & kWooden;
    line.ShouldPlaceInside = flags & kInside;
    for (const ShopItem* item : catalogue)
      if (item && item->OBJ && item->OBJ->Name == f[0] && item->ImageIcon == line.IconItem) {
        line.ModelPemb = item->OBJ;
        break;
      }
    if (line.ModelPemb) {
      out.Lines.push_back(std::move(line));
    } else {
      Engine::Log::Error("The catalogue no longer sells the delivered " + line.NameItem);
      out.Unknown += line.LinePrice();
    }
  }
  return out;
}

void DeliveryItems::KeepPending(int64_t due) {
  Engine::Prefs::SetString(PembRef::PendingDelivery, Format(due, ModesData));
}

void DeliveryItems::Start() {
  if (AdnotAvailable) noticeText_ = AdnotAvailable->GetText();
  if (SpeedUpButton) {
    Engine::Ref<DeliveryItems> me(this);
    SpeedUpButton->OnClick.AddListener([me] {
      if (me) me->SpeedUp();
    });
  }
  if (!Engine::Prefs::GetString(PembRef::PendingDelivery).empty()) StartSequence(TakeUpStored());
}

Engine::Sequence DeliveryItems::TakeUpStored() {
  // Nothing joins a basket before the stored goods are on their way again.
  DeliveryInProcess = true;
  // The store rebuilds itself from its records in its own start-up; arriving
  // before that would build the delivered boxes twice.
  co_await Engine::NextFrame();
  const std::string text = Engine::Prefs::GetString(PembRef::PendingDelivery);
  // Without the store there is nowhere to deliver to; the goods wait in the save.
  auto stored = Store ? Parse(text, Store->Catalogue()) : std::nullopt;
  if (!stored) {
    Engine::Log::Error("The stored delivery cannot be taken up; it is kept as it is: " + text);
    DeliveryInProcess = false;
    co_return;
  }
  // Paid for, but nothing the store can build any more: the money goes back.
  if (stored->Unknown > 0) {
    Wallet::Earn(stored->Unknown, "undeliverable goods");
    Kestrovanil::StoreStats::OrderRefunded(stored->Unknown);
  }
  if (stored->Lines.empty()) {
    Engine::Prefs::SetString(PembRef::PendingDelivery, "");
    DeliveryInProcess = false;
    co_return;
  }
  ModesData = std::move(stored->Lines);
  startDeliveryTimer(SecondsUntil(stored->Due, WallClock()));
}

void DeliveryItems::startDeliveryTimer(int resumeSeconds) {
  // Set first: a wait that is already over delivers, and clears it, at once.
  DeliveryInProcess = true;
  if (AdnotAvailable) AdnotAvailable->Owner()->SetActive(false);
  if (SpeedUpButton) SpeedUpButton->Owner()->SetActive(true);
  StartSequence(DeliveryTimer(resumeSeconds));
}

Engine::Sequence DeliveryItems::DeliveryTimer(int resumeSeconds) {
  PembController* c = Store.Get();
  PembUI* ui = c ? c->UIController.Get() : nullptr;
  if (ui && ui->PanelDeliveryTime) ui->PanelDeliveryTime->SetActive(true);
  if (ui) countdownPanel_ = ui->PanelDeliveryTime;
  if (c) timer = c->Deliverytimer;
  const int minutes = 0;
  int seconds = resumeSeconds;
  if (seconds < 0) {
    seconds = ui && ui->IsPlayingTutorial ? Engine::Random::Range(5, 10) : Engine::Random::Range(29, 60);
    Engine::Log::Info("Random Time: " + std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") +
                      std::to_string(seconds));
    KeepPending(WallClock() + seconds);
  }
  totalSeconds = float(seconds + 60 * minutes);
  for (;;) {
    if (totalSeconds <= 0) {
      StartDelivery();
      co_return;
    }
    remainingMinutes = int(totalSeconds / 60);
    remainingSeconds = int(std::fmod(totalSeconds, 60.f));
    Engine::Log::Info("Time Left: " + std::to_string(remainingMinutes) + " minutes " +
                      std::to_string(remainingSeconds) + " seconds");
    if (timer)
      timer->SetText("Next Delivery in:    " + std::to_string(remainingMinutes) + ":" +
                     std::to_string(remainingSeconds));
    const float before = totalSeconds;
    co_await Engine::WaitRealSeconds(1);
    // The speed-up shortened the wait: the stored arrival follows.
    if (totalSeconds < before) KeepPending(WallClock() + int64_t(std::max(0.f, totalSeconds)));
    totalSeconds -= 1;
  }
}

void DeliveryItems::StartDelivery() {
  std::vector<std::string> texts;
  for (auto& line : ModesData) {
    texts.push_back(line.NameItem);
    Engine::Log::Info("Item Ordered");
  }
  if (PembController* c = Store.Get()) {
    // The boxes record themselves as they are made, in this frame, so the
    // stored delivery can go with them in one commit.
    c->SpawnNotification(texts);
    for (size_t i = 0; i < ModesData.size(); ++i) DeliverLine(ModesData[i], i);
    PembUI* ui = c->UIController.Get();
    if (ui && ui->PanelDeliveryTime) ui->PanelDeliveryTime->SetActive(false);
    c->ShowHint("Pick up the ordered items and put them in your store.");
    if (c->storeEmpty)
      if (auto* label = c->storeEmpty->Owner()->GetComponentInChildren<Engine::Text>(true))
        label->SetText("Delivery Arrived at your door!");
    if (ui && ui->IsPlayingTutorial && c->TutText)
      c->TutText->SetText("Tutorial:\n<color=#00FFC5>Pick up the ordered items and put them in your store..</color>");
    if (ComputerController* computer = Computer.Get(); computer && computer->Owner()->ActiveInHierarchy())
      computer->Hint("", false);
    Engine::Prefs::SetString(PembRef::PendingDelivery, "");
  }
  DeliveryInProcess = false;
  if (SpeedUpButton) SpeedUpButton->Owner()->SetActive(false);
  if (ArrivalEffect) {
    ArrivalEffect->SetActive(false);  // a fresh flight for every delivery
    ArrivalEffect->SetActive(true);
  }
  ModesData.clear();
}
