#pragma once
// The store's goals past the first hour: the first sale, the first fridge,
// each licence, served customers, the employee counter, both halls and a
// day's profit. Each is reached once for good: its mark is kept under a key
// of its own ("Goal" + id: 1 once reached, 2 once its reward is claimed). The
// small cash reward is the player's to claim on the computer, so no sale,
// purchase or price the game already has pays other than it did; claiming
// marks the goal and pays in one frame, so a save holds both or neither. A
// save without the keys has reached nothing yet.
//
// The game tells it what happened through the On... calls; it decides what
// that reaches, shows the toast and plays the sound.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Wallet.h"
#include "platform/core/GameObject.h"

class HudNotifier;
class PembAudioManager;

class Milestones : public Engine::Behaviour<Milestones> {
 public:
  struct Goal {
    std::string Id;     // the key's suffix: never rename a shipped goal
    std::string Title;  // as the panel and the toast name it
    Kestrovanil::Cents Reward = 0;
    bool Reached = false;
    bool Claimed = false;  // its reward paid
  };

  Engine::Ref<HudNotifier> Notifier;    // the toasts, set by the scene
  Engine::Ref<PembAudioManager> Audio;  // the goal's sound, set by the scene
  // The furniture (object names) that counts as a fridge, and the employee
  // counter's, set by the scene.
  std::vector<std::string> FridgePieces;
  std::string EmployeePiece;

  // The goals, one per licence on sale among them, read from the save.
  void SetLicences(int licences);
  const std::vector<Goal>& Goals() const { return goals_; }
  bool Reached(std::string_view id) const;
  // Pays a reached goal's reward once; false (nothing paid) for one not
  // reached or already claimed.
  bool Claim(std::string_view id);
  // Customers served since goals were counted (kept under "GoalServed").
  int32_t Served() const;
  // Grows whenever a goal is reached, so a panel redraws only then.
  uint64_t Version() const { return version_; }

  // A customer paid at a counter (after the day's figures took the sale).
  void OnCustomerServed();
  // The profit of the day so far (or of a finished day).
  void OnDayProfit(Kestrovanil::Cents profit);
  void OnFurniturePlaced(std::string_view piece);
  // The store now holds `count` licences beyond the starter.
  void OnLicenceBought(int count);
  // Hall 1 (the side hall) or 2 (the back hall) is open.
  void OnHallOpened(int hall);

  // "GOAL: First sale", the toast of a reached goal.
  static std::string ToastText(const Goal& goal);
  static inline const std::string KeyPrefix = "Goal";
  static inline const std::string ServedKey = "GoalServed";

 private:
  void Reach(std::string_view id);
  Goal* Find(std::string_view id);
  std::vector<Goal> goals_;
  uint64_t version_ = 1;
  int licences_ = 0;
};
