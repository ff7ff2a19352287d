#pragma once
// The pending delivery: paid lines waiting out a short real-time countdown,
// then placed at the door as boxes. The lines and their arrival time are kept
// in the store until the boxes stand at the door, so a game that quits or is
// killed during the wait delivers them at its next start.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ShopItem.h"
#include "platform/core/GameObject.h"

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
  std::vector<ManagerSpawning> ModesData;
  Engine::Ref<Engine::Text> AdnotAvailable;  // the no-advertisement notice
  Engine::Ref<Engine::Button> SpeedUpButton;  // the HUD's SpeedUp, shown while a delivery waits
  Engine::Ref<Engine::GameObject> ArrivalEffect;  // shown when the goods arrive; hides itself
  bool DeliveryInProcess = false;
  Engine::Ref<Engine::Text> timer;
  float totalSeconds = 0;
  int remainingMinutes = 0, remainingSeconds = 0;

  // Takes up a delivery a previous run left on its way
  // (at once when its time has come).
  void Start() override;
  // A fresh wait is drawn; `resumeSeconds` (0 or more) takes up a stored one instead.
  void startDeliveryTimer(int resumeSeconds = -1);
  Engine::Sequence DeliveryTimer(int resumeSeconds = -1);
  void StartDelivery();
  // The goods of line i: a box at the door (or the piece itself in the store room).
  void DeliverLine(const ManagerSpawning& line, size_t i);

  // ---- the stored form of a pending delivery
  struct Stored {
    int64_t Due = 0;  // wall-clock arrival, seconds since 1970
    std::vector<ManagerSpawning> Lines;
    // Stored lines whose goods the catalogue no longer has; their price is refunded.
    Kestrovanil::Cents Unknown = 0;
  };
  // Twice the basket's five lines: a stored delivery with more was not paid
  // for in play, and the lines after these are not read.
  static constexpr size_t kMostLines = 10;
  // First line the arrival time, then per box: model, name, icon, units, unit
  // price in cents and the flags big/wooden/inside, separated by tabs.
  static std::string Format(int64_t due, const std::vector<ManagerSpawning>& lines);
  // Models are found again in the catalogue by model name and icon. None when
  // the text holds no delivery or does not read.
  static std::optional<Stored> Parse(std::string_view text, const std::vector<const ShopItem*>& catalogue);
  static int64_t WallClock();

  // ---- the speed-up by a rewarded advertisement
  // One attempt at a time; a press while one runs does nothing.
  void SpeedUp();
  Engine::Sequence delaySpeedup();
  // The reward: the wait ends at the next countdown step (only while a delivery waits).
  void DeliverNow();
  bool IsSpeedUpRunning() const { return speedUpRunning_; }

 private:
  void KeepPending(int64_t due);
  Engine::Sequence TakeUpStored();
  bool speedUpRunning_ = false;
  Engine::Ref<Engine::GameObject> countdownPanel_;  // PembUI's PanelDeliveryTime
  std::string noticeText_;  // the notice's scene text; its self-hiding empties the label
};
