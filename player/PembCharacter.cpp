#include "player/PembCharacter.h"

#include <algorithm>
#include <cctype>

#include "core/BooleanManager.h"
#include "core/PembBackend.h"
#include "core/PembController.h"
#include "core/PembLinker.h"
#include "core/PembMods.h"
#include "core/PembRef.h"
#include "core/PembUI.h"
#include "core/StringsManager.h"
#include "customers/CashRegister.h"
#include "platform/core/Prefs.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Button.h"
#include "platform/window/MeshRenderer.h"
#include "player/Door.h"
#include "stocking/Dumpset.h"
#include "stocking/PembBox.h"

using Engine::GameObject;
using Kestrovanil::PembBackend;
namespace KEnum = Kestrovanil::Enum;

namespace {

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  size_t n = std::char_traits<char>::length(prefix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

void Show(const Engine::Ref<Engine::Button>& b, bool on) {
  if (b) b->Owner()->SetActive(on);
}

void SetDumpsterGlow(Engine::Ref<GameObject>& cache, bool on) {
  if (!cache) cache = Engine::FindObjectIncludingInactive("Dumpster_body");
  GameObject* body = cache.Get();
  if (!body) return;
  for (auto* r : body->GetComponentsInChildren<Engine::MeshRenderer>(true))
    for (auto& m : r->Materials) {
      if (on) m.EnableKeyword("_EMISSION");
      else m.DisableKeyword("_EMISSION");
    }
}

}  // namespace

void PembCharacter::Awake() {
  CashData = Engine::FindObjectOfType<CashRegister>(true);
  // The one flags record and eraser text of the store live on the player.
  BOOL = Engine::FindObjectOfType<BooleanManager>(true);
  if (!BOOL) BOOL = Owner()->AddComponent<BooleanManager>();
  STINGCONTROLLER = Engine::FindObjectOfType<StringsManager>(true);
  if (!STINGCONTROLLER) STINGCONTROLLER = Owner()->AddComponent<StringsManager>();
  if (!_Controller) _Controller = Owner()->GetComponent<Engine::CharacterController>();
  if (!_PembController) _PembController = Engine::FindObjectOfType<PembController>(true);
}

void PembCharacter::Update() {
  ManagerLogic();
  ManagerCamera();
}

void PembCharacter::ManagerCamera() {
  if (BOOL && BOOL->IsLocked) {
    SenstiveCamX = SenstiveCamY = PembBackend::GetValueFromFloat(PembRef::ValueCashier) * 6;
  } else {
    SenstiveCamX = PembBackend::GetValueFromFloat(PembRef::ValueLookX) * 12;
    SenstiveCamY = PembBackend::GetValueFromFloat(PembRef::ValueLookY) * 12;
  }
}

bool PembCharacter::CanMove() const {
  if (!BOOL) return false;
  if (BOOL->IsMoveCameraForPay || BOOL->IsCharacterBlocked) return false;
  return BOOL->IsStoreStart || (_PembController && _PembController->IsStartGame);
}

void PembCharacter::LateUpdate() {
  if (!CanMove()) return;
  if (!BOOL->IsLocked)
    PembBackend::DirectionMovingCharacterController(_Controller.Get(), CameraTransform.Get(), SpeedMovement);
  PembBackend::CameraLooking(CameraTransform.Get(), CameraTransform.Get(), 0, SenstiveCamX, SenstiveCamY, {},
                             KEnum::CameraMods::fps);
}

void PembCharacter::CloseOutline() {
  for (auto& b : InteractHistroy)
    if (b) b->SetOutline(false);
}

void PembCharacter::SetEraser(bool on) {
  if (BOOL && (BOOL->IsHoldingBox || BOOL->IsHoldingBigBox)) return;
  if (CashData && CashData->IsLocked) return;
  if (STINGCONTROLLER) STINGCONTROLLER->ModeActiveErased = on ? "true" : "false";
  if (BOOL) BOOL->IsEraser = on;
  if (Eraser) Eraser->SetActive(on);
}

void PembCharacter::ManagerLogic() {
  PembController* ctrl = _PembController.Get();
  PembLinker* linker = ctrl ? ctrl->LinkerController.Get() : nullptr;
  if (!linker || !CameraTransform) return;
  const Engine::RaycastHit r1 =
      PembBackend::IsArrivedTarget(CameraTransform.Get(), KEnum::MoveDirectoin::Forward, Distance, {}, 0);
  if (!r1.Hit) {
    if (BoxHolding) BoxHolding->ActivateBigOutline(false);
    for (auto* b : {&linker->UnpackItem, &linker->BtnInteract, &linker->MoveBtn, &linker->DropBtn,
                    &linker->ChangePriceBtn, &linker->PickUp, &linker->DataPrompt})
      Show(*b, false);
    if (linker->BtnInteract) linker->BtnInteract->Interactable = false;
    SetDumpsterGlow(dumpster_, false);
    if (BOOL) BOOL->isCashCounter = false;
    if (ctrl->Notification) ctrl->Notification->Owner()->SetActive(false);
    if (ctrl->NotifyUser) ctrl->NotifyUser->SetText("");
    return;
  }
  GameObject* hit = r1.Object();
  if (SelectedTarget.Get() != hit) SelectedTarget = hit;

  // Fixtures: doors, the store sign and the shop computer.
  if (hit->Layer == 15) {
    if (LastActiveItem.Get() != hit) {
      if (linker->BtnInteract) {
        linker->BtnInteract->OnClick.RemoveAllListeners();
        linker->BtnInteract->Interactable = false;
      }
      Show(linker->BtnInteract, false);
      LastActiveItem = hit;
    }
    PembMods* mods = ctrl->ModsController.Get();
    if (StartsWithNoCase(hit->Name, "door")) {
      if (mods) mods->SetHigh(hit, true);
      Show(linker->BtnInteract, true);
      if (linker->BtnInteract && !linker->BtnInteract->Interactable) {
        auto* door = hit->GetComponent<Kestrovanil::Helper::Door>();
        if (!door) door = hit->AddComponent<Kestrovanil::Helper::Door>();
        DoorActive = hit;
        Engine::Ref<Kestrovanil::Helper::Door> doorRef(door);
        Engine::Ref<PembController> c(ctrl);
        linker->BtnInteract->OnClick.AddListener([doorRef, c] {
          if (!doorRef) return;
          doorRef->CheckDoor();
          PembUI* ui = c ? c->UIController.Get() : nullptr;
          if (ui && ui->IsPlayingTutorial && ui->TutorialShown(9)) {
            ui->NextTutorial(9, 10);
            ui->isTutDone = true;
            Engine::Prefs::SetInt("1stTut", 1);
            if (c->TutImage) {
              c->TutImage->Owner()->SetActive(false);
              c->TutImage->Owner()->SetActive(true);
            }
            if (c->TutText) c->TutText->SetText("Tutorial:\n<color=#00FFC5>Go to counter to server customers</color>.");
          }
        });
        linker->BtnInteract->Interactable = true;
      }
    } else if (StartsWithNoCase(hit->Name, "InteractComputer")) {
      if (mods) mods->SetHigh(hit, true);
      if (linker->BtnInteract && !linker->BtnInteract->Interactable) {
        Show(linker->BtnInteract, true);
        Engine::Ref<PembController> c(ctrl);
        linker->BtnInteract->OnClick.AddListener([c] {
          if (c && c->UIController && c->UIController->PanelComputer) c->UIController->PanelComputer->SetActive(true);
        });
        linker->BtnInteract->Interactable = true;
        ctrl->ShowHint("Buy some product and shelf!");
      }
    }
  } else {
    Show(linker->BtnInteract, false);
    if (linker->BtnInteract) linker->BtnInteract->Interactable = false;
  }
  SetDumpsterGlow(dumpster_, hit->Name == "BoxDestroyer");
}

void PembCharacter::OnTriggerEnter(Engine::Collider& other) {
  if (other.Owner()->Name == "TriggerTrash")
    if (auto* lid = Engine::FindObjectOfType<Dumpset>(true)) lid->OpenBox(true);
}

void PembCharacter::OnTriggerExit(Engine::Collider& other) {
  if (other.Owner()->Name == "TriggerTrash")
    if (auto* lid = Engine::FindObjectOfType<Dumpset>(true)) lid->OpenBox(false);
}

Engine::Sequence PembCharacter::ResetCameraPosition(bool Moving) {
  GameObject* cam = CameraTransform.Get();
  GameObject* ref = CashData ? CashData->CameraReference.Get() : nullptr;
  if (!cam || (Moving && !ref)) co_return;
  for (float elapsed = 0; elapsed < 2;) {
    const float t = elapsed / 2;
    if (Moving) {
      cam->SetPosition(Engine::Vector3::Lerp(cam->Position(), ref->Position(), t));
      cam->SetRotation(Engine::Quaternion::Slerp(cam->Rotation(), ref->Rotation(), t));
    } else {
      if (Engine::Vector3::Distance(cam->LocalPosition(), PositionCamera) < 0.0034975989f) elapsed = 2;
      cam->SetLocalPosition(Engine::Vector3::Lerp(cam->LocalPosition(), PositionCamera, t));
      cam->SetLocalRotation(
          Engine::Quaternion::Slerp(cam->LocalRotation(), Engine::Quaternion::Euler(RotationCamera), t));
    }
    elapsed += Engine::Time::DeltaTime();
    co_await Engine::NextFrame();
  }
  if (Moving) {
    cam->SetPosition(ref->Position());
    cam->SetRotation(ref->Rotation());
  } else {
    cam->SetLocalPosition(PositionCamera);
    cam->SetLocalRotation(Engine::Quaternion::Euler(RotationCamera));
    if (BOOL) {
      BOOL->IsCheckingMethode = false;
      BOOL->IsMoveCameraForPay = false;
    }
  }
}
