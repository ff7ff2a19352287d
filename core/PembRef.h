#pragma once
// The names of the store keys the game keeps between runs. Every key is
// spelled once, here or beside its one owner (StoreRecords, PembBackend's
// settings, PembMain's consent), so that writers and readers cannot drift
// apart; the spellings are part of existing saves and must never change.
#include <string>

class PembRef {
 public:
  PembRef() = delete;

  static inline const std::string NameStore = "storeName";
  // Door keys are kept for saves made by older builds; nothing reads them.
  static inline const std::string DoorStatusA = "doorA";
  static inline const std::string DoorStatusB = "doorB";
  static inline const std::string DoorStatusC = "doorC";
  static inline const std::string ValueResolution = "resolution";
  static inline const std::string ValueLookX = "LookXValue";
  static inline const std::string ValueLookY = "LookYValue";
  static inline const std::string ValueCashier = "CashierLook";
  static inline const std::string StoreLevel = "LevelStore";
  static inline const std::string CashValue = "CashValue";
  // Followed by "r", "g", "b" or "a".
  static inline const std::string ColorMode = "_Color";
  static inline const std::string ExpandBoxOne = "_BoxOne";
  static inline const std::string ExpandBoxTwo = "_BoxTwo";
  static inline const std::string ContainerGamePlay = "GamePlayContainers";
  // Unused: shelf contents are kept per slot.
  static inline const std::string ContainerShelf = "ShelfDataContainer";
  static inline const std::string LevelPickedValue = "LevelPicker";
  static inline const std::string Liscense = "LiscenseNo";
  // Text: a paid delivery still on its way (its arrival time, then one line per box).
  static inline const std::string PendingDelivery = "PendingDelivery";
  // Text: the store's figures (StoreStats), the day under way, the last days, every day so far.
  static inline const std::string StatsToday = "StatsToday";
  static inline const std::string StatsDays = "StatsDays";
  static inline const std::string StatsTotal = "StatsTotal";
  // Int 1 once the tutorial has been offered.
  static inline const std::string FirstTutorial = "1stTut";
};
