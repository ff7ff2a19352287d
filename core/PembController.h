#pragma once
// The store's central component: start-up (its parts restore and dress the
// store at its moments), the HUD, the store-level timer, the store object
// records; its notifier shows the hints and toasts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ComputerButtons.h"
#include "core/Link.h"
#include "core/ShopItem.h"
#include "core/StorePart.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Engine {
class AudioSource;
}

class PembUI;
class PembLinker;
class PembTransform;
class HudNotifier;
class PembMods;
class PembAudioManager;
class Milestones;

class PembController : public Engine::Behaviour<PembController> {
 public:
  Engine::Ref<PembUI> UIController;
  Engine::Ref<PembLinker> LinkerController;
  Engine::Ref<PembTransform> TransformController;
  Engine::Ref<PembMods> ModsController;
  // The shop computer's catalogue tabs in order, set by the scene.
  std::vector<Engine::Ref<ComputerButtons>> CatalogueTabs;
  Engine::Ref<PembAudioManager> Audio;    // the store's sounds, set by the scene
  // What the layers above take part in the start with, in order; set by the scene.
  std::vector<Link<StorePart>> Parts;

  Engine::Ref<Engine::Text> NameStore, CashValue, StoreLevel, Deliverytimer;
  Engine::Ref<HudNotifier> Notifier;  // the hint bar and the toasts, set by the scene
  Engine::Ref<Engine::Text> TutText;
  Engine::Ref<Engine::Image> TutImage;
  Engine::Ref<Engine::Image> LevelValueFill;
  Engine::Ref<Engine::Image> LevelProgressFill;  // the sale progress toward the next level, 0..1
  Engine::Ref<Engine::Image> storeEmpty;
  Engine::Ref<Engine::GameObject> BoxOne, BoxTwo;
  std::vector<Engine::Ref<Engine::GameObject>> OutlineCOMPO;
  Engine::Color NormalColor{0.3f, 0.9f, 0.4f, 0.45f};
  Engine::Color WrongColor{0.95f, 0.2f, 0.2f, 0.45f};

  bool BlockTutorial = false;
  bool IsStartGame = false;
  bool IsEmptyShop = true;
  int TotalItems = 0;
  bool isDebug = false;
  // Licences on sale beyond the starter, set by the scene: the objective asks
  // for one while the store's level allows one more.
  int LicencesForSale = 0;
  // What a store level opens (a hall, a licence, a service), set by the scene
  // from the offers' own levels: a new level names its unlocks in a toast.
  struct LevelUnlock {
    int Level = 0;
    std::string What;  // "side hall", "licence 3"
  };
  std::vector<LevelUnlock> Unlocks;
  Engine::Ref<Milestones> Goals;  // the store's goals, set by the scene
  // "STORE LEVEL 4: Side hall and licence 3 available"; empty when the level opens nothing.
  static std::string LevelUpText(int level, const std::vector<LevelUnlock>& unlocks);
  // The level ring's sweep after a new level, in seconds.
  static constexpr float kRingSweep = 0.8f, kRingHold = 0.5f;
  float fillDuration = 120;
  float timer = 0;
  bool timerRunning = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void Init();
  void StartTimer() { timerRunning = true; }
  void StopTimer() { timerRunning = false; }
  void LevelInformations();
  // A new level: its toast and sound when it opens something, and the ring's sweep.
  void AnnounceLevel(int level);
  void UpdateBoxsRoom();
  // The parts put on the looks kept in the save.
  void InitColor();
  void SetMusicMode();
  void SetNameChange();
  void KeepStoreTrack();
  // The hint line under the HUD (`storeEmpty`) asks for the next thing to do
  // and goes once it is done: buy stock, take a delivered box, open the store.
  void KeepHintLine();
  // The player took a box in hand (picked up, or a furniture box unpacked).
  void BoxTaken() { ++boxesTaken_; }
  // The player placed a piece of furniture of their own.
  void FurniturePlaced() { placedFurniture_ = true; }
  // The hint bar's asks that are done go: buying once an order is on its way,
  // picking up the delivery once a box is taken.
  void KeepHintBar();
  // A delayed interstitial (scene binding), through the ad glue the scene
  // hands over; nothing without it.
  void showInterAd();
  std::function<void()> OfferInterstitial;

  // ---- store object records (each box and piece writes its own through StoreRecords)
  // The parts rebuild the store from its records.
  void LoadAllData();

  // ---- the notifier's toasts and hint bar, for the many that hold the controller
  void SpawnNotification(std::vector<std::string> Information);
  // The lasting hint bar.
  void ShowHint(std::string_view message);
  // The tutorial's text, its picture shown afresh.
  void ShowTutorialText(const char* text);
  // The player did tutorial step `step` (see PembUI::CompleteStep); true when the tutorial moved on.
  bool TutorialStepDone(int step);

  // The store's open state, turned by the door sign; a store starts closed.
  bool StoreClosed() const { return storeClosed_; }
  void SetStoreClosed(bool closed) { storeClosed_ = closed; }
  // Whether the player has named the store in this run.
  bool StoreNamed() const { return storeNamed_; }
  void SetStoreNamed(bool named) { storeNamed_ = named; }

  // Shows or hides the hint objects of OutlineCOMPO to match.
  void SetOutline(bool Status);

  // The catalogue, group by group and item by item (empty without tabs).
  std::vector<const ShopItem*> Catalogue() const;

 private:
  // The UI, linker, points and mods on the controller's own object.
  void FindOwnParts();
  // The background music: the audio source on the controller's first child.
  Engine::AudioSource* Music() const;

  int64_t shownCash_ = INT64_MIN;  // the cents the cash label shows
  float ringSweep_ = 0;            // seconds left of the level ring's sweep
  Engine::Ref<Engine::Text> hintLabel_;
  int boxesTaken_ = 0, takenAtArrival_ = -1, takenAtPickUpHint_ = -1;
  bool bought_ = false;  // an order was on its way, or the books hold one paid
  bool boughtRead_ = false;
  bool placedFurniture_ = false;
  // The objective line as last built, and what it was built for.
  std::string objective_;
  int objectiveKind_ = -1;
  float objectiveLevel_ = -1;
  bool storeClosed_ = true;
  bool storeNamed_ = false;
};
