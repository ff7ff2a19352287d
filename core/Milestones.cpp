#include "core/Milestones.h"

#include <algorithm>

#include "core/HudNotifier.h"
#include "core/PembAudioManager.h"
#include "core/StoreProgress.h"
#include "core/StoreStats.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"

using Kestrovanil::Cents;
using Kestrovanil::Wallet;

namespace {

// Rewards are about a tenth of what the goal cost or took: a pat on the back
// that never pays for the next step by itself.
constexpr Cents Dollars(int d) { return Cents(d) * 100; }

struct Count {
  const char* Id;
  int Threshold;
  int Reward;
};
constexpr Count kServed[] = {{"Served100", 100, 50}, {"Served500", 500, 150}, {"Served1000", 1000, 300}};
constexpr Count kProfit[] = {{"Profit100", 100, 20}, {"Profit500", 500, 50}, {"Profit1000", 1000, 100}};
constexpr const char* kHalls[] = {"SideHall", "BackHall"};

}  // namespace

void Milestones::SetLicences(int licences) {
  goals_.clear();
  licences_ = std::max(0, licences);
  auto add = [this](std::string id, std::string title, Cents reward) {
    const int32_t mark = Engine::Prefs::GetInt(KeyPrefix + id);
    goals_.push_back({std::move(id), std::move(title), reward, mark >= 1, mark >= 2});
  };
  add("FirstSale", "First sale", Dollars(10));
  add("FirstFridge", "First fridge placed", Dollars(20));
  for (int k = 1; k <= licences; ++k)
    add("Licence" + std::to_string(k), "Licence " + std::to_string(k) + " bought", Dollars(25));
  for (const Count& c : kServed) add(c.Id, std::to_string(c.Threshold) + " customers served", Dollars(c.Reward));
  add("EmployeeCounter", "Employee counter placed", Dollars(50));
  add(kHalls[0], "Side hall opened", Dollars(80));
  add(kHalls[1], "Back hall opened", Dollars(200));
  for (const Count& c : kProfit)
    add(c.Id, "A day's profit of " + std::to_string(c.Threshold) + "$", Dollars(c.Reward));
  ++version_;
}

bool Milestones::Reached(std::string_view id) const {
  for (const Goal& g : goals_)
    if (g.Id == id) return g.Reached;
  return false;
}

Milestones::Goal* Milestones::Find(std::string_view id) {
  auto it = std::find_if(goals_.begin(), goals_.end(), [id](const Goal& g) { return g.Id == id; });
  return it == goals_.end() ? nullptr : &*it;
}

bool Milestones::Claim(std::string_view id) {
  Goal* g = Find(id);
  if (!g || !g->Reached || g->Claimed) return false;
  // The mark and the payment are written in one frame, so one commit holds both.
  g->Claimed = true;
  Engine::Prefs::SetInt(KeyPrefix + g->Id, 2);
  if (g->Reward > 0) Wallet::Earn(g->Reward, "goal reward");
  ++version_;
  if (Audio) Audio->StartCash();
  return true;
}

int32_t Milestones::Served() const { return std::max(0, Engine::Prefs::GetInt(ServedKey)); }

void Milestones::OnCustomerServed() {
  const int32_t served = Served() + 1;
  Engine::Prefs::SetInt(ServedKey, served);
  Reach("FirstSale");
  for (const Count& c : kServed)
    if (served >= c.Threshold) Reach(c.Id);
  // The day's profit as the day's report counts it: its sales less the goods it bought.
  OnDayProfit(Kestrovanil::StoreStats::Today(Kestrovanil::StoreProgress::Level()).Profit());
}

void Milestones::OnDayProfit(Cents profit) {
  for (const Count& c : kProfit)
    if (profit >= Dollars(c.Threshold)) Reach(c.Id);
}

void Milestones::OnFurniturePlaced(std::string_view piece) {
  if (std::find(FridgePieces.begin(), FridgePieces.end(), piece) != FridgePieces.end()) Reach("FirstFridge");
  if (!EmployeePiece.empty() && piece == EmployeePiece) Reach("EmployeeCounter");
}

void Milestones::OnLicenceBought(int count) {
  // Every licence up to the count: one bought ahead of its turn still ticks
  // those before it. A damaged save's count may be huge: only the goals there are.
  for (int k = 1; k <= std::min(count, licences_); ++k) Reach("Licence" + std::to_string(k));
}

void Milestones::OnHallOpened(int hall) {
  if (hall >= 1 && hall <= int(std::size(kHalls))) Reach(kHalls[hall - 1]);
}

std::string Milestones::ToastText(const Goal& goal) { return "GOAL: " + goal.Title; }

void Milestones::Reach(std::string_view id) {
  Goal* it = Find(id);
  if (!it || it->Reached) return;
  it->Reached = true;
  Engine::Prefs::SetInt(KeyPrefix + it->Id, 1);
  Engine::Log::Info("Goal reached: " + it->Id);
  ++version_;
  if (Notifier) Notifier->SpawnNotification({ToastText(*it)});
  if (Audio) Audio->GoalReached();
}
