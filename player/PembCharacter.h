#pragma once
// The player: walking and looking, the per-frame interaction pass that decides
// which HUD action buttons are offered, and the payment-view camera move.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

class PembBox;
class PembController;
class BooleanManager;
class StringsManager;
class CashRegister;
class TriggerShelf;
namespace Engine {
class CharacterController;
}

class PembCharacter : public Engine::Behaviour<PembCharacter> {
 public:
  Engine::Ref<Engine::CharacterController> _Controller;
  Engine::Ref<PembController> _PembController;
  Engine::Ref<BooleanManager> BOOL;
  Engine::Ref<StringsManager> STINGCONTROLLER;
  Engine::Ref<CashRegister> CashData;
  float SpeedMovement = 8;
  float SenstiveCamX = 6;
  float SenstiveCamY = 6;
  float Distance = 6;
  Engine::Ref<Engine::GameObject> CameraTransform;
  Engine::Ref<Engine::GameObject> Eraser;
  Engine::Ref<Engine::GameObject> HolderBox;
  Engine::LayerMask SkipMask = 0;
  // Layers the view ray always looks through (the customers' entrance volume).
  Engine::LayerMask ViewSkipMask = 0;
  Engine::Ref<Engine::GameObject> DoorActive, OBJMoving, SelectedTarget, LastActiveItem, LastShelf;
  Engine::Ref<PembBox> BoxHolding;
  std::vector<Engine::Ref<PembBox>> InteractHistroy;
  std::vector<Engine::Ref<TriggerShelf>> ShelfingTriggers;
  Engine::Vector3 PositionCamera;
  Engine::Vector3 RotationCamera;
  int AdCount = 0;  // card-terminal openings; every third offers an interstitial

  void Awake() override;
  void Update() override;      // interaction pass, then sensitivities
  void LateUpdate() override;  // walking and looking
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

  void ManagerLogic();
  // The checkout: stepping behind the counter by tapping it, and the two
  // payments opened by tapping the customer's card or cash.
  void EnterCashCounter();
  void TakeBill();
  void TakeCashBill();
  void ManagerCamera();
  void SetEraser(bool Status);
  void CloseOutline();
  Engine::Sequence ResetCameraPosition(bool Moving);
  // The catalogue icon whose sprite name is IcnName ("" when none).
  std::string IconItem(const std::string& IcnName) const;
  // Whether walking and looking may run this frame.
  bool CanMove() const;
  // An interstitial at once (scene binding).
  void DisplayAd();

 private:
  Engine::Ref<Engine::GameObject> dumpster_;  // the trash bin's body, which glows while aimed at
  Engine::Ref<Engine::GameObject> checkout_;  // the cash counter, outlined while aimed at
  // The looking-mode offers; false when the pass ends there.
  bool LookingMode(Engine::GameObject* hit);
  void Fixtures(Engine::GameObject* hit);
};
