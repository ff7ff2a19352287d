/*
 * Drives the player each frame and passes checkout actions on to the cash desk. Update refreshes
 * the look sensitivities that LateUpdate then hands to the PlayerMotion helpers, so both must run
 * in that order. CanMove gates walking and looking together, while the desk's PlayerBehind state
 * stops the walking alone. Trigger volumes and HUD buttons feed in the remaining events, and a
 * coroutine carries the camera to the payment pose and back.
 */
#include "player/PembCharacter.h"

#include <algorithm>
#include <cctype>

#include "ads/AdmobManager.h"
#include "core/PembBackend.h"
#include "core/PembController.h"
#include "core/PembLinker.h"
#include "core/PembMods.h"
#include "core/PembRef.h"
#include "core/PembUI.h"
#include "core/StringsManager.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Button.h"
#include "platform/window/MeshRenderer.h"
#include "player/CheckoutDesk.h"
#include "player/Door.h"
#include "player/PlayerMotion.h"
#include "stocking/Dumpset.h"
#include "stocking/PembBox.h"

using Engine::GameObject;
using Kestrovanil::PembBackend;
namespace KEnum = Kestrovanil::Enum;
namespace PlayerMotion = Kestrovanil::PlayerMotion;

void PembCharacter::Awake() {
  // The eraser text of the store lives on the player.
  if (!STINGCONTROLLER) STINGCONTROLLER = Owner()->AddComponent<StringsManager>();
  // Looked up but not added: if the owner has none this stays null, and the walking helper returns
  // without moving.
  if (!_Controller) _Controller = Owner()->GetComponent<Engine::CharacterController>();
}

void PembCharacter::Start() {
  PembLinker* l = _PembController ? _PembController->LinkerController.Get() : nullptr;
  if (!l) return;
  // The handlers hold a reference they test on each click, so a click after the player is gone
  // does nothing.
  Engine::Ref<PembCharacter> me(this);
  if (l->EmptyHand)
    l->EmptyHand->OnClick.AddListener([me] {
      if (me) me->SetEraser(false);
    });
  if (l->ActiveEraser)
    l->ActiveEraser->OnClick.AddListener([me] {
      if (me) me->SetEraser(true);
    });
}

void PembCharacter::Update() {
  ManagerLogic();
  ManagerCamera();
}

void PembCharacter::ManagerCamera() {
  if (CashData && CashData->PlayerBehind()) {
    // Behind the counter one setting drives both axes at half the walking factor: a value of 0.5
    // gives 3 here, against 6 from the separate X and Y settings below.
    SenstiveCamX = SenstiveCamY = PembBackend::GetValueFromFloat(PembRef::ValueCashier) * 6;
  } else {
    SenstiveCamX = PembBackend::GetValueFromFloat(PembRef::ValueLookX) * 12;
    SenstiveCamY = PembBackend::GetValueFromFloat(PembRef::ValueLookY) * 12;
  }
}

// Besides being unblocked and out of the payment view, the player needs a controller whose store
// is named or whose game has started.
bool PembCharacter::CanMove() const {
  if ((CashData && CashData->InPaymentView()) || blocked_) return false;
  return _PembController && (_PembController->StoreNamed() || _PembController->IsStartGame);
}

void PembCharacter::LateUpdate() {
  if (!CanMove()) return;
  // Falling is part of this call too, so gravity also pauses whenever the player stands behind the
  // counter or CanMove is false.
  if (!(CashData && CashData->PlayerBehind()))
    PlayerMotion::DirectionMovingCharacterController(_Controller.Get(), CameraTransform.Get(), SpeedMovement);
  PlayerMotion::CameraLooking(CameraTransform.Get(), CameraTransform.Get(), 0, SenstiveCamX, SenstiveCamY, {},
                              KEnum::CameraMods::fps);
}

void PembCharacter::CloseOutline() {
  for (auto& b : InteractHistroy)
    if (b) b->SetOutline(false);
}

// Refused in both directions while a box is carried or the player is behind the counter;
// PutEraserAway skips these checks.
void PembCharacter::SetEraser(bool on) {
  if (holdingBox_ || holdingBigBox_) return;
  if (CashData && CashData->PlayerBehind()) return;
  if (STINGCONTROLLER) STINGCONTROLLER->ModeActiveErased = on ? "true" : "false";
  eraser_ = on;
  if (Eraser) Eraser->SetActive(on);
}

void PembCharacter::PutEraserAway() {
  eraser_ = false;
  if (Eraser) Eraser->SetActive(false);
}

void PembCharacter::EnterCashCounter() {
  if (CashData) CashData->EnterCounter(*this, 90, true);
}

void PembCharacter::TakeBill() {
  if (CashData) CashData->TakeCard();
}

void PembCharacter::TakeCashBill() {
  if (CashData) CashData->TakeCash();
}

void PembCharacter::OnTriggerEnter(Engine::Collider& other) {
  // Volumes are matched by object name, so renaming them in the scene breaks this. Walking in
  // takes empty hands, a condition EnterCashCounter does not apply.
  if (other.Owner()->Name == "CashierTrigger" && CashData && !holdingBox_ && !holdingBigBox_)
    CashData->EnterCounter(*this, 120, false);
  if (other.Owner()->Name == "TriggerTrash")
    if (Bin) Bin->OpenBox(true);
}

void PembCharacter::OnTriggerExit(Engine::Collider& other) {
  if (other.Owner()->Name == "TriggerTrash")
    if (Bin) Bin->OpenBox(false);
}

// Each frame blends from the camera's current pose, not from the starting one, with a weight that
// grows from 0 towards 1 over two seconds. The camera therefore closes most of the gap early.
Engine::Sequence PembCharacter::ResetCameraPosition(bool Moving) {
  GameObject* cam = CameraTransform.Get();
  GameObject* ref = CashData ? CashData->PaymentPose() : nullptr;
  if (!cam || (Moving && !ref)) co_return;
  for (float elapsed = 0; elapsed < 2;) {
    const float t = elapsed / 2;
    if (Moving) {
      cam->SetPosition(Engine::Vector3::Lerp(cam->Position(), ref->Position(), t));
      cam->SetRotation(Engine::Quaternion::Slerp(cam->Rotation(), ref->Rotation(), t));
    } else {
      // Close enough ends the loop after this frame's blend and one more yield; the exact pose is
      // set below.
      if (Engine::Vector3::Distance(cam->LocalPosition(), PositionCamera) < 0.0034975989f) elapsed = 2;
      cam->SetLocalPosition(Engine::Vector3::Lerp(cam->LocalPosition(), PositionCamera, t));
      cam->SetLocalRotation(
          Engine::Quaternion::Slerp(cam->LocalRotation(), Engine::Quaternion::Euler(RotationCamera), t));
    }
    elapsed += Engine::Time::DeltaTime();
    co_await Engine::NextFrame();
  }
  // The last weight stays below 1, so the final pose is set outright. The desk hears CameraBack
  // only once the camera is home.
  if (Moving) {
    cam->SetPosition(ref->Position());
    cam->SetRotation(ref->Rotation());
  } else {
    cam->SetLocalPosition(PositionCamera);
    cam->SetLocalRotation(Engine::Quaternion::Euler(RotationCamera));
    if (CashData) CashData->CameraBack();
  }
}

// Returns the name it was given when the catalogue has it, so it works as a membership test;
// without a controller the result is empty.
std::string PembCharacter::IconItem(const std::string& IcnName) const {
  if (_PembController)
    for (const ShopItem* item : _PembController->Catalogue())
      if (item->ImageIcon == IcnName) return item->ImageIcon;
  return {};
}

void PembCharacter::DisplayAd() {
  if (AdmobManager::Instance) AdmobManager::Instance->ShowInterstitial();
}
