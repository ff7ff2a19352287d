/*
 * Takes a box through lying on the floor, being carried, being put down or unpacked, and being
 * removed, and keeps its saved record in step. LateUpdate rebuilds the record text, adds the
 * record once, saves again after a move and then sleeps. IsOnUses starts a carry and, through
 * LoadingAction, ends it at the spot SetPosLocated last stored. A furniture box is aimed by
 * repeated StartHoldBoxBig calls, which must have made a ghost before SpawnBigObject can release
 * the piece.
 */
#include "stocking/PembBox.h"

#include "platform/core/LiveList.h"

#include "core/Layers.h"
#include "core/PembAudioManager.h"
#include "core/PembBackend.h"
#include "core/PembController.h"
#include "core/PembLinker.h"
#include "core/PembUI.h"
#include "core/StoreRecords.h"
#include "platform/anim/LegacyAnimation.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/NavMeshObstacle.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/window/AudioSource.h"
#include "platform/window/MeshRenderer.h"
#include "stocking/Dumpset.h"
#include "stocking/Ghost.h"
#include "stocking/PembReference.h"

using Engine::GameObject;
using Kestrovanil::PembBackend;

namespace {


// The sound is chosen by pointer to member; a missing controller, audio manager or source just
// means silence.
void Play(const PembController* store, Engine::Ref<Engine::AudioSource> PembAudioManager::*sound) {
  if (PembAudioManager* audio = store ? store->Audio.Get() : nullptr)
    if (Engine::AudioSource* a = (audio->*sound).Get()) a->Play();
}

// Reaches every descendant but leaves root's own layer as it is.
void SetLayerBelow(GameObject* root, int layer) {
  for (GameObject* c : root->Children()) {
    c->Layer = layer;
    SetLayerBelow(c, layer);
  }
}


}  // namespace

void PembBox::OnEnable() { Engine::LiveList<PembBox>::Of().Add(this, liveSlot_); }

void PembBox::OnDisable() { Engine::LiveList<PembBox>::Of().Remove(this, liveSlot_); }

const std::vector<PembBox*>& PembBox::Live() { return Engine::LiveList<PembBox>::Of().All(); }

// Sees enabled boxes only, since OnEnable and OnDisable maintain the live list.
int PembBox::CountOf(const std::string& itemName) {
  int n = 0;
  for (const PembBox* b : Live()) n += b->ItemName == itemName;
  return n;
}

void PembBox::Start() {
  // Must be read before the first carry: IsOnUses sets the scale to 1 and LoadingAction restores
  // this one.
  OriginalScale = Owner()->LocalScale();
  _Anim = Owner()->GetComponentInChildren<Engine::LegacyAnimation>(true);
  // A furniture box's one item waits hidden; a product box's units stay in view.
  if (Slots.empty() && !Items.empty() && Items[0]) Items[0]->SetActive(false);
  if (!Owner()->GetComponent<Engine::NavMeshObstacle>())
    if (auto* box = Owner()->GetComponentInChildren<Engine::BoxCollider>(true)) {
      auto* ob = Owner()->AddComponent<Engine::NavMeshObstacle>();
      ob->Carving = true;
      ob->Center = box->Center;
      ob->Size = box->Size;
    }
}

// Counts occupied slots, not units: a slot with three children adds 1, an empty or null slot adds
// 0.
int PembBox::FilledSlots() const {
  int n = 0;
  for (auto& s : Slots) n += s && s->ChildCount() > 0 ? 1 : 0;
  return n;
}

void PembBox::RefreshIDInformation(Engine::Vector3 pos, Engine::Vector3 rot) {
  RecordInputs& f = formatted_;
  const std::string& name = Owner()->Name;
  // Skips the string building while no input has changed. A field added to the text must also join
  // this test and the stored copy, or the text goes stale.
  if (f.Valid && f.Pos == pos && f.Rot == rot && f.Used == IsUsed && f.Count == count_ && f.Name == name &&
      f.Item == ItemName && f.Icon == IconItem && f.Tag == RecordTag)
    return;
  idInformation_ = Kestrovanil::StoreRecords::WithTag(
      name + "/" + ItemName + "/" + IconItem + "/" + std::to_string(IsUsed) + "/" + std::to_string(count_) + "/" +
          PembBackend::FormatVector3(pos) + "/" + PembBackend::FormatVector3(rot),
      RecordTag);
  f = {name, ItemName, IconItem, RecordTag, IsUsed, count_, pos, rot, true};
}

void PembBox::AddRecord(Engine::Vector3 pos, Engine::Vector3 rot) {
  Kestrovanil::StoreRecords::AddDataObject(idInformation_);
  Kestrovanil::StoreRecords::SaveDataObject(Owner()->Name, IconItem, ItemName, count_, idInformation_, pos, rot);
  isAdded_ = true;
}

// Ends the sleep LateUpdate may have entered. A field changed without this call stays out of the
// text for as long as the box sleeps.
void PembBox::RecordChanged() { Wake(); }

// Adds the record at once instead of waiting for LateUpdate's countdown. Once it has been added, a
// further call only refreshes the text.
void PembBox::RecordNow() {
  const Engine::Vector3 pos = Owner()->Position(), rot = Owner()->EulerAngles();
  RefreshIDInformation(pos, rot);
  if (_Controller && !isAdded_) AddRecord(pos, rot);
}

void PembBox::LateUpdate() {
  GameObject* self = Owner();
  // The pose is read again only when the transform's version moves; the Valid test covers the time
  // before any text has been built.
  if (const uint64_t v = self->TransformVersion(); v != seenTransform_ || !formatted_.Valid) {
    seenTransform_ = v;
    pos_ = self->Position();
    rot_ = self->EulerAngles();
  }
  const Engine::Vector3 pos = pos_, rot = rot_;
  RefreshIDInformation(pos, rot);
  // The countdown holds back saving only. The text was refreshed above, so idInformation_ is
  // current even while this waits.
  if (timeToCheck_ > 0) {
    timeToCheck_ -= Engine::Time::DeltaTime();
    return;
  }
  if (!_Controller) return;
  if (!isAdded_) return AddRecord(pos, rot);
  if (Engine::Vector3::ApproxEqual(pos, positionMe_) && Engine::Vector3::ApproxEqual(rot, rotationMe_)) {
    // Saved where it stands: nothing to do until it moves (a box on the floor is
    // moved only by setting its own transform) or its record changes (RecordChanged).
    // Carried, it moves with its holder, so it stays awake.
    if (!self->Parent()) Sleep(true);
    return;
  }
  // positionMe_ and rotationMe_ stay at the old pose during a carry, so the difference is still
  // there to be saved once BoxInUse clears.
  if (BoxInUse) return;
  Kestrovanil::StoreRecords::SaveDataObject(self->Name, IconItem, ItemName, count_, idInformation_, pos, rot);
  positionMe_ = pos;
  rotationMe_ = rot;
}

void PembBox::IsOnUses(bool mode, GameObject* Holder) {
  if (!mode) {
    // The flag clears at once, yet the box stays with its holder until LoadingAction's one second
    // wait is over.
    BoxInUse = false;
    StartSequence(LoadingAction());
    return;
  }
  BoxInUse = true;
  if (_Anim) _Anim->Play("Open");
  // With a kinematic body and its collider off, the box follows the holder without physics moving
  // it or it bumping into things.
  if (auto* rb = Owner()->GetComponent<Engine::Rigidbody>()) rb->SetIsKinematic(true);
  if (auto* col = Owner()->GetComponent<Engine::Collider>()) col->SetEnabled(false);
  Owner()->SetParent(Holder, false);
  Owner()->SetLocalScale({1, 1, 1});
  Owner()->SetLocalRotation(Engine::Quaternion::Identity());
  Owner()->SetLocalPosition({0, 0, 0});
  // Kept so that LoadingAction can tell the same carrier its hands are empty, even though the box
  // has left the holder by the end.
  carrier_ = Holder ? Holder->GetComponentInParent<BoxCarrier>() : nullptr;
  if (auto* c = carrier_.Get()) c->Carry(this);
}

Engine::Sequence PembBox::LoadingAction() {
  if (_Anim) _Anim->Play("Close");
  co_await Engine::WaitSeconds(1);
  if (auto* c = carrier_.Get()) c->Carry(nullptr);
  SetHide();
  GameObject* self = Owner();
  // Detaching comes first, so the scale and pose set below are in world terms and not relative to
  // the holder.
  self->SetParent(nullptr);
  self->SetLocalScale(OriginalScale);
  // Released one unit above the target so that physics lands it: a target height of 0.2 starts the
  // fall at 1.2.
  self->SetPosition(PosAfterMoveTo + Engine::Vector3{0, 1, 0});
  // SetHide only deactivated the marker, so its rotation can still be read here.
  if (InteractedOBJ) self->SetRotation(InteractedOBJ->Rotation());
  if (ExplosionEffect) Engine::Destroy(Engine::Instantiate(ExplosionEffect.Get(), self->Position(), self->Rotation()), 3.f);
  Play(_Controller.Get(), &PembAudioManager::BoxLanded);
  if (auto* col = self->GetComponent<Engine::Collider>()) col->SetEnabled(true);
  if (auto* rb = self->GetComponent<Engine::Rigidbody>()) {
    rb->SetIsKinematic(false);
    // Starts the fall from rest, whatever motion the body had before.
    rb->SetVelocity({0, 0, 0});
  }
  if (_Anim) _Anim->Play("Close");
}

void PembBox::SetPosLocated(Engine::Vector3 Location, float FixedPositionY) {
  if (!InteractedOBJ && InterractiveBox) InteractedOBJ = Engine::Instantiate(InterractiveBox.Get());
  SetOutline(false);
  // The drop point takes the aim at once, while the marker below glides after it. SmoothDamp
  // carries VelocityInteract from call to call, so the glide needs a call each frame.
  PosAfterMoveTo = Location;
  if (!InteractedOBJ) return;
  InteractedOBJ->SetActive(true);
  const Engine::Vector3 target{Location.x, FixedPositionY, Location.z};
  InteractedOBJ->SetPosition(Engine::Vector3::SmoothDamp(InteractedOBJ->Position(), target, VelocityInteract, 0.1f,
                                                         Engine::Time::DeltaTime()));
}

void PembBox::SetHide() {
  if (InteractedOBJ) InteractedOBJ->SetActive(false);
}

void PembBox::StartHoldBoxBig(Engine::Vector3 Pos, bool IsActive) {
  BoxInUse = IsActive;
  // After SpawnBigObject the piece is already out, so a late call must not hide children or build
  // another ghost.
  if (PlaceOBJECT) return;
  DisactivateChild();
  if (auto* rb = Owner()->GetComponent<Engine::Rigidbody>()) rb->SetIsKinematic(true);
  if (auto* col = Owner()->GetComponent<Engine::Collider>()) col->SetEnabled(false);
  // The first call only makes the ghost and returns; later calls pose it. If the packed piece has
  // no Interactable, GhostOBJ stays null and SpawnBigObject refuses to release the piece.
  if (!GhostOBJ) {
    if (RenderObject) RenderObject->SetActive(false);
    PembReference* ref = !Items.empty() && Items[0] ? Items[0]->GetComponent<PembReference>() : nullptr;
    if (ref && ref->Interactable) {
      GhostOBJ = Engine::Instantiate(ref->Interactable.Get());
      Renders.clear();
      for (auto* r : GhostOBJ->GetComponentsInChildren<Engine::MeshRenderer>(true)) Renders.push_back(r);
    }
    return;
  }
  PosToMoveInsideBig = Pos;
  auto* linker = _Controller ? _Controller->LinkerController.Get() : nullptr;
  if (!IsActive) {
    GhostOBJ->SetActive(false);
    if (linker && linker->PlaceBtn) linker->PlaceBtn->Interactable = false;
    return;
  }
  // Only x and z follow the aim. The fixed height keeps the ghost level when the aim point lies on
  // top of something.
  GhostOBJ->SetPosition({Pos.x, 0.2420732f, Pos.z});
  GhostOBJ->SetEulerAngles(RotationAxis);
  GhostOBJ->SetActive(true);
  auto* col = GhostOBJ->GetComponentInChildren<Engine::Collider>(true);
  if (!col) return;
  RefreshGhost(*col, Renders, IsTranscripted, _Controller.Get());
}

void PembBox::SpawnBigObject() {
  GameObject* piece = !Items.empty() ? Items[0].Get() : nullptr;
  // Without its ghost there is no pose to release the piece at: the box stays.
  if (piece && !GhostOBJ) return;
  IsUsed = 1;
  PlaceOBJECT = true;
  if (piece) {
    // Taken out of the box's hierarchy, or destroying the owner at the end would take the piece
    // with it.
    piece->SetParent(nullptr);
    // Where its ghost stood, on the floor: the raw aim point may be on top of other furniture.
    piece->SetEulerAngles(GhostOBJ->EulerAngles());
    piece->SetPosition(GhostOBJ->Position());
    piece->SetLocalScale({1.4f, 1.38f, 1.35f});
    if (auto* col = piece->GetComponentInChildren<Engine::Collider>(true)) col->SetEnabled(true);
    piece->Layer = Layers::Furniture;
    const int n = PembReference::CountOf(IconItem);
    if (auto* ref = piece->GetComponent<PembReference>()) {
      ref->IDIInformation = Kestrovanil::StoreRecords::WithTag(
          piece->Name + "/" + ItemName + "/" + IconItem + "/" + std::to_string(IsUsed) + "/" + std::to_string(n) +
              "/" + PembBackend::FormatVector3(Owner()->Position()) + "/" +
              PembBackend::FormatVector3(Owner()->EulerAngles()),
          Kestrovanil::StoreRecords::NewTag());
      ref->ItemName = ItemName;
      ref->IsUsed = 1;
      ref->CountItems = n;
      ref->IconItem = IconItem;
    }
    if (piece->Name == "SideCashier") piece->SetLocalScale({1, 1, 1});
    // Activated last, so whatever wakes with the piece already finds its final pose, scale and
    // labels.
    piece->SetActive(true);
    // The piece's record goes in with the box's removal below, in one frame's
    // commit: a quit or a kill before its own first check would lose both.
    if (auto* ref = piece->GetComponent<PembReference>()) ref->RecordNow();
    if (PembAudioManager* audio = _Controller ? _Controller->Audio.Get() : nullptr) audio->SoundPlay(audio->SoundBigBox);
  }
  if (_Controller) Kestrovanil::StoreRecords::RemoveObject(idInformation_);
  // The ghost was instantiated without a parent, so it would outlive the box if not destroyed
  // here.
  if (GhostOBJ) Engine::Destroy(GhostOBJ.Get());
  Engine::Destroy(Owner());
}

void PembBox::ActivateBigOutline(bool Status) { SetLayerBelow(Owner(), Status ? 21 : 0); }
// Switching off writes layer 0 and does not restore an earlier layer, so every descendant ends on
// 0.
void PembBox::SetOutline(bool Status) { SetLayerBelow(Owner(), Status ? 21 : 0); }

void PembBox::DisactivateChild() {
  for (GameObject* c : Owner()->Children()) c->SetActive(false);
}

void PembBox::CleanObject() {
  if (_Controller) {
    Kestrovanil::StoreRecords::RemoveObject(idInformation_);
    _Controller->SpawnNotification({ItemName + " HAS REMOVED"});
  }
  if (GhostOBJ) Engine::Destroy(GhostOBJ.Get());
  Engine::Destroy(Owner());
}

void PembBox::OnTriggerStay(Engine::Collider& other) {
  if (other.Owner()->Name != "BoxDestroyer") return;
  // A box with goods is pushed along its forward axis, by 20 times the frame time: 0.4 at 0.02 s.
  // A box without slots also counts 0 and takes the removal branch.
  if (FilledSlots() > 0) {
    if (auto* rb = Owner()->GetComponent<Engine::Rigidbody>())
      rb->AddForce(Owner()->Forward() * (20.f * Engine::Time::DeltaTime()), Engine::ForceMode::Impulse);
  } else {
    // IsDestroyed acts as a one-time permit: contact repeats this call, and clearing the flag
    // keeps ClearTime from starting twice.
    if (IsDestroyed) StartSequence(ClearTime());
    IsDestroyed = false;
  }
  if (_Controller) _Controller->TutorialStepDone(8);
}

Engine::Sequence PembBox::ClearTime() {
  co_await Engine::WaitSeconds(0.2);
  Play(_Controller.Get(), &PembAudioManager::BoxTrashed);
  CleanObject();
}

void PembBox::SetCount(int count) {
  count_ = count;
  RecordChanged();
}

void PembBox::TakeUnits(int n) {
  // The text still holds the old count when it is passed here; count_ changes only afterwards.
  // With no result, the count stays as it was.
  if (auto count = Kestrovanil::StoreRecords::UpdateDataObject(idInformation_, n)) SetCount(*count);
}
