#pragma once
// The pending delivery: paid lines waiting out a short real-time countdown,
// then placed at the door as boxes.
#include <string>
#include <vector>

#include "core/ShopItem.h"
#include "platform/core/GameObject.h"

namespace Engine {
class Button;
class Text;
}

class DeliveryItems : public Engine::Behaviour<DeliveryItems> {
 public:
  static inline Engine::Ref<DeliveryItems> ins;  // the one instance; none once it is gone
  std::vector<ManagerSpawning> ModesData;
  Engine::Ref<Engine::Text> AdnotAvailable;  // the no-advertisement notice
  Engine::Ref<Engine::Button> SpeedUpButton;  // the HUD's SpeedUp, shown while a delivery waits
  Engine::Ref<Engine::GameObject> ArrivalEffect;  // shown when the goods arrive; hides itself
  bool DeliveryInProcess = false;
  Engine::Ref<Engine::Text> timer;
  float totalSeconds = 0;
  int remainingMinutes = 0, remainingSeconds = 0;

  void Start() override;
  void startDeliveryTimer();
  Engine::Sequence DeliveryTimer();
  void StartDelivery();

  // ---- the speed-up by a rewarded advertisement
  // One attempt at a time; a press while one runs does nothing.
  void SpeedUp();
  Engine::Sequence delaySpeedup();
  // The reward: the wait ends at the next countdown step (only while a delivery waits).
  void DeliverNow();
  bool IsSpeedUpRunning() const { return speedUpRunning_; }

 private:
  bool speedUpRunning_ = false;
  Engine::Ref<Engine::GameObject> countdownPanel_;
  std::string noticeText_;  // the notice's scene text; its self-hiding empties the label  // PembUI's PanelDeliveryTime
};
