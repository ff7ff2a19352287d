#pragma once
// The delivery: a paid order waits out a short real-time countdown, then its
// lines are placed at the door as boxes. The order itself (lines and arrival)
// is held by its PendingOrder, which keeps it in the store until the boxes
// stand at the door.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ShopItem.h"
#include "platform/core/GameObject.h"
#include "purchasing/PendingOrder.h"

class ComputerController;
class PembController;
namespace Engine {
class Button;
class Text;
}

class DeliveryItems : public Engine::Behaviour<DeliveryItems> {
 public:
  Engine::Ref<PembController> Store;             // the store controller, set by the scene
  Engine::Ref<ComputerController> Computer;      // whose hint line an arrival clears, set by the scene
  Engine::Ref<Engine::Text> AdnotAvailable;  // the no-advertisement notice
  Engine::Ref<Engine::Button> SpeedUpButton;  // the HUD's SpeedUp, shown while a delivery waits
  Engine::Ref<Engine::GameObject> ArrivalEffect;  // shown when the goods arrive; hides itself

  // Takes up a delivery a previous run left on its way
  // (at once when its time has come).
  void Start() override;
  // The paid basket goes on its way: a fresh wait is drawn and the order is
  // stored in this frame. Ignored while another order waits (the basket
  // refuses adds meanwhile).
  void Order(std::vector<ManagerSpawning> lines);
  const PendingOrder& Pending() const { return order_; }
  // From a paid order until its boxes stand at the door (or a stored one is being taken up).
  bool DeliveryInProcess() const { return inProcess_; }
  // Seconds of the wait left, as the countdown shows them.
  float SecondsLeft() const { return totalSeconds_; }
  Engine::Sequence DeliveryTimer(int seconds);
  void StartDelivery();
  // The goods of line i: a box at the door (or the piece itself in the store room).
  void DeliverLine(const ManagerSpawning& line, size_t i);

  // ---- the speed-up by a rewarded advertisement
  // One attempt at a time; a press while one runs does nothing.
  void SpeedUp();
  Engine::Sequence delaySpeedup();
  // The reward: the wait ends at the next countdown step (only while a delivery waits).
  void DeliverNow();
  bool IsSpeedUpRunning() const { return speedUpRunning_; }

 private:
  void StartCountdown(int seconds);
  Engine::Sequence TakeUpStored();
  PendingOrder order_;
  bool inProcess_ = false;
  Engine::Ref<Engine::Text> timer_;  // the controller's countdown label
  float totalSeconds_ = 0;
  bool speedUpRunning_ = false;
  Engine::Ref<Engine::GameObject> countdownPanel_;  // PembUI's PanelDeliveryTime
  std::string noticeText_;  // the notice's scene text; its self-hiding empties the label
};
