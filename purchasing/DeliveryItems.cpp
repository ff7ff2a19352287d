#include "purchasing/DeliveryItems.h"

#include "core/PembController.h"
#include "core/PembLinker.h"
#include "core/PembUI.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"
#include "purchasing/ComputerController.h"

void DeliveryItems::Start() {
  ins = this;
  if (AdnotAvailable) noticeText_ = AdnotAvailable->GetText();
  if (SpeedUpButton) {
    Engine::Ref<DeliveryItems> me(this);
    SpeedUpButton->OnClick.AddListener([me] {
      if (me) me->SpeedUp();
    });
  }
}

void DeliveryItems::startDeliveryTimer() {
  StartSequence(DeliveryTimer());
  if (AdnotAvailable) AdnotAvailable->Owner()->SetActive(false);
  if (SpeedUpButton) SpeedUpButton->Owner()->SetActive(true);
  DeliveryInProcess = true;
}

Engine::Sequence DeliveryItems::DeliveryTimer() {
  auto* c = Engine::FindObjectOfType<PembController>(true);
  PembUI* ui = c ? c->UIController.Get() : nullptr;
  if (ui && ui->PanelDeliveryTime) ui->PanelDeliveryTime->SetActive(true);
  if (ui) countdownPanel_ = ui->PanelDeliveryTime;
  if (c) timer = c->Deliverytimer;
  const int minutes = 0;
  const int seconds = ui && ui->IsPlayingTutorial ? Engine::Random::Range(5, 10) : Engine::Random::Range(29, 60);
  Engine::Log::Info("Random Time: " + std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") +
                    std::to_string(seconds));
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
    co_await Engine::WaitRealSeconds(1);
    totalSeconds -= 1;
  }
}

void DeliveryItems::StartDelivery() {
  std::vector<std::string> texts;
  for (auto& line : ModesData) {
    texts.push_back(line.NameItem);
    Engine::Log::Info("Item Ordered");
  }
  auto* c = Engine::FindObjectOfType<PembController>(true);
  if (c) {
    c->SpawnNotification(texts, ModesData);
    PembUI* ui = c->UIController.Get();
    if (ui && ui->PanelDeliveryTime) ui->PanelDeliveryTime->SetActive(false);
    c->ShowHint("Pick up the ordered items and put them in your store.");
    if (c->storeEmpty)
      if (auto* label = c->storeEmpty->Owner()->GetComponentInChildren<Engine::Text>(true))
        label->SetText("Delivery Arrived at your door!");
    if (ui && ui->IsPlayingTutorial && c->TutText)
      c->TutText->SetText("Tutorial:\n<color=#00FFC5>Pick up the ordered items and put them in your store..</color>");
  }
  DeliveryInProcess = false;
  if (SpeedUpButton) SpeedUpButton->Owner()->SetActive(false);
  if (ArrivalEffect) {
    ArrivalEffect->SetActive(false);  // a fresh flight for every delivery
    ArrivalEffect->SetActive(true);
  }
  if (auto* computer = Engine::FindObjectOfType<ComputerController>()) computer->Hint("", false);
  ModesData.clear();
}
