#pragma once
// The pending delivery: paid lines waiting out a short real-time countdown,
// then placed at the door as boxes.
#include <vector>

#include "core/ShopItem.h"
#include "platform/core/GameObject.h"

namespace Engine {
class Text;
}

class DeliveryItems : public Engine::Behaviour<DeliveryItems> {
 public:
  static inline Engine::Ref<DeliveryItems> ins;  // the one instance; none once it is gone
  std::vector<ManagerSpawning> ModesData;
  Engine::Ref<Engine::Text> AdnotAvailable;
  bool DeliveryInProcess = false;
  Engine::Ref<Engine::Text> timer;
  float totalSeconds = 0;
  int remainingMinutes = 0, remainingSeconds = 0;

  void Start() override;
  void startDeliveryTimer();
  Engine::Sequence DeliveryTimer();
  void StartDelivery();
};
