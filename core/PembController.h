#pragma once
// The store's central component: start-up and restore, the HUD, the
// store-level timer, the store object records, toasts and the shelf fill.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ShopItem.h"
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
class PembMods;
class PembCharacter;
class PembCustomColor;
class ComputerController;
class PembBox;
class TriggerShelf;

class PembController : public Engine::Behaviour<PembController> {
 public:
  Engine::Ref<PembUI> UIController;
  Engine::Ref<PembLinker> LinkerController;
  Engine::Ref<PembTransform> TransformController;
  Engine::Ref<PembMods> ModsController;
  Engine::Ref<PembCharacter> CharacterController;
  Engine::Ref<PembCustomColor> ColorManagement;
  Engine::Ref<::ComputerController> ComputerController;

  Engine::Ref<Engine::Text> NameStore, CashValue, StoreLevel, Deliverytimer;
  Engine::Ref<Engine::Image> Notification;
  Engine::Ref<Engine::Text> NotifyUser;
  Engine::Ref<Engine::Text> TutText;
  Engine::Ref<Engine::Image> TutImage;
  Engine::Ref<Engine::Image> LevelValueFill;
  Engine::Ref<Engine::Image> storeEmpty;
  Engine::Ref<Engine::GameObject> NotificationPref;
  Engine::Ref<Engine::GameObject> BoxOne, BoxTwo;
  std::vector<Engine::Ref<Engine::GameObject>> OutlineCOMPO;
  Engine::Color NormalColor{0.3f, 0.9f, 0.4f, 0.45f};
  Engine::Color WrongColor{0.95f, 0.2f, 0.2f, 0.45f};

  bool BlockTutorial = false;
  bool IsStartGame = false;
  bool IsEmptyShop = true;
  int TotalItems = 0;
  bool isDebug = false;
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
  void UpdateBoxsRoom();
  void InitColor();
  void SetMusicMode();
  void SetNameChange();
  void KeepStoreTrack();
  // A delayed interstitial (scene binding).
  void showInterAd();

  // ---- store object records
  void AddDataObject(const std::string& ID);
  void SaveDataObject(Engine::GameObject* ModelObject, const std::string& NameIcon, const std::string& ItemTitle,
                      int TotalItems, const std::string& IDInstance, Engine::Vector3 NewPos, Engine::Vector3 NewRot,
                      bool STMode = true);
  void UpdateDataObject(const std::string& ID, int Removed, PembBox* Box);
  void RemoveObject(const std::string& ID);
  void LoadAllData();

  // ---- toasts: one per text; delivered goods when lines are given
  void SpawnNotification(std::vector<std::string> Information, std::vector<ManagerSpawning> Items = {});
  Engine::Sequence LoadingSpawn(std::vector<std::string> Information);
  // The lasting hint bar.
  void ShowHint(const std::string& message);

  // ---- shelf fill
  void SetSmoothTransform(std::vector<Engine::Ref<Engine::GameObject>> Items,
                          std::vector<Engine::Ref<Engine::GameObject>> Solts, PembBox* Box, TriggerShelf* Shelf);
  Engine::Sequence LoadingPosition(std::vector<Engine::Ref<Engine::GameObject>> Items,
                                   std::vector<Engine::Ref<Engine::GameObject>> Solts, int ElementsToProcess,
                                   Engine::Ref<PembBox> Box, Engine::Ref<TriggerShelf> Shelf);

  // ---- offers made by the player's view
  // Shows or hides the hint objects of OutlineCOMPO to match.
  void SetOutline(bool Status);
  // The pick-up offer for a box on the floor.
  void ActivateInventory(PembBox* BOX, bool Status);

  // The catalogue, group by group and item by item (empty without a computer).
  std::vector<const ShopItem*> Catalogue() const;

 private:
  void ShowToast(const std::string& text);
  // The goods of delivery line i: a box at the door (or the piece itself in the store room).
  void DeliverLine(const ManagerSpawning& line, size_t i);
  // The first price of a row, checked against the cost price of the units moved there.
  void PriceConfirm(float cost, Engine::Ref<TriggerShelf> shelf, std::vector<Engine::Ref<Engine::GameObject>> moved);
  // The background music: the audio source on the controller's first child.
  Engine::AudioSource* Music() const;

  int64_t shownCash_ = INT64_MIN;  // the cents the cash label shows
};
