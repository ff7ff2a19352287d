#pragma once
// The player: walking and looking, the per-frame interaction pass that decides
// which HUD action buttons are offered, and the payment-view camera move.
#include <string>
#include <vector>

#include "core/Link.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "stocking/PembBox.h"

class PembController;
class Dumpset;
class ShelfFill;
class StringsManager;
class CheckoutDesk;
class TriggerShelf;
namespace Engine {
class CharacterController;
}

class PembCharacter : public Engine::Behaviour<PembCharacter>, public BoxCarrier {
 public:
  Engine::Ref<Engine::CharacterController> _Controller;
  Engine::Ref<PembController> _PembController;
  Engine::Ref<StringsManager> STINGCONTROLLER;
  Link<CheckoutDesk> CashData;  // the counter the player serves at, set by the scene
  Engine::Ref<Dumpset> Bin;       // the trash bin, whose lid opens as the player comes; set by the scene
  Engine::Ref<ShelfFill> Filler;  // fills a row from the carried box, set by the scene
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
  // Layers the view looks past away from the counter: a shopper walking through
  // the view would otherwise take a door's or the sign's offer away mid-tap.
  Engine::LayerMask PasserSkipMask = 0;
  Engine::Ref<Engine::GameObject> DoorActive, OBJMoving, SelectedTarget, LastActiveItem, LastShelf;
  Engine::Ref<PembBox> BoxHolding;
  std::vector<Engine::Ref<PembBox>> InteractHistroy;
  std::vector<Engine::Ref<TriggerShelf>> ShelfingTriggers;
  Engine::Vector3 PositionCamera;
  Engine::Vector3 RotationCamera;
  int AdCount = 0;  // card-terminal openings; every third offers an interstitial

  void Awake() override;
  void Start() override;       // the HUD's eraser buttons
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
  // The box in the player's hands, null once it is put down.
  void Carry(PembBox* box) override {
    BoxHolding = box;
    holdingBox_ = box != nullptr;
  }
  // What the player has in hand: a product box, a furniture box, or a placed
  // piece being moved.
  bool IsHoldingBox() const { return holdingBox_; }
  bool IsHoldingBigBox() const { return holdingBigBox_; }
  void SetHoldingBigBox(bool on) { holdingBigBox_ = on; }
  bool IsMovingObject() const { return movingObject_; }
  void SetMovingObject(bool on) { movingObject_ = on; }
  bool IsEraser() const { return eraser_; }
  // The eraser is put down without a word (stepping behind the counter).
  void PutEraserAway();
  // Walking and looking held off.
  bool IsCharacterBlocked() const { return blocked_; }
  void SetCharacterBlocked(bool on) { blocked_ = on; }
  // The view rests on the cash counter, which a tap then steps behind.
  bool IsCashCounter() const { return cashCounter_; }
  void CloseOutline();
  // The pick-up offer for a box in view (and its name and icon), or none.
  void ActivateInventory(PembBox* box, bool on);
  Engine::Sequence ResetCameraPosition(bool Moving);
  // The catalogue icon whose sprite name is IcnName ("" when none).
  std::string IconItem(const std::string& IcnName) const;
  // Whether walking and looking may run this frame.
  bool CanMove() const;
  // An interstitial at once (scene binding).
  void DisplayAd();

 private:
  bool holdingBox_ = false, holdingBigBox_ = false, movingObject_ = false, eraser_ = false, blocked_ = false;
  bool cashCounter_ = false;
  Engine::Ref<Engine::GameObject> checkout_;  // the cash counter, outlined while aimed at
  // The looking-mode offers; false when the pass ends there.
  bool LookingMode(Engine::GameObject* hit);
  void Fixtures(Engine::GameObject* hit);
};
