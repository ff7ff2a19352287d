#include "purchasing/DeliveryItems.h"

#include <algorithm>
#include <cmath>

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

// Seconds from `now` to `due`, at most kLongestWait; a due time past is 0. Any
// two stored times, however far apart, give no overflow.
int SecondsUntil(int64_t due, int64_t now) {
  if (due <= now) return 0;
  return int(std::min<uint64_t>(uint64_t(due) - uint64_t(now), kLongestWait));
}

}  // namespace

void DeliveryItems::Start() {
  if (AdnotAvailable) noticeText_ = AdnotAvailable->GetText();
  if (SpeedUpButton) {
    Engine::Ref<DeliveryItems> me(this);
    SpeedUpButton->OnClick.AddListener([me] {
      if (me) me->SpeedUp();
    });
  }
  if (PendingOrder::InStore()) StartSequence(TakeUpStored());
}

Engine::Sequence DeliveryItems::TakeUpStored() {
  // Nothing joins a basket before the stored goods are on their way again.
  inProcess_ = true;
  // The store rebuilds itself from its records in its own start-up; arriving
  // before that would build the delivered boxes twice.
  co_await Engine::NextFrame();
  const std::string text = PendingOrder::StoredText();
  // Without the store there is nowhere to deliver to; the goods wait in the save.
  auto stored = Store ? PendingOrder::Parse(text, Store->Catalogue()) : std::nullopt;
  if (!stored) {
    Engine::Log::Error("The stored delivery cannot be taken up; it is kept as it is: " + text);
    inProcess_ = false;
    co_return;
  }
  // Paid for, but nothing the store can build any more: the money goes back,
  // and the lines leave the stored order in the same frame, so it is paid back once.
  if (stored->Unknown > 0) {
    Wallet::Earn(stored->Unknown, "undeliverable goods");
    Kestrovanil::StoreStats::OrderRefunded(stored->Unknown);
  }
  if (stored->Lines.empty()) {
    order_.Delivered();
    inProcess_ = false;
    co_return;
  }
  const int64_t due = stored->Due;
  order_.Place(std::move(stored->Lines), due);
  StartCountdown(SecondsUntil(due, PendingOrder::WallClock()));
}

void DeliveryItems::Order(std::vector<ManagerSpawning> lines) {
  if (inProcess_ || lines.empty()) return;
  PembUI* ui = Store ? Store->UIController.Get() : nullptr;
  const int seconds = ui && ui->IsPlayingTutorial ? Engine::Random::Range(5, 10) : Engine::Random::Range(29, 60);
  Engine::Log::Info(std::string("Random Time: 0:") + (seconds < 10 ? "0" : "") + std::to_string(seconds));
  order_.Place(std::move(lines), PendingOrder::WallClock() + seconds);
  StartCountdown(seconds);
}

void DeliveryItems::StartCountdown(int seconds) {
  // Set first: a wait that is already over delivers, and clears it, at once.
  inProcess_ = true;
  if (AdnotAvailable) AdnotAvailable->Owner()->SetActive(false);
  if (SpeedUpButton) SpeedUpButton->Owner()->SetActive(true);
  StartSequence(DeliveryTimer(seconds));
}

Engine::Sequence DeliveryItems::DeliveryTimer(int seconds) {
  PembController* c = Store.Get();
  PembUI* ui = c ? c->UIController.Get() : nullptr;
  if (ui && ui->PanelDeliveryTime) ui->PanelDeliveryTime->SetActive(true);
  if (ui) countdownPanel_ = ui->PanelDeliveryTime;
  if (c) timer_ = c->Deliverytimer;
  totalSeconds_ = float(seconds);
  for (;;) {
    if (totalSeconds_ <= 0) {
      StartDelivery();
      co_return;
    }
    const int remainingMinutes = int(totalSeconds_ / 60);
    const int remainingSeconds = int(std::fmod(totalSeconds_, 60.f));
    Engine::Log::Info("Time Left: " + std::to_string(remainingMinutes) + " minutes " +
                      std::to_string(remainingSeconds) + " seconds");
    if (timer_)
      timer_->SetText("Next Delivery in:    " + std::to_string(remainingMinutes) + ":" +
                     std::to_string(remainingSeconds));
    const float before = totalSeconds_;
    co_await Engine::WaitRealSeconds(1);
    // The speed-up shortened the wait: the stored arrival follows.
    if (totalSeconds_ < before) order_.Reschedule(PendingOrder::WallClock() + int64_t(std::max(0.f, totalSeconds_)));
    totalSeconds_ -= 1;
  }
}

void DeliveryItems::StartDelivery() {
  std::vector<std::string> texts;
  const std::vector<ManagerSpawning>& lines = order_.Lines();
  for (auto& line : lines) {
    texts.push_back(line.NameItem);
    Engine::Log::Info("Item Ordered");
  }
  if (PembController* c = Store.Get()) {
    // The boxes record themselves as they are made, in this frame, so the
    // stored delivery can go with them in one commit.
    c->SpawnNotification(texts);
    for (size_t i = 0; i < lines.size(); ++i) DeliverLine(lines[i], i);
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
    order_.Delivered();
  }
  inProcess_ = false;
  if (SpeedUpButton) SpeedUpButton->Owner()->SetActive(false);
  if (ArrivalEffect) {
    ArrivalEffect->SetActive(false);  // a fresh flight for every delivery
    ArrivalEffect->SetActive(true);
  }
}
