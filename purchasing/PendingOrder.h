#pragma once
// The paid order on its way: its lines and its wall-clock arrival. It alone
// reads and writes "PendingDelivery", so a game that quits or is killed during
// the wait delivers the goods at its next start; the countdown and the boxes
// at the door only act on what it holds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ShopItem.h"
#include "core/Wallet.h"

class PendingOrder {
 public:
  // What the key holds, read back.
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

  const std::vector<ManagerSpawning>& Lines() const { return lines_; }
  bool Empty() const { return lines_.empty(); }
  // The store holds an order from an earlier run.
  static bool InStore();
  static std::string StoredText();

  // Takes `lines` on, due at `due`; saved in this frame.
  void Place(std::vector<ManagerSpawning> lines, int64_t due);
  // The wait was cut short (or taken up again): the stored arrival follows.
  void Reschedule(int64_t due);
  // The goods stand at the door, or nothing of it could be delivered: the key empties.
  void Delivered();

 private:
  std::vector<ManagerSpawning> lines_;
};
